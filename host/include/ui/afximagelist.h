#pragma once
// Image lists: images of one size, indices in the order of addition. A list shown by a tree
// is not owned by it. The drag image calls are recorded so that tests can see the drag state.
#include <string>
#include <vector>

#include "afxgdi.h"
#include "commctrl.h"

struct _IMAGELIST;
typedef _IMAGELIST* HIMAGELIST;

class CImageList : public CObject {
 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // Copies the bitmap; pixels of the mask colour are recorded as transparent.
  int Add(CBitmap* bitmap, COLORREF mask);
  int Add(CBitmap* bitmap, CBitmap* mask);
  BOOL Remove(int index);  // -1 removes every image
  BOOL DeleteImageList();
  int GetImageCount() const;
  BOOL GetImageInfo(int index, SIZE* size) const;

  BOOL BeginDrag(int image, CPoint hotSpot);
  static BOOL DragEnter(CWnd* lockWindow, CPoint point);
  static BOOL DragMove(CPoint point);
  static BOOL DragShowNolock(BOOL show);
  static BOOL DragLeave(CWnd* lockWindow);
  static void EndDrag();
};

namespace host::ui {
struct ImageListImage {
  BitmapPixels pixels;
  COLORREF mask = CLR_NONE;
};
// The images of a live list; nullptr for an unknown handle.
const std::vector<ImageListImage>* imageListImages(HIMAGELIST list);
std::size_t liveImageListCount();
// The drag image's state: every call in order ("BeginDrag 0 -15,-15", "DragEnter 10,20", ...).
struct DragImageState {
  bool dragging = false;
  bool shown = false;
  POINT position{0, 0};
  std::vector<std::wstring> calls;
};
DragImageState& dragImageState();
}  // namespace host::ui
