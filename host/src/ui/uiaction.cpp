// User actions written as command lines (hostshell's palette and dialog commands).
#include <vector>

#include "CGridEditorComboBox.h"
#include "CGridListCtrlEx.h"
#include "afxcombobox.h"
#include "afxlistbox.h"
#include "afxmenu.h"
#include "hostcontrols.h"
#include "hostui.h"
#include "stringlist.h"
#include "uidriver.h"
#include "wcrt.h"
#include "wndstate.h"

namespace host::ui {
namespace {

// Words separated by blanks; "double quotes" keep blanks inside a word.
std::vector<std::wstring> split(const std::wstring& line) {
  // A quote toggles quoting and is dropped. `any` lets a bare "" still give an empty word. Only
  // the blank separates words, and runs of blanks give no empty words; for example, `type 3 "a  b"
  // ""` gives type, 3, `a  b` and an empty word.
  std::vector<std::wstring> words;
  std::wstring word;
  bool quoted = false, any = false;
  for (wchar_t c : line) {
    if (c == L'"') {
      quoted = !quoted;
      any = true;
    } else if (c == L' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// Joins the words with single blanks, so runs of blanks between unquoted words are lost. Starting
// past the last word gives an empty string.
std::wstring rest(const std::vector<std::wstring>& w, size_t from) {
  std::wstring out;
  for (size_t i = from; i < w.size(); ++i) out += (i > from ? L" " : L"") + w[i];
  return out;
}

bool same(const std::wstring& a, const wchar_t* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

// Accepts only strings made of digits and minus signs, so "+5" and " 5" are refused.
bool number(const std::wstring& s, int& out) {
  if (s.empty() || s.find_first_not_of(L"-0123456789") != std::wstring::npos) return false;
  out = std::stoi(s);
  return true;
}

// An optional "ctrl+" prefix, in any case, sets `control`, but only when a name follows it. A
// single character is uppercased into its key code, so "a" gives 'A'. Unknown names give 0.
UINT keyCode(const std::wstring& name, bool& control) {
  control = false;
  std::wstring n = name;
  if (n.size() > 5 && same(n.substr(0, 5), L"ctrl+")) {
    control = true;
    n = n.substr(5);
  }
  if (same(n, L"delete")) return VK_DELETE;
  if (same(n, L"enter") || same(n, L"return")) return VK_RETURN;
  if (same(n, L"esc") || same(n, L"escape")) return VK_ESCAPE;
  if (n.size() == 1) return static_cast<UINT>(hostTowupper(n[0]));
  return 0;
}

CTreeCtrl* treeOf(CWnd* root, const std::wstring& id) { return dynamic_cast<CTreeCtrl*>(findControl(root, id)); }
CGridListCtrlEx* gridOf(CWnd* root, const std::wstring& id) {
  return dynamic_cast<CGridListCtrlEx*>(findControl(root, id));
}

// A depth-first search of the window state tree, the root first; the first tree with an open label
// editor wins.
CTreeCtrl* editingTree(CWnd* root) {
  WindowState* s = root ? windowState(root->GetSafeHwnd()) : nullptr;
  if (!s) return nullptr;
  if (auto* t = dynamic_cast<CTreeCtrl*>(s->object); t && t->GetEditControl()) return t;
  for (HWND child : s->children)
    if (CTreeCtrl* t = editingTree(windowState(child)->object)) return t;
  return nullptr;
}

// The same search for the first grid whose cell editor is open.
CGridListCtrlEx* editingGrid(CWnd* root) {
  WindowState* s = root ? windowState(root->GetSafeHwnd()) : nullptr;
  if (!s) return nullptr;
  if (auto* g = dynamic_cast<CGridListCtrlEx*>(s->object); g && g->hostEditor()) return g;
  for (HWND child : s->children)
    if (CGridListCtrlEx* g = editingGrid(windowState(child)->object)) return g;
  return nullptr;
}

// One action line being performed: its words, the window it acts in, and what to tell the user.
struct Action {
  CWnd* root;
  const std::vector<std::wstring>& w;
  std::wstring& message;

  const std::wstring& verb() const { return w[0]; }
  bool is(const wchar_t* name) const { return same(verb(), name); }
  // A missing word reads as empty, which findControl and number() then reject.
  std::wstring arg(size_t i) const { return i < w.size() ? w[i] : std::wstring(); }
  bool fail(const wchar_t* why) const {
    message = why;
    return false;
  }
};

bool clickAction(Action& a) { return clickButton(findControl(a.root, a.arg(1))); }
bool typeAction(Action& a) { return typeText(findControl(a.root, a.arg(1)), rest(a.w, 2)); }
bool appendAction(Action& a) { return typeCharacters(findControl(a.root, a.arg(1)), rest(a.w, 2)); }

// press, move, release: the mouse at a point of a control ("0": the window itself).
bool mouseAction(Action& a) {
  // The verb decides the mouse call, and any verb other than press or move releases.
  CWnd* target = a.arg(1) == L"0" ? a.root : findControl(a.root, a.arg(1));
  int x = 0, y = 0;
  if (!target || !number(a.arg(2), x) || !number(a.arg(3), y)) return false;
  if (a.is(L"press")) return mouseDown(target, POINT{x, y});
  if (a.is(L"move")) return mouseMove(target, POINT{x, y});
  return mouseUp(target, POINT{x, y});
}

// An entry of a list by its index (`word`), or else by its exact text.
int entryIndex(CWnd* list, const std::wstring& word, const std::wstring& text) {
  // A numeric word always wins, so an entry whose text is a number can be chosen only by its
  // index. Otherwise the text is matched ignoring case, and findExact(-1, ...) scans from entry 0,
  // so the first match is taken.
  int index = -1;
  if (number(word, index)) return index;
  auto* s = list ? controlState<StringListState>(list->GetSafeHwnd()) : nullptr;
  return s ? s->findExact(-1, text.c_str()) : -1;
}

bool selectAction(Action& a) {
  CWnd* list = findControl(a.root, a.arg(1));
  // The text starts at the same word as the index, so a text with blanks still matches whole.
  return selectEntry(list, entryIndex(list, a.arg(2), rest(a.w, 2)));
}

bool keyAction(Action& a) {
  bool control = false;
  const UINT key = keyCode(a.arg(1), control);
  if (!key) return a.fail(L"Unknown key.");
  // The target is optional; a target that is named but not found fails without a message. Ctrl is
  // held only around the key press itself.
  CWnd* target = a.w.size() > 2 ? findControl(a.root, a.arg(2)) : nullptr;
  if (a.w.size() > 2 && !target) return false;
  if (target) focusWindow(target);
  if (control) host::win::setKeyDown(VK_CONTROL, true);
  const bool done = pressKey(key, target);
  if (control) host::win::setKeyDown(VK_CONTROL, false);
  return done;
}

// The tree item named by word `i`: null when the line has no such word; false when the
// word names no item.
bool treeItemArg(Action& a, CTreeCtrl* tree, size_t i, HTREEITEM& item) {
  item = a.w.size() > i ? findTreeItem(tree, a.arg(i)) : nullptr;
  // The || chain passes without a word, passes with a found item, and otherwise fails through
  // a.fail, which sets the message and yields false.
  return a.w.size() <= i || item || a.fail(L"No such item.");
}

bool editTreeLabel(Action& a, CTreeCtrl* tree, HTREEITEM item) {
  bool started = false;
  callInWindow(tree, [&] { started = tree->EditLabel(item) != nullptr; });
  if (!started) a.message = L"The label cannot be edited.";
  return started;
}

// pick, dblclick, rclick, edit, drag: an item of a tree.
bool treeAction(Action& a) {
  CTreeCtrl* tree = treeOf(a.root, a.arg(1));
  if (!tree) return false;
  HTREEITEM item = nullptr;
  if (!treeItemArg(a, tree, 2, item)) return false;
  // Only rclick may run without an item, and then null is passed on. drag needs an item, and its
  // target word is optional.
  if (a.is(L"rclick")) return rightClickTreeItem(tree, item);
  if (!item) return false;
  if (a.is(L"pick")) return clickTreeItem(tree, item);
  if (a.is(L"dblclick")) return doubleClickTreeItem(tree, item);
  if (a.is(L"edit")) return editTreeLabel(a, tree, item);
  HTREEITEM target = nullptr;
  if (!treeItemArg(a, tree, 3, target)) return false;
  return dragTreeItem(tree, item, target);
}

// label, cancel-label: the end of a tree label's editing.
bool labelAction(Action& a) {
  CTreeCtrl* tree = editingTree(a.root);
  if (!tree) return a.fail(L"No label is being edited.");
  // Everything after the verb is the label text; cancel-label ends the edit as a cancel.
  return finishLabelEdit(tree, rest(a.w, 1), a.is(L"cancel-label"));
}

bool menuAction(Action& a) {
  int id = 0;
  if (!number(a.arg(1), id)) return false;
  // The chosen id is not checked, so any number reports success.
  chooseMenuItem(static_cast<UINT>(id));
  return true;
}

// cell, dblcell, hover: a cell of a grid.
bool cellAction(Action& a) {
  CGridListCtrlEx* grid = gridOf(a.root, a.arg(1));
  int row = 0, col = 0;
  if (!grid || !number(a.arg(2), row) || !number(a.arg(3), col)) return false;
  if (a.is(L"hover")) {
    // Hover checks the cell's bounds itself and returns the tooltip text in the message.
    if (row < 0 || row >= grid->GetItemCount() || col < 0 || col >= grid->GetColumnCount()) return false;
    callInWindow(grid, [&] { a.message = L"Tooltip: " + std::wstring(grid->hostTooltip(row, col).GetString()); });
    return true;
  }
  bool done = false;
  callInWindow(grid, [&] { done = grid->hostClickCell(row, col, a.is(L"dblcell")); });
  // Messages queued by the click are handled before the result is returned.
  pumpMessages();
  return done;
}

// editor, choose, commit, escape: the editor of the grid cell being edited.
bool cellEditorAction(Action& a) {
  CGridListCtrlEx* grid = editingGrid(a.root);
  if (!grid) return a.fail(L"No cell is being edited.");
  CWnd* editor = grid->hostEditor();
  if (a.is(L"editor")) {
    const std::wstring text = rest(a.w, 1);
    callInWindow(editor, [&] { editor->SetWindowText(text.c_str()); });
    return true;
  }
  // The entry is looked up in the editor's own string list, so this works only when the editor is
  // a list or combo box.
  if (a.is(L"choose")) return selectEntry(editor, entryIndex(editor, a.arg(1), rest(a.w, 1)));
  bool done = false;
  // Any remaining verb other than commit, which here is escape, cancels the edit.
  callInWindow(grid, [&] { done = a.is(L"commit") ? grid->hostCommitEdit() : grid->hostCancelEdit(); });
  pumpMessages();
  return done;
}

bool dragRowAction(Action& a) {
  CGridListCtrlEx* grid = gridOf(a.root, a.arg(1));
  int row = 0;
  if (!grid || !number(a.arg(2), row) || row < 0 || row >= grid->GetItemCount()) return false;
  bool started = false;
  callInWindow(grid, [&] { started = grid->hostDragRow(row); });
  // Succeeds even when the drag did not start; the message says which happened.
  a.message = started ? L"The row is dragged." : L"The row cannot be dragged.";
  return true;
}

// The background colours of a grid's cells as painted, one line per row.
bool paintAction(Action& a) {
  CGridListCtrlEx* grid = gridOf(a.root, a.arg(1));
  if (!grid) return false;
  callInWindow(grid, [&] { grid->hostPaint(); });
  const auto& colours = grid->hostPaintedColours();
  for (size_t r = 0; r < colours.size(); ++r) {
    a.message += (r ? L"\n" : L"") + std::wstring(L"Row ") + std::to_wstring(r) + L":";
    for (const auto& c : colours[r]) {
      wchar_t buf[32];
      // Each cell shows its background as six hex digits in red, green, blue order; for example,
      // RGB(255, 0, 0) shows as " FF0000".
      std::swprintf(buf, 32, L" %02X%02X%02X", GetRValue(c.back), GetGValue(c.back), GetBValue(c.back));
      a.message += buf;
    }
  }
  return true;
}

bool keepFocusAction(Action& a) {
  a.message = L"WM_ACAD_KEEPFOCUS answered " + std::to_wstring(sendKeepFocus(a.root)) + L".";
  return true;
}

// ok, cancel: the dialog's button, or its command when the button is not there to click.
bool dialogButtonAction(Action& a) {
  // The real button is clicked only when it is visible and enabled. Otherwise WM_COMMAND with
  // BN_CLICKED goes straight to the window, and the action always reports success.
  const int id = a.is(L"ok") ? IDOK : IDCANCEL;
  CWnd* button = a.root->GetDlgItem(id);
  if (button && button->IsWindowVisible() && button->IsWindowEnabled()) return clickButton(button);
  callInWindow(a.root, [&] { a.root->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
  pumpMessages();
  return true;
}

// Every verb an action line may start with, in the order the prompts list them.
struct Verb {
  const wchar_t* name;
  bool (*perform)(Action&);  // null: answered by the caller (it describes the window)
};
// The order matters only for actionKeywords; lookup takes the first name that matches ignoring
// case.
constexpr Verb kVerbs[] = {
    {L"click", clickAction},
    {L"type", typeAction},
    {L"append", appendAction},
    {L"press", mouseAction},
    {L"move", mouseAction},
    {L"release", mouseAction},
    {L"select", selectAction},
    {L"key", keyAction},
    {L"pick", treeAction},
    {L"dblclick", treeAction},
    {L"rclick", treeAction},
    {L"drag", treeAction},
    {L"edit", treeAction},
    {L"label", labelAction},
    {L"cancel-label", labelAction},
    {L"menu", menuAction},
    {L"cell", cellAction},
    {L"dblcell", cellAction},
    {L"editor", cellEditorAction},
    {L"choose", cellEditorAction},
    {L"commit", cellEditorAction},
    {L"escape", cellEditorAction},
    {L"dragrow", dragRowAction},
    {L"paint", paintAction},
    {L"hover", cellAction},
    {L"keepfocus", keepFocusAction},
    {L"ok", dialogButtonAction},
    {L"cancel", dialogButtonAction},
    {L"print", nullptr},
};

}  // namespace

// Built once from kVerbs and joined with "/", as in "click/type/append/..."; the static string
// keeps the pointer valid for the rest of the program.
const wchar_t* actionKeywords() {
  static const std::wstring keywords = [] {
    std::wstring all;
    for (const Verb& v : kVerbs) all += (all.empty() ? L"" : L"/") + std::wstring(v.name);
    return all;
  }();
  return keywords.c_str();
}

// The message is cleared first, so handlers that fail without calling fail() leave it empty, as
// does an empty line. Entries without a handler, such as "print", are skipped, so such a line ends
// in "Unknown action." here.
bool performAction(CWnd* root, const std::wstring& line, std::wstring& message) {
  message.clear();
  const std::vector<std::wstring> w = split(line);
  if (w.empty()) return false;
  Action action{root, w, message};
  for (const Verb& v : kVerbs)
    if (v.perform && action.is(v.name)) return v.perform(action);
  message = L"Unknown action.";
  return false;
}

}  // namespace host::ui
