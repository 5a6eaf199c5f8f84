/*
 * Keeps image lists in a process-wide table keyed by counter values cast to HIMAGELIST, each
 * holding a fixed cell size and copies of the added bitmaps' pixels. Create registers a table
 * entry, Add and Remove edit it, and DeleteImageList erases it; after that the handle finds no
 * data and every query fails or reports zero. The drag methods touch no image data: they update
 * one shared DragImageState and append a text line per call, so BeginDrag must come before
 * DragEnter and DragMove, which refuse while no drag is active.
 */
#include "afximagelist.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace host::ui {
namespace {

struct ImageListData {
  int cx = 0;
  int cy = 0;
  std::vector<ImageListImage> images;
};

struct ImageLists {
  std::map<HIMAGELIST, std::unique_ptr<ImageListData>> lists;
  // Handles grow by 0x10 from here, so the first list gets 0x40010; values are never reused, so a
  // deleted handle cannot name a later list.
  std::uintptr_t next = 0x40000;
};

ImageLists& imageLists() {
  // Allocated once and never freed, so CImageList destructors that run during program exit can
  // still reach the table.
  static ImageLists* l = new ImageLists;
  return *l;
}

ImageListData* data(HIMAGELIST h) {
  auto it = imageLists().lists.find(h);
  return it == imageLists().lists.end() ? nullptr : it->second.get();
}

std::wstring pointText(POINT p) { return std::to_wstring(p.x) + L"," + std::to_wstring(p.y); }

}  // namespace

const std::vector<ImageListImage>* imageListImages(HIMAGELIST list) {
  ImageListData* d = data(list);
  return d ? &d->images : nullptr;
}

std::size_t liveImageListCount() { return imageLists().lists.size(); }

DragImageState& dragImageState() {
  static DragImageState state;
  return state;
}

}  // namespace host::ui

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (m_hImageList || cx <= 0 || cy <= 0) return FALSE;
  auto& l = host::ui::imageLists();
  l.next += 0x10;
  m_hImageList = reinterpret_cast<HIMAGELIST>(l.next);
  auto d = std::make_unique<host::ui::ImageListData>();
  d->cx = cx;
  d->cy = cy;
  l.lists[m_hImageList] = std::move(d);
  return TRUE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  host::ui::ImageListData* d = host::ui::data(m_hImageList);
  host::ui::BitmapPixels* src = bitmap ? host::ui::bitmapPixels(static_cast<HBITMAP>(bitmap->m_hObject)) : nullptr;
  if (!d || !src) return -1;
  host::ui::ImageListImage image;
  image.mask = mask;
  image.pixels.width = d->cx;
  image.pixels.height = d->cy;
  // Each image is exactly cx by cy: the source is cropped to the cell and any uncovered area stays
  // black. For a 16x16 list and a 20x10 bitmap, columns 0-15 of rows 0-9 are copied and rows 10-15
  // stay black.
  image.pixels.pixels.assign(static_cast<size_t>(d->cx) * d->cy, RGB(0, 0, 0));
  for (int y = 0; y < std::min(d->cy, src->height); ++y)
    for (int x = 0; x < std::min(d->cx, src->width); ++x)
      image.pixels.pixels[static_cast<size_t>(y) * d->cx + x] = src->at(x, y);
  d->images.push_back(std::move(image));
  return static_cast<int>(d->images.size()) - 1;
}

int CImageList::Add(CBitmap* bitmap, CBitmap*) { return Add(bitmap, CLR_NONE); }

BOOL CImageList::Remove(int index) {
  host::ui::ImageListData* d = host::ui::data(m_hImageList);
  if (!d) return FALSE;
  // -1 empties the list but keeps it registered.
  if (index == -1) {
    d->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  d->images.erase(d->images.begin() + index);
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  host::ui::imageLists().lists.erase(m_hImageList);
  m_hImageList = nullptr;
  return TRUE;
}

int CImageList::GetImageCount() const {
  host::ui::ImageListData* d = host::ui::data(m_hImageList);
  return d ? static_cast<int>(d->images.size()) : 0;
}

BOOL CImageList::GetImageInfo(int index, SIZE* size) const {
  host::ui::ImageListData* d = host::ui::data(m_hImageList);
  if (!d || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  // Every image shares the list's cell size, so any valid index reports cx by cy.
  if (size) *size = SIZE{d->cx, d->cy};
  return TRUE;
}

BOOL CImageList::BeginDrag(int image, CPoint hotSpot) {
  if (!host::ui::data(m_hImageList)) return FALSE;
  auto& s = host::ui::dragImageState();
  s.dragging = true;
  s.shown = false;
  s.calls.push_back(L"BeginDrag " + std::to_wstring(image) + L" " + host::ui::pointText(hotSpot));
  return TRUE;
}

BOOL CImageList::DragEnter(CWnd*, CPoint point) {
  auto& s = host::ui::dragImageState();
  if (!s.dragging) return FALSE;
  s.shown = true;
  s.position = point;
  s.calls.push_back(L"DragEnter " + host::ui::pointText(point));
  return TRUE;
}

BOOL CImageList::DragMove(CPoint point) {
  auto& s = host::ui::dragImageState();
  if (!s.dragging) return FALSE;
  s.position = point;
  s.calls.push_back(L"DragMove " + host::ui::pointText(point));
  return TRUE;
}

// Unlike DragEnter and DragMove, this does not check that a drag is active; DragLeave below
// behaves the same way.
BOOL CImageList::DragShowNolock(BOOL show) {
  auto& s = host::ui::dragImageState();
  s.shown = show != FALSE;
  s.calls.push_back(show ? L"DragShowNolock 1" : L"DragShowNolock 0");
  return TRUE;
}

BOOL CImageList::DragLeave(CWnd*) {
  auto& s = host::ui::dragImageState();
  s.shown = false;
  s.calls.push_back(L"DragLeave");
  return TRUE;
}

void CImageList::EndDrag() {
  auto& s = host::ui::dragImageState();
  s.dragging = false;
  s.shown = false;
  s.calls.push_back(L"EndDrag");
}
