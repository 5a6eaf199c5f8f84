/*
 * An entity colour holds a method and, depending on it, a palette index or a packed 0xRRGGBB
 * value; by-layer, by-block and none carry no colour of their own. paletteColor builds each
 * palette entry on demand and lookUpRGB exposes it. lookUpACI searches the palette for the nearest
 * entry. Together they let an index colour report RGB components and an RGB colour report an
 * index.
 */
#include "accmcolor.h"

#include <climits>
#include <cmath>

namespace {
// The host's palette: 1-9 the basic colours, 10-249 24 hues in 5 shades of full and half
// saturation, 250-255 greys.
Adesk::UInt32 paletteColor(int aci) {
  static const Adesk::UInt32 kBasic[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                           0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  if (aci >= 0 && aci <= 9) return kBasic[aci];
  if (aci >= 250 && aci <= 255) {
    static const int kGrey[6] = {51, 91, 132, 173, 214, 255};
    Adesk::UInt32 g = static_cast<Adesk::UInt32>(kGrey[aci - 250]);
    return (g << 16) | (g << 8) | g;
  }
  // Indices below 0 or above 255 yield black.
  if (aci < 10 || aci > 249) return 0;
  static const double kValue[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  // Indices 10-249 go through HSV. For example, aci 31 gives hue (3-1)*15 = 30, shade 1, value 1.0
  // and saturation 0.5. That makes c = 0.5, x = 0.25 and m = 0.5, and the result is 0xFFBF80.
  double hue = (aci / 10 - 1) * 15.0;  // degrees
  int shade = aci % 10;
  double v = kValue[shade / 2];
  double s = shade % 2 == 0 ? 1.0 : 0.5;
  double c = v * s;
  double h = hue / 60.0;
  double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  double m = v - c;
  auto channel = [&](double value) { return static_cast<Adesk::UInt32>((value + m) * 255.0 + 0.5); };
  return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}
}  // namespace

void AcCmEntityColor::setColorMethod(ColorMethod method) {
  method_ = method;
  // Switching to index mode with no usable index falls back to 7.
  if (method == kByACI && (index_ < 1 || index_ > 255)) index_ = 7;
}

bool AcCmEntityColor::setColorIndex(Adesk::UInt16 index) {
  switch (index) {
    case kACIbyBlock: method_ = kByBlock; return true;
    case kACIbyLayer: method_ = kByLayer; return true;
    case kACInone: method_ = kNone; return true;
    default:
      // The three special indices change only the method and keep index_; any other value up to
      // 255 selects index mode.
      if (index > 255) return false;
      method_ = kByACI;
      index_ = index;
      return true;
  }
}

Adesk::UInt16 AcCmEntityColor::colorIndex() const {
  switch (method_) {
    case kByLayer: return kACIbyLayer;
    case kByBlock: return kACIbyBlock;
    case kNone: return kACInone;
    case kByACI: return index_;
    case kByColor: return lookUpACI(red(), green(), blue());
    default: return kACIforeground;
  }
}

void AcCmEntityColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  method_ = kByColor;
  rgb_ = (Adesk::UInt32(red) << 16) | (Adesk::UInt32(green) << 8) | blue;
}

Adesk::UInt8 AcCmEntityColor::red() const {
  // Index colours are resolved through the palette, and every other method returns the stored
  // rgb_.
  Adesk::UInt32 rgb = method_ == kByACI ? lookUpRGB(index_) : rgb_;
  return static_cast<Adesk::UInt8>(rgb >> 16);
}
Adesk::UInt8 AcCmEntityColor::green() const {
  Adesk::UInt32 rgb = method_ == kByACI ? lookUpRGB(index_) : rgb_;
  return static_cast<Adesk::UInt8>(rgb >> 8);
}
Adesk::UInt8 AcCmEntityColor::blue() const {
  Adesk::UInt32 rgb = method_ == kByACI ? lookUpRGB(index_) : rgb_;
  return static_cast<Adesk::UInt8>(rgb);
}

bool AcCmEntityColor::operator==(const AcCmEntityColor& other) const {
  if (method_ != other.method_) return false;
  if (method_ == kByACI) return index_ == other.index_;
  if (method_ == kByColor) return rgb_ == other.rgb_;
  // Methods without a colour of their own compare equal whatever index_ or rgb_ hold.
  return true;
}

Adesk::UInt16 AcCmEntityColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  int best = 7;
  long bestDistance = LONG_MAX;
  for (int aci = 1; aci <= 255; ++aci) {
    Adesk::UInt32 rgb = paletteColor(aci);
    long dr = long(rgb >> 16 & 0xFF) - red, dg = long(rgb >> 8 & 0xFF) - green, db = long(rgb & 0xFF) - blue;
    long distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on ties, so pure white returns 7 rather than
    // 255, which holds the same white.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = aci;
    }
  }
  return static_cast<Adesk::UInt16>(best);
}

Adesk::UInt32 AcCmEntityColor::lookUpRGB(Adesk::UInt16 aci) { return paletteColor(aci); }
