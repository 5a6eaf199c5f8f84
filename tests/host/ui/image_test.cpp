// Images: PNG and BMP decoded by the system's library, scaled into 18 x 18 icons by
// nearest neighbour; missing, broken and unknown files fail.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "afximagelist.h"
#include "atlimage.h"
#include "win_testing.h"

namespace {

// A width x height image: red left half, blue right half.
std::string png(int width, int height) {
  // Zero-filled, so the green channel and the unset channel of each half stay 0; the size_t cast
  // keeps width * height * 3 from being computed in int.
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are packed with 3 bytes per pixel in R, G, B order, so pixel (x, y) starts at byte 3
      // * (y * width + x).
      unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
      // For width 36, columns 0 to 17 are red and 18 to 35 blue; with an odd width the extra
      // middle column goes to blue.
      p[0] = x < width / 2 ? 255 : 0;
      p[2] = x < width / 2 ? 0 : 255;
    }
  std::string out;
  // The writer hands the encoded bytes to the callback, possibly in several pieces, and each piece
  // is appended to out through the context pointer.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
      },
      &out, width, height, 3, rgb.data(), width * 3);
  return out;
}

// A 2 x 1 24-bit BMP: green, white.
std::string bmp() {
  const unsigned char bytes[] = {
      'B', 'M', 62, 0,   0,   0,   0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40,  0,   0,  0,   2,   0,   0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
      8,   0,   0,  0,   0,   0,   0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  // info header
      0,   255, 0,  255, 255, 255, 0, 0};  // one row, padded to 8
  // The explicit length keeps the zero bytes; building the string from a bare char pointer would
  // stop at the first zero.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Each test writes its input files through the sandbox before CImage::Load reads them back by
// path.
class ImageTest : public ::testing::Test {
 protected:
  host::testing::ScopedSandbox sandbox;
};

TEST_F(ImageTest, AWideIconIsScaledIntoTheMiddleOfAWhiteSquare) {
  sandbox.writeFile(L"C:\\icons\\wide.png", png(36, 18));
  CImage image;
  ASSERT_EQ(image.Load(L"C:\\icons\\wide.png"), S_OK);
  ASSERT_EQ(image.GetWidth(), 36);
  ASSERT_EQ(image.GetHeight(), 18);
  CBitmap icon;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  icon.CreateCompatibleBitmap(&dc, 18, 18);
  dc.SelectObject(&icon);
  // The whole icon is painted white first, so the rows the scaled image does not cover stay white.
  dc.PatBlt(0, 0, 18, 18, WHITENESS);
  // s = min(0.5, 1) = 0.5, so the 36 x 18 image becomes 18 x 9, and its top edge is (18 - 9) * 0.5
  // = 4.5, truncated to row 4.
  const float s = std::min(18.0f / 36, 18.0f / 18);
  image.StretchBlt(dc.GetSafeHdc(), 0, static_cast<int>((18 - 18 * s) * 0.5f),
                   static_cast<int>(36 * s), static_cast<int>(18 * s), 0, 0, 36, 18, SRCCOPY);
  const host::ui::BitmapPixels* p =
      host::ui::bitmapPixels(static_cast<HBITMAP>(icon.GetSafeHandle()));
  ASSERT_NE(p, nullptr);
  // Rows 4 to 12 hold the image: row 3 is still white, row 4 starts red on the left, row 12 ends
  // blue on the right and row 13 is white again.
  EXPECT_EQ(p->at(0, 3), RGB(255, 255, 255));
  EXPECT_EQ(p->at(0, 4), RGB(255, 0, 0));
  EXPECT_EQ(p->at(17, 12), RGB(0, 0, 255));
  EXPECT_EQ(p->at(17, 13), RGB(255, 255, 255));
  CImageList list;
  // The initial size is 0 and the growth is 1, so both adds below must grow the list.
  list.Create(18, 18, ILC_COLOR24, 0, 1);
  EXPECT_EQ(list.Add(&icon, RGB(0, 0, 255)), 0);
  EXPECT_EQ(list.Add(&icon, RGB(0, 0, 255)), 1);
  EXPECT_EQ(list.GetImageCount(), 2);
  // The second stored copy holds the same pixels as the drawn icon.
  EXPECT_EQ((*host::ui::imageListImages(list.GetSafeHandle()))[1].pixels.at(0, 4), RGB(255, 0, 0));
}

TEST_F(ImageTest, BitmapsLoadAndEverythingElseFails) {
  sandbox.writeFile(L"C:\\icons\\two.bmp", bmp());
  // Only the first 40 bytes of a valid PNG are kept, so the file starts like a PNG but is cut off.
  sandbox.writeFile(L"C:\\icons\\broken.png", png(4, 4).substr(0, 40));
  sandbox.writeFile(L"C:\\icons\\note.txt", "not an image");
  CImage image;
  ASSERT_EQ(image.Load(L"C:\\icons\\two.bmp"), S_OK);
  CBitmap bitmap;
  // Detach moves the HBITMAP out of image and into bitmap, which then owns it.
  bitmap.Attach(image.Detach());
  BITMAP info{};
  ASSERT_NE(bitmap.GetBitmap(&info), 0);
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(host::ui::bitmapPixels(static_cast<HBITMAP>(bitmap.GetSafeHandle()))->at(0, 0),
            RGB(0, 255, 0));
  for (const wchar_t* path :
       {L"C:\\icons\\missing.png", L"C:\\icons\\broken.png", L"C:\\icons\\note.txt"}) {
    CImage failing;
    // A missing file, a cut-off PNG and plain text must all make Load fail and leave the image
    // empty.
    EXPECT_TRUE(FAILED(failing.Load(path))) << path;
    EXPECT_TRUE(failing.IsNull());
  }
}

}  // namespace
