/*
 * Emulates a tree-view control in memory. Each window's TreeState keeps its items in a hash map
 * keyed by handles made up here. Each level is an ordered list of handles, and every item stores
 * its own place in that list, so stepping to a sibling, inserting and deleting need no search. Row
 * geometry for hit tests and label rectangles comes from walking only the expanded branches. Label
 * editing goes through a child TreeLabelEdit window and TVN_BEGINLABELEDIT/TVN_ENDLABELEDIT
 * notifications to the parent, and the state is fetched again after each notification because its
 * handler may change or destroy the tree.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

#include "afxtreectrl.h"
#include "commctrl.h"
#include "wndstate.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// A level of the tree, in order. Each item keeps its place in its level, so that stepping to
// a sibling, inserting after one and deleting one do not search the level.
using Siblings = std::list<HTREEITEM>;

// The record of one item; TreeState::items owns it, while the level lists hold only its handle.
struct TreeItem {
  std::wstring text;
  int image = 0;
  int selectedImage = 0;
  DWORD_PTR data = 0;
  HTREEITEM parent = nullptr;  // null at the root level
  // The handles of the child items, in display order; the next level down for siblings(),
  // GetChildItem and the recursive delete.
  Siblings children;
  // Stays valid while the item remains in the same list, because std::list iterators survive
  // inserts and erases of other elements.
  Siblings::iterator at;  // the item's place among its siblings
  // Read only by visible() and GetItemState; the children of a collapsed item get no rows in
  // GetItemRect or HitTest.
  bool expanded = false;
};

// The label editor: Enter ends the edit and offers the text, Esc cancels it; losing the focus
// ends it as Enter does.
class TreeLabelEdit : public CEdit {
 protected:
  // Enter and Esc are taken before default processing, so the edit never sees them; only Esc makes
  // the end a cancel.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    CTreeCtrl* tree = static_cast<CTreeCtrl*>(GetParent());
    if (tree && message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
      tree->EndEditLabelNow(wParam == VK_ESCAPE);
      return 0;
    }
    if (tree && message == WM_KILLFOCUS) {
      // The default focus handling runs first, and the label is ended only after it.
      const LRESULT r = CEdit::DefWindowProc(message, wParam, lParam);
      // Ends only if this editor is still the tree's current one. During TVN_ENDLABELEDIT,
      // GetEditControl still returns it, but EndEditLabelNow then finds editing already null and
      // does nothing.
      if (tree->GetEditControl() == this) tree->EndEditLabelNow(FALSE);
      return r;
    }
    return CEdit::DefWindowProc(message, wParam, lParam);
  }
};

struct TreeState : host::ui::ControlState {
  // Owns every item of every level; collapsed and hidden items are in it too.
  std::unordered_map<HTREEITEM, TreeItem> items;  // handles name items in no order
  Siblings roots;
  HTREEITEM selected = nullptr;
  HTREEITEM dropTarget = nullptr;
  // The image lists are only stored and handed back, never freed here.
  CImageList* normalImages = nullptr;
  CImageList* stateImages = nullptr;
  // The item whose label is being edited; null when no edit is running, including while its end is
  // being notified.
  HTREEITEM editing = nullptr;
  bool ending = false;  // TVN_ENDLABELEDIT is being sent: the editor is still there
  // Owned; closeEditor destroys the window and frees the object.
  std::unique_ptr<TreeLabelEdit> editor;

  // Null for any unknown handle, so every public method can reject stale or made-up handles with
  // one check.
  TreeItem* find(HTREEITEM h) {
    auto it = items.find(h);
    return it == items.end() ? nullptr : &it->second;
  }
  // Uses operator[], so it must get a parent that is known; callers pass a parent already checked
  // or one read from a stored item.
  Siblings& siblings(HTREEITEM parent) { return parent ? items[parent].children : roots; }
  // Items on screen, top to bottom, with their depth.
  void visible(std::vector<std::pair<HTREEITEM, int>>& out) {
    // A std::function, so that the lambda can call itself. Rows come out in preorder. Example:
    // roots A (expanded, children A1, A2) and B give A/0, A1/1, A2/1, B/0, so A2 is row 2.
    std::function<void(const Siblings&, int)> walk = [&](const Siblings& list, int depth) {
      for (HTREEITEM h : list) {
        out.emplace_back(h, depth);
        const TreeItem& i = items[h];
        if (i.expanded) walk(i.children, depth + 1);
      }
    };
    walk(roots, 0);
  }
};

// One counter for every tree in the process, so handles differ across trees too. It starts at
// 0x1000 and InsertItem adds 0x10 before each use, so the first item is 0x1010 and the next
// 0x1020.
std::uintptr_t& nextItem() {
  static std::uintptr_t next = 0x1000;
  return next;
}

// Null when the window has no TreeState; each method treats that as failure.
TreeState* tree(HWND h) { return host::ui::controlState<TreeState>(h); }

// Both flags are cleared before the window is destroyed. A WM_KILLFOCUS raised by the destroy then
// finds GetEditControl null, so TreeLabelEdit does not end the edit a second time.
void closeEditor(TreeState* s) {
  s->editing = nullptr;
  s->ending = false;
  if (s->editor) {
    s->editor->DestroyWindow();
    s->editor.reset();
  }
}

}  // namespace

CTreeCtrl::~CTreeCtrl() = default;

// The WC_TREEVIEW class name is what describe() matches to list this window as a tree.
BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TREEVIEW, L"", style, rect, parent, id);
}

bool CTreeCtrl::hasItem(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  return s && s->find(item);
}

// Returns null without using a handle when the tree has no state or the parent is unknown.
// TVI_FIRST puts the item at the front of its level. TVI_SORT puts it before the first sibling
// that is greater ignoring case, so texts that are equal ignoring case go after the ones already
// there. TVI_LAST, or an `after` that is unknown or sits at another level, appends. Example: with
// "apple" and "Cherry", a sorted "banana" goes between them.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  TreeState* s = tree(m_hWnd);
  if (!s) return nullptr;
  if (parent == TVI_ROOT) parent = nullptr;
  if (parent && !s->find(parent)) return nullptr;
  // The counter moves only after every check has passed, so a rejected insert uses up no handle.
  nextItem() += 0x10;
  HTREEITEM h = reinterpret_cast<HTREEITEM>(nextItem());
  TreeItem item;
  item.text = text ? text : L"";
  item.image = image;
  item.selectedImage = selectedImage;
  item.parent = parent;
  Siblings& list = s->siblings(parent);
  auto at = list.end();
  if (after == TVI_FIRST) {
    at = list.begin();
  } else if (after == TVI_SORT) {
    at = std::find_if(list.begin(), list.end(), [&](HTREEITEM o) {
      return CString(s->items[o].text.c_str()).CompareNoCase(item.text.c_str()) > 0;
    });
  } else if (after != TVI_LAST) {
    const TreeItem* previous = s->find(after);
    // The new item goes right after `after` only when both are at the same level.
    if (previous && previous->parent == parent) at = std::next(previous->at);
  }
  // The position is kept for constant-time sibling steps. Moving the item into the map afterwards
  // leaves this iterator valid.
  item.at = list.insert(at, h);
  s->items[h] = std::move(item);
  return h;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(text, 0, 0, parent, after);
}

// TVI_ROOT or null clears the whole tree. Otherwise the item is unlinked from its level first,
// then its subtree is erased depth first, children before parent. Selection, drop target and a
// running edit are cleared for every erased item, so none of them keeps a stale handle.
BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  TreeState* s = tree(m_hWnd);
  if (!s) return FALSE;
  if (item == TVI_ROOT || item == nullptr) return DeleteAllItems();
  TreeItem* i = s->find(item);
  if (!i) return FALSE;
  s->siblings(i->parent).erase(i->at);
  std::function<void(HTREEITEM)> erase = [&](HTREEITEM h) {
    // The child list belongs to h, which is erased only after this loop, so the loop never reads
    // an erased entry.
    for (HTREEITEM c : s->items[h].children) erase(c);
    if (s->selected == h) s->selected = nullptr;
    if (s->dropTarget == h) s->dropTarget = nullptr;
    if (s->editing == h) closeEditor(s);
    s->items.erase(h);
  };
  erase(item);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  TreeState* s = tree(m_hWnd);
  if (!s) return FALSE;
  // The editor is closed first, because `editing` would otherwise name an item about to disappear.
  if (s->editing) closeEditor(s);
  s->items.clear();
  s->roots.clear();
  s->selected = s->dropTarget = nullptr;
  return TRUE;
}

// Counts every item, including those under collapsed parents.
UINT CTreeCtrl::GetCount() const {
  TreeState* s = tree(m_hWnd);
  return s ? static_cast<UINT>(s->items.size()) : 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  TreeState* s = tree(m_hWnd);
  return s && !s->roots.empty() ? s->roots.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  if (!s) return nullptr;
  // Null or TVI_ROOT yields the first root, which lets describeTree start its walk from TVI_ROOT.
  if (item == TVI_ROOT || item == nullptr) return GetRootItem();
  TreeItem* i = s->find(item);
  return i && !i->children.empty() ? i->children.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return nullptr;
  // The stored iterator gives the next sibling directly; the last item of a level yields null.
  auto next = std::next(i->at);
  return next != s->siblings(i->parent).end() ? *next : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return nullptr;
  return i->at != s->siblings(i->parent).begin() ? *std::prev(i->at) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  return i ? i->parent : nullptr;
}

// Only these codes are served; any other code returns null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(item);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(item);
    case TVGN_PARENT: return GetParentItem(item);
    case TVGN_CHILD: return GetChildItem(item);
    case TVGN_CARET: return GetSelectedItem();
    case TVGN_DROPHILITE: return GetDropHilightItem();
    default: return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  return i && !i->children.empty();
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  return i ? CString(i->text.c_str()) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return FALSE;
  i->text = text ? text : L"";
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  return i ? i->data : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return FALSE;
  i->data = data;
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return FALSE;
  image = i->image;
  selectedImage = i->selectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return FALSE;
  i->image = image;
  i->selectedImage = selectedImage;
  return TRUE;
}

// Selection and drop highlight are computed from the tree, not stored per item. Only these three
// bits are ever set, and the mask then filters them.
UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return 0;
  UINT state = 0;
  if (s->selected == item) state |= TVIS_SELECTED;
  if (s->dropTarget == item) state |= TVIS_DROPHILITED;
  if (i->expanded) state |= TVIS_EXPANDED;
  return state & mask;
}

// Fills only the fields the mask asks for. cChildren is reduced to 0 or 1.
BOOL CTreeCtrl::GetItem(TVITEM* item) const {
  if (!item) return FALSE;
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item->hItem) : nullptr;
  if (!i) return FALSE;
  if (item->mask & TVIF_IMAGE) item->iImage = i->image;
  if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = i->selectedImage;
  if (item->mask & TVIF_PARAM) item->lParam = static_cast<LPARAM>(i->data);
  if (item->mask & TVIF_CHILDREN) item->cChildren = i->children.empty() ? 0 : 1;
  if (item->mask & TVIF_STATE) item->state = GetItemState(item->hItem, item->stateMask);
  if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    // Copies at most cchTextMax - 1 characters plus a terminator; for example, "Layers" with
    // cchTextMax 4 becomes "Lay".
    const size_t n = std::min(i->text.size(), static_cast<size_t>(item->cchTextMax - 1));
    std::wmemcpy(item->pszText, i->text.c_str(), n);
    item->pszText[n] = 0;
  }
  return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  TreeState* s = tree(m_hWnd);
  return s ? s->selected : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }

// A null item clears the caret or the drop highlight. Any code other than TVGN_CARET or
// TVGN_DROPHILITE returns FALSE.
BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
  TreeState* s = tree(m_hWnd);
  if (!s || (item && !s->find(item))) return FALSE;
  if (code == TVGN_DROPHILITE) {
    s->dropTarget = item;
    return TRUE;
  }
  if (code != TVGN_CARET) return FALSE;
  s->selected = item;
  // Expands every ancestor but not the item itself, so the selected item always has a row for
  // HitTest and GetItemRect.
  for (HTREEITEM p = item ? s->items[item].parent : nullptr; p; p = s->items[p].parent) s->items[p].expanded = true;
  return TRUE;
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const {
  TreeState* s = tree(m_hWnd);
  return s ? s->dropTarget : nullptr;
}

// An unknown code returns TRUE and changes nothing. An item without children can still be marked
// expanded.
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  TreeState* s = tree(m_hWnd);
  TreeItem* i = s ? s->find(item) : nullptr;
  if (!i) return FALSE;
  if (code == TVE_EXPAND)
    i->expanded = true;
  else if (code == TVE_COLLAPSE)
    i->expanded = false;
  else if (code == TVE_TOGGLE)
    i->expanded = !i->expanded;
  return TRUE;
}

// The row is the item's index in the visible walk times kRowHeight; an item under a collapsed
// parent has no row and gets FALSE. No scroll offset is applied, so row 0 always starts at top 0.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  TreeState* s = tree(m_hWnd);
  if (!s || !rect) return FALSE;
  std::vector<std::pair<HTREEITEM, int>> rows;
  s->visible(rows);
  CRect client;
  GetClientRect(&client);
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].first != item) continue;
    const int top = static_cast<int>(r) * kRowHeight;
    // The text-only box indents 19 per depth plus 18 and is 6 per character plus 4 wide; for
    // example, "Grid" at depth 1 spans from 37 to 65.
    const int left = textOnly ? 19 * rows[r].second + 18 : 0;
    const int right = textOnly ? left + 6 * static_cast<int>(s->items[item].text.size()) + 4 : client.right;
    *rect = RECT{left, top, right, top + kRowHeight};
    return TRUE;
  }
  return FALSE;
}

// Only y picks the row, and any x inside the client area counts as on the label. Points outside
// the client area or below the last row give null with TVHT_NOWHERE.
HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TreeState* s = tree(m_hWnd);
  if (flags) *flags = TVHT_NOWHERE;
  if (!s) return nullptr;
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return nullptr;
  std::vector<std::pair<HTREEITEM, int>> rows;
  s->visible(rows);
  const size_t row = static_cast<size_t>(point.y / kRowHeight);
  if (row >= rows.size()) return nullptr;
  if (flags) *flags = TVHT_ONITEMLABEL;
  return rows[row].first;
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
  TreeState* s = tree(m_hWnd);
  if (!s) return nullptr;
  // Every kind other than TVSIL_STATE goes to the normal slot.
  CImageList*& slot = kind == TVSIL_STATE ? s->stateImages : s->normalImages;
  CImageList* previous = slot;
  slot = list;
  return previous;
}

CImageList* CTreeCtrl::GetImageList(UINT kind) const {
  TreeState* s = tree(m_hWnd);
  if (!s) return nullptr;
  return kind == TVSIL_STATE ? s->stateImages : s->normalImages;
}

// Ends any running edit with a commit. It then offers TVN_BEGINLABELEDIT, where a nonzero answer
// vetoes the edit. If allowed, it opens the editor over the item's text rectangle with all of the
// text selected.
CEdit* CTreeCtrl::EditLabel(HTREEITEM item) {
  TreeState* s = tree(m_hWnd);
  if (!s || !s->find(item)) return nullptr;
  if (s->editing) EndEditLabelNow(FALSE);
  // The end notification's handler may have destroyed the tree or deleted the item, so both are
  // checked again.
  s = tree(m_hWnd);
  if (!s || !s->find(item)) return nullptr;
  NMTVDISPINFO info{};
  info.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT | TVIF_STATE;
  info.item.hItem = item;
  info.item.lParam = static_cast<LPARAM>(s->items[item].data);
  // The handler gets a writable copy of the text; nothing it writes there reaches the item.
  std::wstring text = s->items[item].text;
  info.item.pszText = text.data();
  info.item.cchTextMax = static_cast<int>(text.size()) + 1;
  if (host::ui::notifyParent(m_hWnd, info.hdr, TVN_BEGINLABELEDIT)) return nullptr;
  s = tree(m_hWnd);
  if (!s || !s->find(item)) return nullptr;
  CRect r;
  // An item without a visible row still gets an editor, placed in a fixed box at the top.
  if (!GetItemRect(item, &r, TRUE)) r = CRect(0, 0, 100, kRowHeight);
  auto editor = std::make_unique<TreeLabelEdit>();
  // If the editor cannot be created, null is returned and no edit is recorded.
  if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r, this, 1)) return nullptr;
  editor->SetWindowText(s->items[item].text.c_str());
  editor->SetSel(0, -1);
  // The edit is recorded before the focus moves, so any handler that runs on the focus change sees
  // a complete state.
  s->editing = item;
  s->editor = std::move(editor);
  s->editor->SetFocus();
  return s->editor.get();
}

// Still returns the editor while `ending` is set, so a TVN_ENDLABELEDIT handler can read it.
CEdit* CTreeCtrl::GetEditControl() const {
  TreeState* s = tree(m_hWnd);
  return s && (s->editing || s->ending) ? s->editor.get() : nullptr;
}

// Returns FALSE when no edit is running. Otherwise it notifies TVN_ENDLABELEDIT with the typed
// text, or with a null pszText on cancel. It closes the editor unless the handler started a new
// edit. It then stores the text if the handler answered nonzero.
BOOL CTreeCtrl::EndEditLabelNow(BOOL cancel) {
  TreeState* s = tree(m_hWnd);
  if (!s || !s->editing) return FALSE;
  const HTREEITEM item = s->editing;
  s->editing = nullptr;  // the notification's handler may start or end edits itself
  CString typed;
  s->editor->GetWindowText(typed);
  std::wstring buffer(typed.GetString());
  // The text stored later is the one read from the editor, not anything the handler writes into
  // `buffer`.
  const std::wstring offered = buffer;
  NMTVDISPINFO info{};
  info.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
  info.item.hItem = item;
  info.item.lParam = static_cast<LPARAM>(s->items[item].data);
  info.item.pszText = cancel ? nullptr : buffer.data();
  info.item.cchTextMax = cancel ? 0 : static_cast<int>(buffer.size()) + 1;
  s->ending = true;
  const LRESULT keep = host::ui::notifyParent(m_hWnd, info.hdr, TVN_ENDLABELEDIT);
  s = tree(m_hWnd);
  // If the handler destroyed the tree, nothing is touched and TRUE is returned.
  if (!s) return TRUE;
  s->ending = false;
  // When the handler began a new edit, `editing` is set again and the new editor stays open.
  if (s->editor && !s->editing) closeEditor(s);
  // The text is kept only for a nonzero answer, a commit, and an item that still exists.
  if (keep && !cancel && s->find(item)) s->items[item].text = offered;
  return TRUE;
}

// Makes a single plain white image as wide as the label box: 18 + 6 per character + 4, so "Grid"
// gives 46. The caller receives the list, which is allocated with new.
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM item) {
  TreeState* s = tree(m_hWnd);
  if (!s || !s->find(item)) return nullptr;
  const int width = 18 + 6 * static_cast<int>(s->items[item].text.size()) + 4;
  auto* list = new CImageList;
  list->Create(width, kRowHeight, ILC_COLOR24, 0, 1);
  CBitmap bitmap;
  bitmap.Attach(host::ui::createBitmap(width, kRowHeight, RGB(255, 255, 255)));
  list->Add(&bitmap, CLR_NONE);
  return list;
}

// Routes tree messages to the methods above. A key press only becomes TVN_KEYDOWN, with no
// keyboard navigation here. A left press selects the row under the pointer, and both buttons take
// the focus. A right press leaves the selection as it is. A double click becomes NM_DBLCLK and a
// right release NM_RCLICK.
LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TVM_DELETEITEM: return DeleteItem(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETCOUNT: return GetCount();
    case TVM_SELECTITEM: return Select(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam));
    case TVM_EXPAND: return Expand(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam));
    case TVM_ENDEDITLABELNOW: return EndEditLabelNow(static_cast<BOOL>(wParam));
    case WM_KEYDOWN: {
      NMTVKEYDOWN key{};
      key.wVKey = static_cast<WORD>(wParam);
      host::ui::notifyParent(m_hWnd, key.hdr, TVN_KEYDOWN);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      if (message == WM_LBUTTONDOWN) {
        if (HTREEITEM h = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) SelectItem(h);
      }
      SetFocus();
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      NMHDR header{};
      host::ui::notifyParent(m_hWnd, header, NM_DBLCLK);
      return 0;
    }
    case WM_RBUTTONUP: {
      NMHDR header{};
      host::ui::notifyParent(m_hWnd, header, NM_RCLICK);
      return 0;
    }
    default: return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
