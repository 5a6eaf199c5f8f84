/*
 * Loads a PNG or BMP file into a host bitmap that CImage owns and draws it through the host's
 * bitmap stretching. Load reads the whole file, checks its signature, decodes it to RGBA with
 * stb_image and writes one COLORREF per pixel with transparency flattened onto white. The size
 * getters read the stored bitmap back and report 0 when there is none. Attach, Detach and Destroy
 * move ownership of the handle, and the destructor deletes whatever is still held.
 */
#include <stb/stb_image.h>

#include <cstdio>
#include <vector>

#include "atlimage.h"
#include "hostpath.h"
#include "wstdio.h"

namespace {

// The file's bytes through the host's file layer (Windows paths in the sandbox).
bool readFile(LPCTSTR path, std::vector<unsigned char>& bytes) {
  // Reads in 64 KiB chunks appended to bytes; a failed open or a read error gives false, while an
  // empty file gives true with no bytes.
  FILE* f = _wfopen(path, L"rb");
  if (!f) return false;
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool pngOrBmp(const std::vector<unsigned char>& b) {
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (b.size() >= 8 && std::equal(png, png + 8, b.begin())) return true;
  return b.size() >= 2 && b[0] == 'B' && b[1] == 'M';
}

}  // namespace

CImage::~CImage() { Destroy(); }

HRESULT CImage::Load(LPCTSTR path) {
  Destroy();
  std::vector<unsigned char> bytes;
  // An empty file, or one starting with neither the PNG signature nor 'BM', fails before decoding.
  if (!path || !readFile(path, bytes) || !pngOrBmp(bytes)) return E_FAIL;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return E_FAIL;
  bitmap_ = host::ui::createBitmap(width, height, RGB(255, 255, 255));
  host::ui::BitmapPixels* target = host::ui::bitmapPixels(bitmap_);
  for (int y = 0; target && y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = pixels + 4 * (static_cast<size_t>(y) * width + x);
      const int a = p[3];
      // Blends each channel over white with rounding: a=255 keeps c, a=0 gives 255, and c=0 with
      // a=128 gives (0+32385+127)/255 = 127.
      auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };  // onto white
      target->pixels[static_cast<size_t>(y) * width + x] = RGB(over(p[0]), over(p[1]), over(p[2]));
    }
  stbi_image_free(pixels);
  return bitmap_ ? S_OK : E_FAIL;
}

int CImage::GetWidth() const {
  host::ui::BitmapPixels* p = host::ui::bitmapPixels(bitmap_);
  return p ? p->width : 0;
}

int CImage::GetHeight() const {
  host::ui::BitmapPixels* p = host::ui::bitmapPixels(bitmap_);
  return p ? p->height : 0;
}

void CImage::Attach(HBITMAP bitmap) {
  Destroy();
  bitmap_ = bitmap;
}

HBITMAP CImage::Detach() {
  HBITMAP h = bitmap_;
  bitmap_ = nullptr;
  return h;
}

void CImage::Destroy() {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
}

BOOL CImage::StretchBlt(HDC dc, int xDst, int yDst, int wDst, int hDst, DWORD rop) const {
  return StretchBlt(dc, xDst, yDst, wDst, hDst, 0, 0, GetWidth(), GetHeight(), rop);
}

BOOL CImage::StretchBlt(HDC dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                        DWORD) const {
  return host::ui::stretchBitmap(host::ui::selectedBitmap(dc), xDst, yDst, wDst, hDst, bitmap_, xSrc, ySrc, wSrc, hSrc);
}

BOOL CImage::BitBlt(HDC dc, int xDst, int yDst, DWORD rop) const {
  return StretchBlt(dc, xDst, yDst, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), rop);
}
