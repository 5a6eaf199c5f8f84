// What a user does: clicks, typing, list choices, keys, tree gestures, dialog scripts.
#include "uidriver.h"

#include <deque>

#include "aduipalette.h"
#include "afxbutton.h"
#include "afxcombobox.h"
#include "afxlistbox.h"
#include "editor.h"
#include "hostcontrols.h"
#include "hostui.h"
#include "stringlist.h"
#include "wndstate.h"

namespace host::ui {
namespace {

struct Scripts {
  std::deque<std::function<void(CDialog&)>> pending;
  int unscripted = 0;
};

Scripts& scripts() {
  static Scripts s;
  return s;
}

// A control counts as usable only when it has a window, is visible (checked up through its
// child-style parents by IsWindowVisible) and is enabled. The click, type, select and focus
// actions refuse anything else.
bool usable(CWnd* w) { return w && w->GetSafeHwnd() && w->IsWindowVisible() && w->IsWindowEnabled(); }

// Compares the recorded class name case-insensitively. A window with no recorded state never
// matches.
bool isClass(CWnd* w, const wchar_t* name) {
  WindowState* s = w ? windowState(w->GetSafeHwnd()) : nullptr;
  return s && CString(s->className.c_str()).CompareNoCase(name) == 0;
}

// Posts a mouse message at a point of the window's client area, with the cursor there.
void postMouse(CWnd* w, UINT message, POINT client, WPARAM keys) {
  // The cursor is moved to the same screen point the message names, so a handler that asks where
  // the cursor is sees where the message was aimed.
  POINT screen = client;
  w->ClientToScreen(&screen);
  host::win::setCursorPos(screen);
  // The message is posted, not sent, so it runs only when the caller pumps messages afterwards.
  w->PostMessage(message, keys, MAKELPARAM(client.x, client.y));
}

// A button pressed (down, with its key state) and released at one point, then the messages run.
void pressAndRelease(CWnd* w, UINT down, WPARAM keys, UINT up, POINT client) {
  // The release carries no key flags, since the button is already up by then.
  postMouse(w, down, client, keys);
  postMouse(w, up, client, 0);
  pumpMessages();
}

// Aims two pixels in from the left of the item's text rectangle, halfway down it. For example, a
// rectangle with top 32 and bottom 48 gives y 40.
void treePoint(CTreeCtrl* tree, HTREEITEM item, POINT& client) {
  CRect r;
  tree->GetItemRect(item, &r, TRUE);
  client = POINT{r.left + 2, (r.top + r.bottom) / 2};
}

}  // namespace

// Scripts run in the order they are queued. Each modal dialog that opens takes the oldest one.
void queueDialogScript(std::function<void(CDialog&)> script) { scripts().pending.push_back(std::move(script)); }
std::size_t pendingDialogScripts() { return scripts().pending.size(); }
int unscriptedDialogCount() { return scripts().unscripted; }
void resetDialogScripts() {
  scripts().pending.clear();
  scripts().unscripted = 0;
}

// A queued script runs first. Failing that, the user is prompted for actions if command input can
// answer. Otherwise the dialog is only counted as unscripted. In every case a dialog that is still
// open and not ending afterwards is cancelled, so this never waits on real input.
void runModalUser(CDialog& dialog) {
  if (!scripts().pending.empty()) {
    // The script comes off the queue before it runs, so a nested dialog it opens takes the next
    // script, not this one.
    auto script = std::move(scripts().pending.front());
    scripts().pending.pop_front();
    callInWindow(&dialog, [&] { script(dialog); });
    pumpMessages();
  } else if (answersFromCommandInput()) {
    host::ed::print(L"\n" + describeWindow(&dialog));
    // The prompt loop ends when the dialog is destroyed, asks to end, or input runs out.
    while (dialog.GetSafeHwnd() && !dialog.endRequested()) {
      std::wstring line, message;
      if (!askCommandLine(L"Dialog action (print, ok or cancel): ", line)) break;
      if (line.empty()) continue;
      if (line == L"print" || line == L"PRINT") {
        host::ed::print(describeWindow(&dialog));
        continue;
      }
      // A failed action with no message of its own prints "Not possible.".
      if (!performAction(&dialog, line, message))
        host::ed::print((message.empty() ? L"Not possible." : message) + L"\n");
      else if (!message.empty())
        host::ed::print(message + L"\n");
      pumpMessages();
    }
  } else {
    ++scripts().unscripted;
  }
  // Cancels the same way a Cancel click does, as a WM_COMMAND with BN_CLICKED from IDCANCEL.
  if (dialog.GetSafeHwnd() && !dialog.endRequested())
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

bool focusWindow(CWnd* window) {
  if (!usable(window)) return false;
  // Going through callInWindow runs the call inside the window procedure. That puts it within its
  // exception catch and held-state restore.
  callInWindow(window, [&] { window->SetFocus(); });
  return true;
}

bool clickButton(CWnd* button) {
  if (!usable(button) || !isClass(button, WC_BUTTON)) return false;
  callInWindow(button, [&] {
    // An auto check box flips between checked and unchecked, and an auto radio button becomes
    // checked. Other button styles change no state. Every kind then sends BN_CLICKED to its
    // parent.
    const DWORD type = button->GetStyle() & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX) {
      const LRESULT checked = button->SendMessage(BM_GETCHECK);
      button->SendMessage(BM_SETCHECK, checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (type == BS_AUTORADIOBUTTON) {
      button->SendMessage(BM_SETCHECK, BST_CHECKED);
    }
    commandParent(button->GetSafeHwnd(), BN_CLICKED);
  });
  pumpMessages();
  return true;
}

bool typeText(CWnd* edit, const std::wstring& text) {
  if (!usable(edit) || !isClass(edit, WC_EDIT) || (edit->GetStyle() & ES_READONLY)) return false;
  // Focus comes first so focus handlers run before the text changes. The handle is then checked
  // again because those handlers may destroy the edit.
  focusWindow(edit);
  pumpMessages();
  if (!edit->GetSafeHwnd()) return false;
  // The whole text is replaced by one WM_SETTEXT, unlike typeCharacters.
  callInWindow(edit, [&] { edit->SetWindowText(text.c_str()); });
  pumpMessages();
  return true;
}

bool typeCharacters(CWnd* edit, const std::wstring& characters) {
  if (!usable(edit) || !isClass(edit, WC_EDIT) || (edit->GetStyle() & ES_READONLY)) return false;
  focusWindow(edit);
  pumpMessages();
  // Each character is appended to the current text and set on its own, with messages pumped
  // between. Typing "ab" into "x" shows "xa" and then "xab". It returns false if the edit is
  // destroyed partway.
  for (wchar_t c : characters) {
    if (!edit->GetSafeHwnd()) return false;
    CString text;
    edit->GetWindowText(text);
    text += c;
    callInWindow(edit, [&] { edit->SetWindowText(text); });
    pumpMessages();
  }
  return true;
}

bool mouseDown(CWnd* window, POINT client) {
  if (!usable(window)) return false;
  // The key state is set before posting so that GetKeyState reports the button held. mouseMove
  // reads it to fill in MK_LBUTTON.
  host::win::setKeyDown(VK_LBUTTON, true);
  postMouse(window, WM_LBUTTONDOWN, client, MK_LBUTTON);
  pumpMessages();
  return true;
}

bool mouseMove(CWnd* window, POINT client) {
  // Moving and releasing need only a live window, not a visible or enabled one, so a drag can
  // finish after its window is hidden or disabled.
  if (!window || !window->GetSafeHwnd()) return false;
  postMouse(window, WM_MOUSEMOVE, client, GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0);
  pumpMessages();
  return true;
}

bool mouseUp(CWnd* window, POINT client) {
  // The button state is cleared before any check, so it never stays held even when the window is
  // gone.
  host::win::setKeyDown(VK_LBUTTON, false);
  if (!window || !window->GetSafeHwnd()) return false;
  postMouse(window, WM_LBUTTONUP, client, 0);
  pumpMessages();
  return true;
}

bool selectEntry(CWnd* list, int index) {
  if (!usable(list)) return false;
  const bool listBox = isClass(list, WC_LISTBOX);
  if (!listBox && !dynamic_cast<CComboBox*>(list)) return false;
  // List boxes and combo boxes both keep their entries in a StringListState. The index must pass
  // its valid check.
  auto* s = controlState<StringListState>(list->GetSafeHwnd());
  if (!s || !s->valid(index)) return false;
  callInWindow(list, [&] {
    // A multiple- or extended-selection list box toggles the entry. Any other list selects exactly
    // that one entry, and a combo box also takes the entry's text as its own.
    if (listBox && (list->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
      s->entries[index].selected = !s->entries[index].selected;
      s->current = index;
    } else {
      for (auto& e : s->entries) e.selected = false;
      s->entries[index].selected = true;
      s->current = index;
      if (!listBox) windowState(list->GetSafeHwnd())->text = s->entries[index].text.GetString();
    }
    // A list box notifies its parent only with LBS_NOTIFY. A combo box always sends CBN_SELCHANGE.
    if (!listBox || (list->GetStyle() & LBS_NOTIFY))
      commandParent(list->GetSafeHwnd(), listBox ? LBN_SELCHANGE : CBN_SELCHANGE);
  });
  pumpMessages();
  return true;
}

bool pressKey(UINT virtualKey, CWnd* target) {
  // With no target, the key goes to the window that has the focus.
  CWnd* w = target ? target : CWnd::GetFocus();
  if (!w || !w->GetSafeHwnd()) return false;
  // An lParam of 1 is a repeat count of one with no other key flags.
  w->PostMessage(WM_KEYDOWN, virtualKey, 1);
  pumpMessages();
  return true;
}

bool treeItemPoint(CTreeCtrl* tree, HTREEITEM item, POINT& screen) {
  if (!tree || !tree->hasItem(item)) return false;
  // Each ancestor is expanded so the item has a row and a rectangle of its own.
  for (HTREEITEM p = tree->GetParentItem(item); p; p = tree->GetParentItem(p)) tree->Expand(p, TVE_EXPAND);
  treePoint(tree, item, screen);
  tree->ClientToScreen(&screen);
  return true;
}

bool clickTreeItem(CTreeCtrl* tree, HTREEITEM item) {
  POINT screen;
  // treeItemPoint runs here for the check and the expansion. The click itself uses client
  // coordinates from treePoint.
  if (!usable(tree) || !treeItemPoint(tree, item, screen)) return false;
  POINT client;
  treePoint(tree, item, client);
  pressAndRelease(tree, WM_LBUTTONDOWN, MK_LBUTTON, WM_LBUTTONUP, client);
  return true;
}

bool doubleClickTreeItem(CTreeCtrl* tree, HTREEITEM item) {
  if (!clickTreeItem(tree, item)) return false;
  POINT client;
  treePoint(tree, item, client);
  // The full click comes first, then a double-click and release, making the down, up,
  // double-click, up order a real double click produces.
  pressAndRelease(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, WM_LBUTTONUP, client);
  return true;
}

bool rightClickTreeItem(CTreeCtrl* tree, HTREEITEM item) {
  if (!usable(tree)) return false;
  POINT client{4, 0};
  if (item) {
    POINT screen;
    if (!treeItemPoint(tree, item, screen)) return false;
    treePoint(tree, item, client);
  } else {
    // Aims just below the last row: the item count times the row height, plus half a row. For
    // example, 3 items at height 16 gives y 56. The point is clamped to the client area and
    // refused if an item is still hit there.
    client.y = static_cast<int>(tree->GetCount()) * CTreeCtrl::kRowHeight + CTreeCtrl::kRowHeight / 2;
    CRect r;
    tree->GetClientRect(&r);
    if (client.y >= r.bottom) client.y = r.bottom - 1;
    if (tree->HitTest(CPoint(client.x, client.y))) return false;  // no empty space left
  }
  pressAndRelease(tree, WM_RBUTTONDOWN, MK_RBUTTON, WM_RBUTTONUP, client);
  return true;
}

bool dragTreeItem(CTreeCtrl* tree, HTREEITEM item, HTREEITEM target) {
  POINT screen;
  // The target is optional. Without one, the drop lands below the last row, by the same formula as
  // a right click on empty space.
  if (!usable(tree) || !treeItemPoint(tree, item, screen) || (target && !tree->hasItem(target))) return false;
  if (tree->GetStyle() & TVS_DISABLEDRAGDROP) return false;
  POINT from;
  treePoint(tree, item, from);
  POINT to{from.x, static_cast<int>(tree->GetCount()) * CTreeCtrl::kRowHeight + CTreeCtrl::kRowHeight / 2};
  if (target) {
    // Called for the target's expansion, so the target has a rectangle before its point is taken.
    treeItemPoint(tree, target, screen);
    treePoint(tree, target, to);
  }
  postMouse(tree, WM_LBUTTONDOWN, from, MK_LBUTTON);
  pumpMessages();
  callInWindow(tree, [&] {
    // The parent is told a mouse drag has begun, with the item handle and its item data, as a tree
    // would report it.
    NMTREEVIEW info{};
    info.action = TVC_BYMOUSE;
    info.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
    info.itemNew.hItem = item;
    info.itemNew.lParam = static_cast<LPARAM>(tree->GetItemData(item));
    info.ptDrag = from;
    notifyParent(tree->GetSafeHwnd(), info.hdr, TVN_BEGINDRAG);
  });
  pumpMessages();
  // If a begin-drag handler destroyed the tree, the drag counts as done.
  if (!tree->GetSafeHwnd()) return true;
  // The pointer passes through the midpoint before the target. For example, from y 8 to y 56 it
  // moves through y 32.
  const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  postMouse(tree, WM_MOUSEMOVE, middle, MK_LBUTTON);
  postMouse(tree, WM_MOUSEMOVE, to, MK_LBUTTON);
  postMouse(tree, WM_LBUTTONUP, to, 0);
  pumpMessages();
  return true;
}

bool finishLabelEdit(CTreeCtrl* tree, const std::wstring& text, bool cancel) {
  CEdit* edit = tree ? tree->GetEditControl() : nullptr;
  if (!edit) return false;
  // On cancel the typed text is left as it was. The key chosen below decides whether the edit is
  // kept.
  if (!cancel) callInWindow(edit, [&] { edit->SetWindowText(text.c_str()); });
  pumpMessages();
  // If pumping alone ended the edit, there is nothing left to press.
  if (!tree->GetEditControl()) return true;
  return pressKey(cancel ? VK_ESCAPE : VK_RETURN, tree->GetEditControl());
}

// The path is split on '/'. Each part is matched case-insensitively among the children of the
// previous match, starting at the root, and the first sibling that matches wins. "a/B" finds a top
// item "A" and then its child "b". It returns null as soon as a part is missing.
HTREEITEM findTreeItem(CTreeCtrl* tree, const std::wstring& path) {
  if (!tree) return nullptr;
  HTREEITEM parent = TVI_ROOT, found = nullptr;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find(L'/', start);
    const std::wstring part = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    found = nullptr;
    for (HTREEITEM h = tree->GetChildItem(parent); h; h = tree->GetNextSiblingItem(h))
      if (tree->GetItemText(h).CompareNoCase(part.c_str()) == 0) {
        found = h;
        break;
      }
    if (!found || slash == std::wstring::npos) return found;
    parent = found;
    start = slash + 1;
  }
}

CWnd* findControl(CWnd* root, const std::wstring& idOrText) {
  WindowState* s = root ? windowState(root->GetSafeHwnd()) : nullptr;
  if (!s) return nullptr;
  // A string of digits alone is taken as a control ID ("012" means 12). Anything else is matched
  // against window text, ignoring case.
  const bool numeric = !idOrText.empty() && idOrText.find_first_not_of(L"0123456789") == std::wstring::npos;
  const UINT id = numeric ? static_cast<UINT>(std::stoul(idOrText)) : 0;
  // Every direct child is checked before any grandchild is searched, so a near match wins over a
  // deeper one.
  for (HWND child : s->children) {
    WindowState* c = windowState(child);
    if ((numeric && c->id == id) || (!numeric && CString(c->text.c_str()).CompareNoCase(idOrText.c_str()) == 0))
      return c->object;
  }
  for (HWND child : s->children)
    if (CWnd* hit = findControl(windowState(child)->object, idOrText)) return hit;
  return nullptr;
}

LRESULT sendKeepFocus(CWnd* window) {
  WindowState* s = window ? windowState(window->GetSafeHwnd()) : nullptr;
  if (!s) return 0;
  // The window's own answer counts first. Only when it is zero are its dialog-class children
  // asked, in order, until one answers nonzero.
  LRESULT answer = window->SendMessage(WM_ACAD_KEEPFOCUS);
  // A palette passes the question on to the pages it holds.
  const std::vector<HWND> children = s->children;
  for (HWND child : children)
    if (WindowState* c = windowState(child); c && c->className == L"#32770" && !answer)
      answer = sendKeepFocus(c->object);
  return answer;
}

}  // namespace host::ui
