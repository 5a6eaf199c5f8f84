/*
 * Reads an entity's properties in the forms the description compares them in. It converts radians
 * to degrees and matches an angle one turn to either side. It names dimension and ellipse kinds
 * and gives closed flags as 1 or 0. It returns a constant width, or -DBL_MAX when there is none,
 * and divides block scales by the block's unit factor. A colour of the description is a list of
 * integers: one value is an ACI index, or -1 for none; three values are RGB. Both list tests treat
 * an empty list as a match.
 */
#include "engine/identity/ConformityValues.h"

#include <cfloat>
#include <cmath>

#include "dbents.h"
#include "dbopen.h"
#include "dbsymrecord.h"
#include "engine/drawing/EntityUtils.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Radians by which a sweep may fall short of a turn and still close the ellipse.
constexpr double kFullTurnTolerance = 1e-6;

// The name is copied into the returned text while the record is still open; the pointer closes the
// record when it goes out of scope. Any failure to open or read the record gives "".
std::wstring symbolName(AcDbObjectId id) {
  AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
  const ACHAR* name = nullptr;
  if (!record || record->getName(name) != Acad::eOk || !name) return std::wstring();
  return name;
}

}  // namespace

double radiansToDegrees(double radians) { return radians * 180.0 / kPi; }
double degreesToRadians(double degrees) { return degrees * kPi / 180.0; }

// For example, 270 degrees is tried as 270, -90 and 630, so a property that admits -90 accepts it.
bool acceptsAngle(const RealProperty& property, double radians) {
  const double degrees = radiansToDegrees(radians);
  return property.accepts(degrees) || property.accepts(degrees - 360.0) ||
         property.accepts(degrees + 360.0);
}

std::wstring dimensionKindOf(const AcDbDimension* dimension) {
  if (!dimension) return std::wstring();
  // Classes are compared exactly with isA, so a class derived from one of these gives "".
  const AcRxClass* cls = dimension->isA();
  if (cls == AcDbAlignedDimension::desc()) return L"aligned";
  if (cls == AcDb2LineAngularDimension::desc() || cls == AcDb3PointAngularDimension::desc())
    return L"angular";
  if (cls == AcDbArcDimension::desc()) return L"arc";
  if (cls == AcDbDiametricDimension::desc()) return L"diameter";
  if (cls == AcDbRadialDimensionLarge::desc()) return L"jogged";
  if (cls == AcDbRotatedDimension::desc()) return L"linear";
  if (cls == AcDbOrdinateDimension::desc()) return L"ordinate";
  if (cls == AcDbRadialDimension::desc()) return L"radius";
  return std::wstring();
}

std::wstring dimensionStyleNameOf(const AcDbDimension* dimension) {
  return dimension ? symbolName(dimension->dimensionStyle()) : std::wstring();
}

std::wstring ellipseKindOf(const AcDbEllipse* ellipse) {
  if (!ellipse) return std::wstring();
  // A whole turn, less a hair for angles that went through a file, and not a bound rounded to
  // the drawing's precision: rounding pi to LUPREC decimals can land above a turn and make a
  // closed ellipse an arc, and a tolerance of the precision itself (a radian at LUPREC 0)
  // would make most arcs full.
  const double sweep = std::fabs(ellipse->endAngle() - ellipse->startAngle());
  // For example, a start of 0 and an end of 2π − 5e-7 sweeps more than 2π − 1e-6, so the ellipse
  // is "center". The sweep is taken as an absolute value, so the order of the two angles does not
  // matter.
  const bool full = sweep >= 2.0 * kPi - kFullTurnTolerance;
  return full ? L"center" : L"arc";
}

// A null curve counts as open.
std::uint8_t closedFlagOf(const AcDbCurve* curve) { return curve && curve->isClosed() ? 1 : 0; }

double constantWidthOf(const AcDbPolyline* polyline) {
  double width = -DBL_MAX;
  // The width is set back to the sentinel after a failed call, because the call may have written
  // to it. A null polyline keeps the sentinel too.
  if (polyline && polyline->getConstantWidth(width) != Acad::eOk) width = -DBL_MAX;
  return width;
}

// The reference must not be null. For example, factors (2,2,2) with a unit factor of 0.5 give
// (4,4,4).
AcGeScale3d describedScaleOf(AcDbBlockReference* reference) {
  const AcGeScale3d scale = reference->scaleFactors();
  const double unit = blockUnitScale(reference);
  return AcGeScale3d(scale.sx / unit, scale.sy / unit, scale.sz / unit);
}

bool colorFromSpec(const ColorSpec& wanted, AcCmColor& color) {
  if (wanted.size() == 1) {
    // -1 makes the colour method none and does not go through an index.
    if (wanted[0] == -1) {
      color.setColorMethod(AcCmEntityColor::kNone);
      return true;
    }
    return color.setColorIndex(static_cast<Adesk::UInt16>(wanted[0]));
  }
  // Any other length, empty included, names no colour and returns false.
  if (wanted.size() == 3) {
    color.setRGB(static_cast<Adesk::UInt8>(wanted[0]), static_cast<Adesk::UInt8>(wanted[1]),
                 static_cast<Adesk::UInt8>(wanted[2]));
    return true;
  }
  return false;
}

bool colorMatches(const ColorSpec& wanted, const AcCmColor& color, bool noneAllowed) {
  if (wanted.empty()) return true;
  if (wanted.size() == 1) {
    // The none colour matches only when the caller allows it, and only a host colour that is
    // itself none.
    if (wanted[0] == -1) return noneAllowed && color.isNone();
    return color.colorIndex() == wanted[0];
  }
  if (wanted.size() == 3) {
    // The three values are built into a host colour and compared whole with that colour.
    AcCmColor rgb;
    rgb.setRGB(static_cast<Adesk::UInt8>(wanted[0]), static_cast<Adesk::UInt8>(wanted[1]),
               static_cast<Adesk::UInt8>(wanted[2]));
    return rgb == color;
  }
  return false;
}

bool colorListMatches(const ColorProperty& colors, const AcCmColor& color, bool noneAllowed) {
  if (colors.colors.empty()) return true;
  for (const ColorSpec& wanted : colors.colors)
    if (colorMatches(wanted, color, noneAllowed)) return true;
  return false;
}

// Unlike colorListMatches, the entity itself is asked for each colour; an empty colour of the list
// matches at once.
bool entityColorListMatches(const ColorProperty& colors, const AcDbEntity* entity) {
  if (colors.colors.empty()) return true;
  for (const ColorSpec& wanted : colors.colors)
    if (wanted.empty() || entityHasColor(entity, wanted)) return true;
  return false;
}
