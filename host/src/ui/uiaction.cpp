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
#include "wndstate.h"

namespace host::ui {
namespace {

// Words separated by blanks; "double quotes" keep blanks inside a word.
std::vector<std::wstring> split(const std::wstring& line) {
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

std::wstring rest(const std::vector<std::wstring>& w, size_t from) {
  std::wstring out;
  for (size_t i = from; i < w.size(); ++i) out += (i > from ? L" " : L"") + w[i];
  return out;
}

bool same(const std::wstring& a, const wchar_t* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

bool number(const std::wstring& s, int& out) {
  if (s.empty() || s.find_first_not_of(L"-0123456789") != std::wstring::npos) return false;
  out = std::stoi(s);
  return true;
}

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
  if (n.size() == 1) return static_cast<UINT>(std::towupper(n[0]));
  return 0;
}

CTreeCtrl* treeOf(CWnd* root, const std::wstring& id) { return dynamic_cast<CTreeCtrl*>(findControl(root, id)); }
CGridListCtrlEx* gridOf(CWnd* root, const std::wstring& id) { return dynamic_cast<CGridListCtrlEx*>(findControl(root, id)); }

CTreeCtrl* editingTree(CWnd* root) {
  WindowState* s = root ? windowState(root->GetSafeHwnd()) : nullptr;
  if (!s) return nullptr;
  if (auto* t = dynamic_cast<CTreeCtrl*>(s->object); t && t->GetEditControl()) return t;
  for (HWND child : s->children)
    if (CTreeCtrl* t = editingTree(windowState(child)->object)) return t;
  return nullptr;
}

CGridListCtrlEx* editingGrid(CWnd* root) {
  WindowState* s = root ? windowState(root->GetSafeHwnd()) : nullptr;
  if (!s) return nullptr;
  if (auto* g = dynamic_cast<CGridListCtrlEx*>(s->object); g && g->hostEditor()) return g;
  for (HWND child : s->children)
    if (CGridListCtrlEx* g = editingGrid(windowState(child)->object)) return g;
  return nullptr;
}

}  // namespace

const wchar_t* actionKeywords() {
  return L"click/type/append/press/move/release/select/key/pick/dblclick/rclick/drag/edit/label/cancel-label/menu/cell/dblcell/editor/"
         L"choose/commit/escape/dragrow/paint/hover/keepfocus/ok/cancel/print";
}

bool performAction(CWnd* root, const std::wstring& line, std::wstring& message) {
  message.clear();
  const std::vector<std::wstring> w = split(line);
  if (w.empty()) return false;
  const std::wstring& verb = w[0];
  auto arg = [&](size_t i) { return i < w.size() ? w[i] : std::wstring(); };

  if (same(verb, L"click")) return clickButton(findControl(root, arg(1)));
  if (same(verb, L"type")) return typeText(findControl(root, arg(1)), rest(w, 2));
  if (same(verb, L"append")) return typeCharacters(findControl(root, arg(1)), rest(w, 2));
  if (same(verb, L"press") || same(verb, L"move") || same(verb, L"release")) {
    CWnd* target = arg(1) == L"0" ? root : findControl(root, arg(1));
    int x = 0, y = 0;
    if (!target || !number(arg(2), x) || !number(arg(3), y)) return false;
    if (same(verb, L"press")) return mouseDown(target, POINT{x, y});
    if (same(verb, L"move")) return mouseMove(target, POINT{x, y});
    return mouseUp(target, POINT{x, y});
  }
  if (same(verb, L"select")) {
    CWnd* list = findControl(root, arg(1));
    int index = -1;
    if (!number(arg(2), index)) {
      auto* s = list ? controlState<StringListState>(list->GetSafeHwnd()) : nullptr;
      index = s ? s->findExact(-1, rest(w, 2).c_str()) : -1;
    }
    return selectEntry(list, index);
  }
  if (same(verb, L"key")) {
    bool control = false;
    const UINT key = keyCode(arg(1), control);
    if (!key) {
      message = L"Unknown key.";
      return false;
    }
    CWnd* target = w.size() > 2 ? findControl(root, arg(2)) : nullptr;
    if (w.size() > 2 && !target) return false;
    if (target) focusWindow(target);
    if (control) host::win::setKeyDown(VK_CONTROL, true);
    const bool done = pressKey(key, target);
    if (control) host::win::setKeyDown(VK_CONTROL, false);
    return done;
  }
  if (same(verb, L"pick") || same(verb, L"dblclick") || same(verb, L"rclick") || same(verb, L"edit") ||
      same(verb, L"drag")) {
    CTreeCtrl* tree = treeOf(root, arg(1));
    if (!tree) return false;
    HTREEITEM item = w.size() > 2 ? findTreeItem(tree, arg(2)) : nullptr;
    if (w.size() > 2 && !item) {
      message = L"No such item.";
      return false;
    }
    if (same(verb, L"rclick")) return rightClickTreeItem(tree, item);
    if (!item) return false;
    if (same(verb, L"pick")) return clickTreeItem(tree, item);
    if (same(verb, L"dblclick")) return doubleClickTreeItem(tree, item);
    if (same(verb, L"edit")) {
      bool started = false;
      callInWindow(tree, [&] { started = tree->EditLabel(item) != nullptr; });
      if (!started) message = L"The label cannot be edited.";
      return started;
    }
    HTREEITEM target = w.size() > 3 ? findTreeItem(tree, arg(3)) : nullptr;
    if (w.size() > 3 && !target) {
      message = L"No such item.";
      return false;
    }
    return dragTreeItem(tree, item, target);
  }
  if (same(verb, L"label") || same(verb, L"cancel-label")) {
    CTreeCtrl* tree = editingTree(root);
    if (!tree) {
      message = L"No label is being edited.";
      return false;
    }
    return finishLabelEdit(tree, rest(w, 1), same(verb, L"cancel-label"));
  }
  if (same(verb, L"menu")) {
    int id = 0;
    if (!number(arg(1), id)) return false;
    chooseMenuItem(static_cast<UINT>(id));
    return true;
  }
  if (same(verb, L"cell") || same(verb, L"dblcell") || same(verb, L"hover")) {
    CGridListCtrlEx* grid = gridOf(root, arg(1));
    int row = 0, col = 0;
    if (!grid || !number(arg(2), row) || !number(arg(3), col)) return false;
    if (same(verb, L"hover")) {
      if (row < 0 || row >= grid->GetItemCount() || col < 0 || col >= grid->GetColumnCount()) return false;
      callInWindow(grid, [&] { message = L"Tooltip: " + std::wstring(grid->hostTooltip(row, col).GetString()); });
      return true;
    }
    bool done = false;
    callInWindow(grid, [&] { done = grid->hostClickCell(row, col, same(verb, L"dblcell")); });
    pumpMessages();
    return done;
  }
  if (same(verb, L"editor") || same(verb, L"choose") || same(verb, L"commit") || same(verb, L"escape")) {
    CGridListCtrlEx* grid = editingGrid(root);
    if (!grid) {
      message = L"No cell is being edited.";
      return false;
    }
    CWnd* editor = grid->hostEditor();
    if (same(verb, L"editor")) {
      const std::wstring text = rest(w, 1);
      callInWindow(editor, [&] { editor->SetWindowText(text.c_str()); });
      return true;
    }
    if (same(verb, L"choose")) {
      int index = -1;
      if (!number(arg(1), index)) {
        auto* s = controlState<StringListState>(editor->GetSafeHwnd());
        index = s ? s->findExact(-1, rest(w, 1).c_str()) : -1;
      }
      return selectEntry(editor, index);
    }
    bool done = false;
    callInWindow(grid, [&] { done = same(verb, L"commit") ? grid->hostCommitEdit() : grid->hostCancelEdit(); });
    pumpMessages();
    return done;
  }
  if (same(verb, L"dragrow")) {
    CGridListCtrlEx* grid = gridOf(root, arg(1));
    int row = 0;
    if (!grid || !number(arg(2), row) || row < 0 || row >= grid->GetItemCount()) return false;
    bool started = false;
    callInWindow(grid, [&] { started = grid->hostDragRow(row); });
    message = started ? L"The row is dragged." : L"The row cannot be dragged.";
    return true;
  }
  if (same(verb, L"paint")) {
    CGridListCtrlEx* grid = gridOf(root, arg(1));
    if (!grid) return false;
    callInWindow(grid, [&] { grid->hostPaint(); });
    const auto& colours = grid->hostPaintedColours();
    for (size_t r = 0; r < colours.size(); ++r) {
      message += (r ? L"\n" : L"") + std::wstring(L"Row ") + std::to_wstring(r) + L":";
      for (const auto& c : colours[r]) {
        wchar_t buf[32];
        std::swprintf(buf, 32, L" %02X%02X%02X", GetRValue(c.back), GetGValue(c.back), GetBValue(c.back));
        message += buf;
      }
    }
    return true;
  }
  if (same(verb, L"keepfocus")) {
    message = L"WM_ACAD_KEEPFOCUS answered " + std::to_wstring(sendKeepFocus(root)) + L".";
    return true;
  }
  if (same(verb, L"ok") || same(verb, L"cancel")) {
    const int id = same(verb, L"ok") ? IDOK : IDCANCEL;
    CWnd* button = root->GetDlgItem(id);
    if (button && button->IsWindowVisible() && button->IsWindowEnabled()) return clickButton(button);
    callInWindow(root, [&] { root->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
    pumpMessages();
    return true;
  }
  message = L"Unknown action.";
  return false;
}

}  // namespace host::ui
