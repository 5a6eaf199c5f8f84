#pragma once
// Tree views. Items are laid out one row each (18 px), expanded children below their parent,
// so HitTest and the driver agree on where an item is. Label editing: EditLabel sends
// TVN_BEGINLABELEDIT (TRUE refuses), then an edit control lives until Enter (the text is
// offered) or Esc (NULL is offered) ends it with TVN_ENDLABELEDIT; TRUE keeps the text. The
// handler may delete the edited item.
#include "afxedit.h"
#include "afximagelist.h"
#include "afxwnd.h"

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  static constexpr int kRowHeight = 18;

  ~CTreeCtrl() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  UINT GetCount() const;

  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  BOOL ItemHasChildren(HTREEITEM item) const;

  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCTSTR text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL GetItem(TVITEM* item) const;

  HTREEITEM GetSelectedItem() const;
  BOOL SelectItem(HTREEITEM item);
  BOOL Select(HTREEITEM item, UINT code);
  BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
  HTREEITEM GetDropHilightItem() const;
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;

  CImageList* SetImageList(CImageList* list, int kind);
  CImageList* GetImageList(UINT kind) const;

  CEdit* EditLabel(HTREEITEM item);
  CEdit* GetEditControl() const;
  BOOL EndEditLabelNow(BOOL cancel);
  // A new image list (the caller deletes it) showing the item.
  CImageList* CreateDragImage(HTREEITEM item);

  // Host: whether the item exists in this tree.
  bool hasItem(HTREEITEM item) const;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};
