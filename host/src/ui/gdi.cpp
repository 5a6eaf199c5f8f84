// Headless GDI: bitmaps as pixel buffers, memory device contexts, text measurement.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "afxgdi.h"

namespace host::ui {
namespace {

// A process-wide registry: bitmaps own their pixels by handle, device contexts are found by
// handle, and next counts up to mint new handles.
struct Gdi {
  std::map<HBITMAP, std::unique_ptr<BitmapPixels>> bitmaps;
  std::map<HDC, CDC*> dcs;
  std::uintptr_t next = 0x30000;
};

Gdi& gdi() {
  // Allocated once and never freed, so the registry stays usable while static objects such as a
  // CGdiObject are destroyed.
  static Gdi* g = new Gdi;
  return *g;
}

template <class H>
H nextHandle() {
  Gdi& g = gdi();
  // Handles step by 0x10 from 0x30000 and are never reused, so a stale handle finds no entry
  // rather than another object. Bitmaps and DCs share this counter.
  g.next += 0x10;
  return reinterpret_cast<H>(g.next);
}

}  // namespace

HBITMAP createBitmap(int width, int height, COLORREF fill) {
  // Non-positive sizes make no bitmap. A 2 by 3 bitmap holds 6 pixels in row-major order, all set
  // to fill.
  if (width <= 0 || height <= 0) return nullptr;
  auto pixels = std::make_unique<BitmapPixels>();
  pixels->width = width;
  pixels->height = height;
  pixels->pixels.assign(static_cast<size_t>(width) * height, fill);
  HBITMAP h = nextHandle<HBITMAP>();
  gdi().bitmaps[h] = std::move(pixels);
  return h;
}

BitmapPixels* bitmapPixels(HBITMAP bitmap) {
  auto it = gdi().bitmaps.find(bitmap);
  return it == gdi().bitmaps.end() ? nullptr : it->second.get();
}

std::size_t liveBitmapCount() { return gdi().bitmaps.size(); }

BOOL stretchBitmap(HBITMAP target, int x, int y, int width, int height, HBITMAP source, int xSrc, int ySrc,
                   int srcWidth, int srcHeight) {
  BitmapPixels* dst = bitmapPixels(target);
  BitmapPixels* src = bitmapPixels(source);
  if (!dst || !src || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  // Scaling is nearest-neighbour, rounded down. For example, width 4 from srcWidth 2 maps i = 0..3
  // to source offsets 0, 0, 1, 1. Pixels outside either bitmap are skipped one by one.
  for (int j = 0; j < height; ++j) {
    const int ty = y + j;
    if (ty < 0 || ty >= dst->height) continue;
    const int sy = ySrc + static_cast<int>(static_cast<long long>(j) * srcHeight / height);
    if (sy < 0 || sy >= src->height) continue;
    for (int i = 0; i < width; ++i) {
      const int tx = x + i;
      if (tx < 0 || tx >= dst->width) continue;
      const int sx = xSrc + static_cast<int>(static_cast<long long>(i) * srcWidth / width);
      if (sx < 0 || sx >= src->width) continue;
      dst->pixels[static_cast<size_t>(ty) * dst->width + tx] = src->at(sx, sy);
    }
  }
  return TRUE;
}

HBITMAP selectedBitmap(HDC dc) {
  CDC* d = CDC::FromHandle(dc);
  // Passing null to the HGDIOBJ overload changes nothing and only returns the handle of the
  // current bitmap.
  return d ? static_cast<HBITMAP>(d->SelectObject(static_cast<HGDIOBJ>(nullptr))) : nullptr;
}

void registerDc(HDC h, CDC* dc) { gdi().dcs[h] = dc; }
void unregisterDc(HDC h) { gdi().dcs.erase(h); }
HDC newDcHandle() { return nextHandle<HDC>(); }

}  // namespace host::ui

// Only bitmaps are registered here; any other handle, or one already deleted, returns FALSE.
BOOL DeleteObject(HGDIOBJ object) {
  auto& bitmaps = host::ui::gdi().bitmaps;
  return bitmaps.erase(static_cast<HBITMAP>(object)) ? TRUE : FALSE;
}

// A GDI object frees its bitmap when destroyed unless Detach was called first.
CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  // Refuses to replace a held handle, so one object never holds two.
  if (m_hObject || !object) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  ::DeleteObject(Detach());
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  // Fails on an object that already holds a handle. The device context is ignored, and the new
  // pixels are black.
  if (m_hObject) return FALSE;
  m_hObject = host::ui::createBitmap(width, height, RGB(0, 0, 0));
  return m_hObject != nullptr;
}

// Planes, bit depth and bits are ignored: the bitmap is black, of the given size.
BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT, const void*) {
  return CreateCompatibleBitmap(nullptr, width, height);
}

int CBitmap::GetBitmap(BITMAP* info) {
  host::ui::BitmapPixels* p = host::ui::bitmapPixels(static_cast<HBITMAP>(m_hObject));
  if (!p || !info) return 0;
  *info = BITMAP{0, p->width, p->height, p->width * 3, 1, 24, nullptr};
  return static_cast<int>(sizeof(BITMAP));
}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC*) {
  if (m_hDC) return FALSE;
  m_hDC = host::ui::newDcHandle();
  host::ui::registerDc(m_hDC, this);
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  host::ui::unregisterDc(m_hDC);
  m_hDC = nullptr;
  // The DC only forgets what was selected; the bitmap stays with its owner.
  selectedBitmap_ = nullptr;
  selectedBitmapObject_ = nullptr;
  return TRUE;
}

CDC* CDC::FromHandle(HDC dc) {
  auto& dcs = host::ui::gdi().dcs;
  auto it = dcs.find(dc);
  return it == dcs.end() ? nullptr : it->second;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  CBitmap* previous = selectedBitmapObject_;
  selectedBitmapObject_ = bitmap;
  // The handle is read at selection time, so the DC draws into whatever the bitmap held then.
  selectedBitmap_ = bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr;
  return previous;
}

// Fonts are only tracked; GetTextExtent does not use them.
CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = font_;
  font_ = font;
  return previous;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
  HGDIOBJ previous = selectedBitmap_;
  // A non-null handle replaces the selection and drops the CBitmap pointer, so a later
  // SelectObject(CBitmap*) returns null as the previous bitmap.
  if (object) {
    selectedBitmap_ = static_cast<HBITMAP>(object);
    selectedBitmapObject_ = nullptr;
  }
  return previous;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  host::ui::BitmapPixels* p = host::ui::bitmapPixels(selectedBitmap_);
  if (!p) return;
  // Drawing is clipped to the bitmap; a rectangle fully outside, or one of non-positive size,
  // changes nothing.
  for (int j = std::max(0, y); j < std::min(p->height, y + cy); ++j)
    for (int i = std::max(0, x); i < std::min(p->width, x + cx); ++i)
      p->pixels[static_cast<size_t>(j) * p->width + i] = colour;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  if (rect) FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, colour);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (rop == WHITENESS)
    FillSolidRect(x, y, width, height, RGB(255, 255, 255));
  else if (rop == BLACKNESS)
    FillSolidRect(x, y, width, height, RGB(0, 0, 0));
  // Other raster operations draw nothing; the result only tells whether a bitmap is selected.
  return selectedBitmap_ != nullptr;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD) {
  if (!source) return FALSE;
  // The copy is same-size through stretchBitmap. The raster operation is ignored, so every blit is
  // a plain copy.
  return host::ui::stretchBitmap(selectedBitmap_, x, y, width, height, source->selectedBitmap_, xSrc, ySrc, width,
                                 height);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD) {
  if (!source) return FALSE;
  return host::ui::stretchBitmap(selectedBitmap_, x, y, width, height, source->selectedBitmap_, xSrc, ySrc, srcWidth,
                                 srcHeight);
}

// Metrics are fixed at 6 pixels a character and 13 pixels high, so "abc" measures 18 by 13. This
// is the same base as the dialog-unit conversion.
CSize CDC::GetTextExtent(const CString& text) const { return CSize(6 * text.GetLength(), 13); }

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  if (!text) return CSize(0, 13);
  // A negative count measures up to the terminating null.
  if (count < 0) count = static_cast<int>(std::wcslen(text));
  return CSize(6 * count, 13);
}

CClientDC::CClientDC(CWnd*) {
  // Each client DC gets its own handle and registration but has no bitmap selected, so drawing
  // into it changes nothing.
  m_hDC = host::ui::newDcHandle();
  host::ui::registerDc(m_hDC, this);
}
