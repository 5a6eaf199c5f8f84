// The windows as text, for transcripts and tests.
#include <string>
#include <vector>

#include "CGridListCtrlEx.h"
#include "aduipaletteset.h"
#include "afxcombobox.h"
#include "afxlistbox.h"
#include "afxtreectrl.h"
#include "stringlist.h"
#include "uidriver.h"
#include "wndstate.h"

namespace host::ui {
namespace {

// Two blanks per level of depth.
std::wstring pad(int depth) { return std::wstring(static_cast<size_t>(depth) * 2, L' '); }

std::wstring quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// The class name is compared ignoring case.
bool is(const WindowState* s, const wchar_t* name) { return CString(s->className.c_str()).CompareNoCase(name) == 0; }

// The lines of an edit's text, which ends them with CR LF (a bare LF is taken as well).
std::vector<std::wstring> linesOf(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text) {
    if (c == L'\n')
      lines.emplace_back();
    else if (c != L'\r')
      lines.back() += c;
  }
  return lines;
}

// The flags always come in this order: hidden, disabled, focus.
std::wstring flags(const WindowState* s) {
  std::wstring out;
  if (!(s->style & WS_VISIBLE)) out += L" (hidden)";
  if (s->style & WS_DISABLED) out += L" (disabled)";
  if (s->hwnd == GetFocus()) out += L" (focus)";
  return out;
}

// Lists every item, collapsed or not, in preorder and two blanks deeper per level, unlike the row
// walk used for hit tests.
void describeTree(CTreeCtrl* tree, HTREEITEM parent, int depth, std::wstring& out) {
  for (HTREEITEM h = tree->GetChildItem(parent); h; h = tree->GetNextSiblingItem(h)) {
    // Appended in place: a tree of many items makes a long text, which temporaries would copy.
    out.append(static_cast<size_t>(depth) * 2, L' ');
    out += tree->GetItemText(h).GetString();
    if (tree->GetSelectedItem() == h) out += L" [selected]";
    if (tree->GetDropHilightItem() == h) out += L" [drop target]";
    out += L"\n";
    describeTree(tree, h, depth + 1, out);
  }
}

// Writes one line, or a block, per window by its kind, then its children one level deeper. Trees
// and grids return early, so their child editors appear only as the "(editing ...)" line.
void describe(HWND hwnd, int depth, std::wstring& out) {
  WindowState* s = windowState(hwnd);
  if (!s) return;
  const std::wstring id = std::to_wstring(s->id);
  CWnd* w = s->object;
  // Palette sets and palettes are told apart by their object type before any class name is
  // compared.
  if (auto* set = dynamic_cast<CAdUiPaletteSet*>(w)) {
    out += pad(depth) + L"Palette set " + quoted(s->text) + (set->IsFloating() ? L" floating" : L" docked") + flags(s) +
           L"\n";
  } else if (auto* palette = dynamic_cast<CAdUiPalette*>(w)) {
    const bool active = palette->GetPaletteSet() && palette->GetPaletteSet()->GetActivePalette() == palette;
    out += pad(depth) + L"Palette " + quoted(s->text) + (active ? L" (active)" : L"") + L"\n";
  } else if (is(s, L"#32770")) {
    out += pad(depth) + L"Dialog " + quoted(s->text) + L"\n";
  } else if (is(s, WC_BUTTON)) {
    const DWORD type = s->style & BS_TYPEMASK;
    // Only check and radio types show a check mark; every other button type, a group box for
    // example, is listed as a Button.
    const bool box =
        type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    out += pad(depth) + (box ? L"Check box " : L"Button ") + id + L" " + quoted(s->text);
    if (box) out += w->SendMessage(BM_GETCHECK) == BST_CHECKED ? L" [x]" : L" [ ]";
    out += flags(s) + L"\n";
  } else if (is(s, WC_EDIT)) {
    const std::vector<std::wstring> lines = linesOf(s->text);
    if (lines.size() == 1) {
      out += pad(depth) + L"Edit " + id + L" " + quoted(s->text) + flags(s) + L"\n";
    } else {  // a multi-line text: each of its lines on a line of its own
      out += pad(depth) + L"Edit " + id + flags(s) + L"\n";
      for (const std::wstring& line : lines) out += pad(depth + 1) + quoted(line) + L"\n";
    }
  } else if (is(s, WC_STATIC)) {
    out += pad(depth) + L"Static " + quoted(s->text) + flags(s) + L"\n";
  } else if (is(s, WC_LISTBOX) || is(s, WC_COMBOBOX)) {
    const bool combo = is(s, WC_COMBOBOX);
    out += pad(depth) + (combo ? L"Combo box " : L"List box ") + id + flags(s) + L"\n";
    if (auto* l = controlState<StringListState>(hwnd))
      for (size_t i = 0; i < l->entries.size(); ++i) {
        // A combo box marks its one current entry, while a list box marks each selected entry.
        const bool chosen = combo ? l->current == static_cast<int>(i) : l->entries[i].selected;
        out += pad(depth + 1) + std::to_wstring(i) + L" " + l->entries[i].text.GetString() +
               (chosen ? L" [selected]" : L"") + L"\n";
      }
  } else if (is(s, WC_TREEVIEW)) {
    out += pad(depth) + L"Tree " + id + flags(s) + L"\n";
    auto* tree = static_cast<CTreeCtrl*>(w);
    // Room for a line of a usual length per item, so that a large tree's text is not copied
    // again and again as it grows.
    out.reserve(out.size() + static_cast<size_t>(tree->GetCount()) * 32);
    describeTree(tree, TVI_ROOT, depth + 1, out);
    if (CEdit* edit = tree->GetEditControl()) {
      CString t;
      edit->GetWindowText(t);
      out += pad(depth + 1) + L"(editing a label: " + quoted(t.GetString()) + L")\n";
    }
    return;  // the label editor is shown above
  } else if (is(s, WC_LISTVIEW)) {
    auto* list = static_cast<CListCtrl*>(w);
    out += pad(depth) + L"Grid " + id + flags(s) + L"\n";
    std::wstring header = pad(depth + 1);
    for (int c = 0; c < list->GetColumnCount(); ++c)
      header += (c ? L" | " : L"") + std::wstring(list->GetColumnHeading(c).GetString());
    out += header + L"\n";
    auto* grid = dynamic_cast<CGridListCtrlEx*>(w);
    // The empty-grid text is shown only for a grid with no rows.
    if (list->GetItemCount() == 0 && grid)
      out += pad(depth + 1) + quoted(grid->GetEmptyMarkupText().GetString()) + L"\n";
    for (int r = 0; r < list->GetItemCount(); ++r) {
      std::wstring row = pad(depth + 1);
      for (int c = 0; c < list->GetColumnCount(); ++c)
        row += (c ? L" | " : L"") + std::wstring(list->GetItemText(r, c).GetString());
      out += row + L"\n";
    }
    // The cell being edited is shown with the editor's live text, which may differ from the cell's
    // stored text.
    if (grid && grid->hostEditor()) {
      CString t;
      grid->hostEditor()->GetWindowText(t);
      out += pad(depth + 1) + L"(editing row " + std::to_wstring(grid->hostEditRow()) + L" column " +
             std::to_wstring(grid->hostEditCol()) + L": " + quoted(t.GetString()) + L")\n";
    }
    return;
  } else {
    out += pad(depth) + L"Window " + quoted(s->text) + flags(s) + L"\n";
  }
  for (HWND child : s->children) describe(child, depth + 1, out);
}

}  // namespace

// A null window gives an empty string.
std::wstring describeWindow(CWnd* window) {
  std::wstring out;
  if (window) describe(window->GetSafeHwnd(), 0, out);
  return out;
}

}  // namespace host::ui
