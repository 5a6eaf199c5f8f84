#pragma once
// Images read from PNG and BMP files by the system's image decoder; any other format, a missing
// or a broken file fails as the platform's load does (E_FAIL). The pixels become a 24-bit bitmap
// (transparent pixels are composed onto white).
#include "afxgdi.h"

class CImage {
 public:
  CImage() = default;
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  HRESULT Load(LPCTSTR path);
  BOOL IsNull() const { return bitmap_ == nullptr; }
  int GetWidth() const;
  int GetHeight() const;
  operator HBITMAP() const { return bitmap_; }
  void Attach(HBITMAP bitmap);
  HBITMAP Detach();
  void Destroy();
  // Draws the whole image, or a part of it, scaled (nearest neighbour) into the bitmap selected
  // in the device context.
  BOOL StretchBlt(HDC dc, int xDst, int yDst, int wDst, int hDst, DWORD rop = SRCCOPY) const;
  BOOL StretchBlt(HDC dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                  DWORD rop = SRCCOPY) const;
  BOOL BitBlt(HDC dc, int xDst, int yDst, DWORD rop = SRCCOPY) const;

 private:
  HBITMAP bitmap_ = nullptr;
};
