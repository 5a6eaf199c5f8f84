#pragma once
// A tree control whose items are moved by drag and drop: the drag shows the item's image and
// highlights the item under the cursor; the drop is reported to the parent window as
// WM_TREE_DROP (wParam: the dragged item, lParam: the target item, null for none). Enter and
// Esc reach an open label editor.
#include "afxcmn.h"
#include "windows.h"

#define WM_TREE_DROP (WM_USER + 100)

class CTreeCtrlEx : public CTreeCtrl {
 public:
  CTreeCtrlEx() = default;
  ~CTreeCtrlEx() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  // Inserts a copy of the item (text, and images when they can be read) under the parent
  // (TVI_ROOT for the top level) after the given item. The item data is not copied.
  HTREEITEM copyItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after);

  bool dragging() const { return dragging_; }

 protected:
  void onBeginDrag(NMHDR* header, LRESULT* result);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CImageList* dragImages_ = nullptr;  // owned while a drag runs
  bool dragging_ = false;
  HTREEITEM dragged_ = nullptr;
  HTREEITEM dropTarget_ = nullptr;
};
