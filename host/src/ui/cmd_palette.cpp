// PALETTE: the host's command to look at a palette and act on it as a user would, so that a
// whole use of a palette can be scripted. It asks for the palette set and the palette, then for
// actions until Enter: "print" shows the palette (its trees, lists and grids as text); "show",
// "hide", "float" and "dock" act on the set; any other line is a user action (uidriver.h).
#include "aduipaletteset.h"
#include "edbuiltin.h"
#include "editor.h"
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

// Acts on the set itself; false when the line is no set action.
bool setAction(CAdUiPaletteSet* set, const std::wstring& line) {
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
  Answer paletteName = co_await ask(
      Request::Kind::Name, L"Palette <" + std::wstring(active ? active->GetName().GetString() : L"") + L">:");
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
    if (action.status != RTNORM || action.text.empty()) co_return;
    // The palette may have gone while the command waited (a module was unloaded).
    set = findPaletteSet(setTitle);
    palette = set ? findPalette(set, name) : nullptr;
    if (!palette) {
      print(L"The palette is gone.\n");
      co_return;
    }
    if (same(action.text, L"print")) {
      print(describeWindow(set->IsWindowVisible() ? static_cast<CWnd*>(palette) : static_cast<CWnd*>(set)));
      continue;
    }
    if (setAction(set, action.text)) continue;
    std::wstring message;
    const bool done = performAction(palette, action.text, message);
    if (!message.empty()) print(message + L"\n");
    else if (!done) print(L"Not possible.\n");
  }
}

const ed::BuiltinCommand kPalette{L"PALETTE", false, &paletteCommand};
const ed::BuiltinRegistration registration(kPalette);

}  // namespace
}  // namespace host::ui
