// PALETTE: the host's command to look at a palette and act on it as a user would, so that a
// whole use of a palette can be scripted. It asks for the palette set and the palette, then for
// actions until Enter: "print" shows the palette (its trees, lists and grids as text); "show",
// "hide", "float", "dock" and "size W H" act on the set; "rects", "focus", "image TREE PATH",
// "clipboard" and "sent" show what a user sees beyond the contents (where the windows lie,
// the focus, a tree item's image, the clipboard's text, and the strings sent to the command
// line since the last "sent"); any other line is a user action (uidriver.h). PALETTE stands
// for the user's hand on a modeless palette, not for a command: it runs beside the command
// that waits ('PALETTE), no module sees it among the active commands, and what the palette
// sends reaches the command line when the hand leaves the palette.
#include <cstdlib>
#include <optional>
#include <string>

#include "aduipaletteset.h"
#include "edbuiltin.h"
#include "editor.h"
#include "hostcontrols.h"
#include "hostui.h"
#include "uidriver.h"

namespace host::ui {
namespace {

using ed::Answer;
using ed::ask;
using ed::BuiltinTask;
using ed::print;
using ed::Request;

bool same(const std::wstring& a, const wchar_t* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

CAdUiPalette* findPalette(CAdUiPaletteSet* set, const std::wstring& name) {
  for (int i = 0; i < set->GetPaletteCount(); ++i)
    if (set->GetPalette(i)->GetName().CompareNoCase(name.c_str()) == 0) return set->GetPalette(i);
  return nullptr;
}

// The strings queued on the document's command line since the last call, one a line, with
// Esc as ^C and line ends as \n.
std::wstring sentStrings(ed::EditorDocument& doc) {
  std::wstring out;
  for (const std::wstring& text : doc.input().takeQueuedLog()) {
    std::wstring shown;
    for (wchar_t c : text) {
      if (c == ed::kCancelChar)
        shown += L"^C";
      else if (c == L'\n')
        shown += L"\\n";
      else if (c == L'\r')
        shown += L"\\r";
      else
        shown += c;
    }
    out += L"Sent \"" + shown + L"\"\n";
  }
  return out.empty() ? L"Nothing sent.\n" : out;
}

// What a user sees; nothing when the line asks for none of it.
std::optional<std::wstring> inspect(CAdUiPalette* palette, const std::wstring& line) {
  const size_t blank = line.find(L' ');
  const std::wstring verb = line.substr(0, blank);
  const std::wstring args = blank == std::wstring::npos ? L"" : line.substr(blank + 1);
  if (same(verb, L"rects") && args.empty()) return describeRectangles(palette);
  if (same(verb, L"focus") && args.empty()) return describeFocus(palette);
  if (same(verb, L"clipboard") && args.empty()) {
    const std::optional<std::wstring> text = host::win::clipboardText();
    return text ? L"Clipboard \"" + *text + L"\"\n" : L"The clipboard holds no text.\n";
  }
  if (same(verb, L"sent") && args.empty()) {
    ed::EditorDocument* doc = ed::currentDocument();
    return doc ? sentStrings(*doc) : L"Nothing sent.\n";
  }
  if (same(verb, L"image")) {
    std::wstring out;
    return describeTreeImage(palette, args, out) ? out : L"No such tree item.\n";
  }
  return std::nullopt;
}

// Acts on the set itself; false when the line is no set action.
bool setAction(CAdUiPaletteSet* set, const std::wstring& line) {
  if (line.size() > 5 && same(line.substr(0, 5), L"size ")) {
    wchar_t* end = nullptr;
    const long width = std::wcstol(line.c_str() + 5, &end, 10);
    const long height = std::wcstol(end, &end, 10);
    if (width <= 0 || height <= 0 || *end) return false;
    set->SetWindowPos(nullptr, 0, 0, static_cast<int>(width), static_cast<int>(height), SWP_NOMOVE | SWP_NOZORDER);
    return true;
  }
  if (same(line, L"show") || same(line, L"hide")) {
    set->ShowWindow(same(line, L"show") ? SW_SHOW : SW_HIDE);
    return true;
  }
  if (same(line, L"float")) {
    set->setFloating();
    return true;
  }
  if (same(line, L"dock")) {
    set->setDocked(AFX_IDW_DOCKBAR_LEFT);
    return true;
  }
  return false;
}

// Esc typed while an in-place editor of the palette is open goes to that editor, as the key
// goes to the window with the focus: the edit ends and the hand stays on the palette.
bool escapeEditor(CAdUiPalette* palette) {
  std::wstring message;
  return performAction(palette, L"escape", message) || performAction(palette, L"cancel-label", message);
}

// Does what one answer to "Palette action" asks; false when PALETTE ends.
bool actOnPalette(const std::wstring& setTitle, const std::wstring& name, const Answer& action) {
  // The palette may have gone while the prompt waited (a module was unloaded).
  CAdUiPaletteSet* set = findPaletteSet(setTitle);
  CAdUiPalette* palette = set ? findPalette(set, name) : nullptr;
  if (action.cancelled() && palette && escapeEditor(palette)) return true;
  if (action.status != RTNORM || action.text.empty()) return false;
  if (!palette) {
    print(L"The palette is gone.\n");
    return false;
  }
  if (same(action.text, L"print")) {
    print(describeWindow(set->IsWindowVisible() ? static_cast<CWnd*>(palette) : static_cast<CWnd*>(set)));
    return true;
  }
  if (setAction(set, action.text)) return true;
  if (std::optional<std::wstring> seen = inspect(palette, action.text)) {
    print(*seen);
    return true;
  }
  std::wstring message;
  const bool done = performAction(palette, action.text, message);
  if (!message.empty())
    print(message + L"\n");
  else if (!done)
    print(L"Not possible.\n");
  return true;
}

BuiltinTask paletteCommand() {
  pumpMessages();
  Answer setName = co_await ask(Request::Kind::Name, L"Palette set name:");
  if (setName.status != RTNORM) co_return;
  CAdUiPaletteSet* set = findPaletteSet(setName.text);
  if (!set) {
    print(L"No palette set \"" + setName.text + L"\".\n");
    co_return;
  }
  const std::wstring setTitle = set->GetName().GetString();
  CAdUiPalette* active = set->GetActivePalette();
  Answer paletteName = co_await ask(Request::Kind::Name,
                                    L"Palette <" + std::wstring(active ? active->GetName().GetString() : L"") + L">:");
  if (paletteName.cancelled()) co_return;
  set = findPaletteSet(setTitle);
  if (!set) co_return;
  CAdUiPalette* palette = set->GetActivePalette();
  if (paletteName.status == RTNORM && !paletteName.text.empty()) {
    palette = findPalette(set, paletteName.text);
    if (!palette) {
      print(L"No palette \"" + paletteName.text + L"\".\n");
      co_return;
    }
    set->SetActivePalette(palette);
  }
  if (!palette) co_return;
  const std::wstring name = palette->GetName().GetString();
  for (;;) {
    pumpMessages();
    Answer action = co_await ask(Request::Kind::Text, L"Palette action (print, or Enter to end):");
    if (!actOnPalette(setTitle, name, action)) co_return;
  }
}

const ed::BuiltinCommand kPalette{L"PALETTE", true, &paletteCommand, true};
const ed::BuiltinRegistration registration(kPalette);

}  // namespace
}  // namespace host::ui
