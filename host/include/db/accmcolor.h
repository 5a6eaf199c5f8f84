#pragma once
// Colours of entities and layers: by layer, by block, an index of the host's palette
// (ACI 1-255), a true colour, or none.
#include "adesk.h"

class AcCmEntityColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kByDgnIndex = 0xC7,
    kNone = 0xC8,
  };
  enum ACIcolorMethod { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256, kACInone = 257 };

  AcCmEntityColor() = default;
  AcCmEntityColor(ColorMethod method) { setColorMethod(method); }  // NOLINT
  AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) { setRGB(red, green, blue); }

  ColorMethod colorMethod() const { return static_cast<ColorMethod>(method_); }
  // Switches the method; by-layer, by-block and none need no value.
  void setColorMethod(ColorMethod method);
  // 0 by block, 256 by layer, 257 none, 1-255 a palette entry; other values are refused.
  bool setColorIndex(Adesk::UInt16 index);
  // The palette index; for a true colour the nearest palette entry.
  Adesk::UInt16 colorIndex() const;
  void setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
  Adesk::UInt8 red() const;
  Adesk::UInt8 green() const;
  Adesk::UInt8 blue() const;

  bool isByLayer() const { return method_ == kByLayer; }
  bool isByBlock() const { return method_ == kByBlock; }
  bool isByColor() const { return method_ == kByColor; }
  bool isByACI() const { return method_ == kByACI; }
  bool isNone() const { return method_ == kNone; }

  bool operator==(const AcCmEntityColor& other) const;
  bool operator!=(const AcCmEntityColor& other) const { return !(*this == other); }

  // The nearest palette entry (1-255) to a true colour, and a palette entry's colour.
  static Adesk::UInt16 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
  static Adesk::UInt32 lookUpRGB(Adesk::UInt16 aci);  // 0x00RRGGBB

 private:
  // Every entity holds a colour: the method in one byte keeps it to eight.
  Adesk::UInt8 method_ = kByLayer;
  Adesk::UInt16 index_ = 0;  // kByACI
  Adesk::UInt32 rgb_ = 0;    // kByColor, 0x00RRGGBB
};

class AcCmColor {
 public:
  AcCmColor() = default;
  AcCmColor(const AcCmEntityColor& color) : color_(color) {}  // NOLINT

  AcCmEntityColor::ColorMethod colorMethod() const { return color_.colorMethod(); }
  void setColorMethod(AcCmEntityColor::ColorMethod method) { color_.setColorMethod(method); }
  Adesk::UInt16 colorIndex() const { return color_.colorIndex(); }
  // Returns false (value kept) for an index outside 0-257.
  bool setColorIndex(Adesk::UInt16 index) { return color_.setColorIndex(index); }
  void setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) { color_.setRGB(red, green, blue); }
  Adesk::UInt8 red() const { return color_.red(); }
  Adesk::UInt8 green() const { return color_.green(); }
  Adesk::UInt8 blue() const { return color_.blue(); }
  void setByLayer() { color_.setColorMethod(AcCmEntityColor::kByLayer); }
  void setByBlock() { color_.setColorMethod(AcCmEntityColor::kByBlock); }
  void setNone() { color_.setColorMethod(AcCmEntityColor::kNone); }

  bool isByLayer() const { return color_.isByLayer(); }
  bool isByBlock() const { return color_.isByBlock(); }
  bool isByColor() const { return color_.isByColor(); }
  bool isByACI() const { return color_.isByACI(); }
  bool isNone() const { return color_.isNone(); }
  const AcCmEntityColor& entityColor() const { return color_; }

  // Method and value: a true colour never equals a palette colour.
  bool operator==(const AcCmColor& other) const { return color_ == other.color_; }
  bool operator!=(const AcCmColor& other) const { return !(color_ == other.color_); }

 private:
  AcCmEntityColor color_;
};
