// Drag and drop of tree items.
#include "gui/CTreeCtrlEx.h"

#include "winuser.h"

BEGIN_MESSAGE_MAP(CTreeCtrlEx, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &CTreeCtrlEx::onBeginDrag)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CTreeCtrlEx::~CTreeCtrlEx() { delete dragImages_; }

// While a label is edited in place, Escape and Return are sent straight to the edit control so it
// can end or cancel the edit, instead of going on to CTreeCtrl::PreTranslateMessage.
BOOL CTreeCtrlEx::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) &&
      GetEditControl()) {
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
  }
  return CTreeCtrl::PreTranslateMessage(msg);
}

void CTreeCtrlEx::onBeginDrag(NMHDR* header, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMTREEVIEW*>(header);
  dropTarget_ = nullptr;
  dragged_ = info->itemNew.hItem;
  delete dragImages_;
  dragImages_ = CreateDragImage(dragged_);
  // Without a drag image, dragging_ stays false, so mouse moves and the button release then do
  // nothing for a drag.
  if (!dragImages_) return;
  dragging_ = true;
  dragImages_->BeginDrag(0, CPoint(-15, -15));
  CPoint start = info->ptDrag;
  ClientToScreen(&start);
  CImageList::DragEnter(nullptr, start);
  // Capture keeps mouse messages coming to the tree while the pointer is outside it, so the
  // release always ends the drag.
  SetCapture();
}

void CTreeCtrlEx::OnMouseMove(UINT flags, CPoint point) {
  if (dragging_) {
    CPoint screen = point;
    ClientToScreen(&screen);
    CImageList::DragMove(screen);
    HTREEITEM hit = HitTest(point);
    // The drop highlight moves only when the item under the pointer changes, with the drag image
    // hidden meanwhile so the repaint leaves no trace of it.
    if (hit != dropTarget_) {
      CImageList::DragShowNolock(FALSE);
      Select(hit, TVGN_DROPHILITE);
      dropTarget_ = hit;
      CImageList::DragShowNolock(TRUE);
    }
  }
  CTreeCtrl::OnMouseMove(flags, point);
}

void CTreeCtrlEx::OnLButtonUp(UINT flags, CPoint point) {
  CTreeCtrl::OnLButtonUp(flags, point);
  if (!dragging_) return;
  dragging_ = false;
  CImageList::DragLeave(nullptr);
  CImageList::EndDrag();
  ReleaseCapture();
  delete dragImages_;
  dragImages_ = nullptr;
  Select(nullptr, TVGN_DROPHILITE);
  // An item cannot be dropped on itself or below itself.
  for (HTREEITEM at = dropTarget_; at; at = GetParentItem(at))
    if (at == dragged_) return;
  // The parent gets the dragged item in wParam and the target in lParam; the target is null when
  // the button was released over no item.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_TREE_DROP, reinterpret_cast<WPARAM>(dragged_),
                        reinterpret_cast<LPARAM>(dropTarget_));
}

// Copies only the text and images, not children or item data; when the images cannot be read, the
// control's default images are used, and a null parent means the root.
HTREEITEM CTreeCtrlEx::copyItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
  const CString text = GetItemText(item);
  int image = 0;
  int selectedImage = 0;
  if (GetItemImage(item, image, selectedImage))
    return InsertItem(text, image, selectedImage, parent ? parent : TVI_ROOT, after);
  return InsertItem(text, parent ? parent : TVI_ROOT, after);
}
