#pragma once
// Headless GDI: bitmaps are real 24-bit pixel buffers that tests can read; a device context
// draws into the bitmap selected in it. Fonts only measure text (6 px per character, 13 px high).
#include <vector>

#include "afxgeometry.h"
#include "afxobject.h"
#include "atlstr.h"

#define SRCCOPY 0x00CC0020u
#define WHITENESS 0x00FF0062u
#define BLACKNESS 0x00000042u

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

BOOL DeleteObject(HGDIOBJ object);

namespace host::ui {
// Bitmap pixels (the host's API): nullptr when the handle is no live bitmap.
struct BitmapPixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // row by row from the top
  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
HBITMAP createBitmap(int width, int height, COLORREF fill);
BitmapPixels* bitmapPixels(HBITMAP bitmap);
std::size_t liveBitmapCount();
}  // namespace host::ui

class CGdiObject : public CObject {
 public:
  ~CGdiObject() override;
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
};

class CDC;

class CBitmap : public CGdiObject {
 public:
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  int GetBitmap(BITMAP* info);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP bitmap);
};

class CFont : public CGdiObject {
 public:
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CDC : public CObject {
 public:
  CDC() = default;
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  CBitmap* SelectObject(CBitmap* bitmap);
  CFont* SelectObject(CFont* font);
  HGDIOBJ SelectObject(HGDIOBJ object);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  void FillSolidRect(LPCRECT rect, COLORREF colour);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  DWORD rop);
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(LPCTSTR text, int count) const;
  static CDC* FromHandle(HDC dc);

 protected:
  HBITMAP selectedBitmap_ = nullptr;
  CBitmap* selectedBitmapObject_ = nullptr;
  CFont* font_ = nullptr;
};

class CWnd;
// The device context of a window's client area.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
};

// Host-level drawing used by the framework and images: copies a rectangle of one bitmap into a
// rectangle of another, scaling by nearest neighbour.
namespace host::ui {
BOOL stretchBitmap(HBITMAP target, int x, int y, int width, int height, HBITMAP source, int xSrc, int ySrc,
                   int srcWidth, int srcHeight);
HBITMAP selectedBitmap(HDC dc);
}  // namespace host::ui
