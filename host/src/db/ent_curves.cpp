/*
 * Implements the curve entities: line, circle, arc, ellipse, ray and construction line. Each keeps
 * its values in a d_ data block, and setters write it through the ent_common checks. A write-check
 * failure, and any input those checks refuse, therefore leaves d_ unchanged. Start and end points
 * are computed from the stored centre, normal and angles or parameters. dxfOutFields writes the
 * base curve groups first, then a subclass marker and the entity's own groups, and returns the
 * filer's status after the last write.
 */
#include "ent_curves.h"

#include <cmath>
#include <numbers>

#include "ent_common.h"
#include "ent_members.h"
#include "genurb3d.h"

using ent_detail::dxfCode;
using ent_detail::normalizedAngle;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

namespace {
// Serves as the ellipse's default end parameter and as the full-turn span in isFullTurn.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A point on a circle of the given plane (arbitrary-axis system of the normal).
AcGePoint3d pointOnCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double angle) {
  // y is the unit normal crossed with x, so x, y and the normal form a right-handed frame. Angle 0
  // lies along x and angles grow towards y.
  const AcGeVector3d x = normal.perpVector();
  const AcGeVector3d y = normal.normal().crossProduct(x);
  return center + x * (radius * std::cos(angle)) + y * (radius * std::sin(angle));
}
}  // namespace

// ---- AcDbCurve ---------------------------------------------------------------------------

ENT_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d&) const { return Acad::eNotApplicable; }
// The base curve has no points, so callers must check the status. Each derived curve in this file
// overrides both getters.
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d&) const { return Acad::eNotApplicable; }

// ---- AcDbLine ----------------------------------------------------------------------------

ENT_DEFINE_MEMBERS(AcDbLine, AcDbCurve)

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) {
  // Only the endpoints are set here; normal and thickness keep the values d_ is initialised with.
  d_.start = start;
  d_.end = end;
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) { return setChecked(this, d_.start, p); }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) { return setChecked(this, d_.end, p); }
Acad::ErrorStatus AcDbLine::setThickness(double t) { return setChecked(this, d_.thickness, t); }
// A zero or non-finite normal returns eInvalidInput and the previous normal stays.
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) { return ent_detail::setUnitVector(this, d_.normal, n); }

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const {
  point = d_.start;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const {
  point = d_.end;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbLine");
  // A zero thickness is left out of the output.
  if (d_.thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, d_.thickness);
  filer->writePoint3d(dxfCode(10), d_.start);
  filer->writePoint3d(dxfCode(11), d_.end);
  writeNormal(filer, d_.normal);
  // The individual write results are not checked; the filer's status after all writes reports any
  // failure.
  return filer->filerStatus();
}

// ---- AcDbCircle --------------------------------------------------------------------------

ENT_DEFINE_MEMBERS(AcDbCircle, AcDbCurve)

AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  d_.center = center;
  // The result is ignored: for a zero or non-finite normal, d_.normal keeps its initial value,
  // because a constructor cannot report the error.
  ent_detail::unitNormal(normal, d_.normal);
  // A radius that is zero, negative or NaN is ignored, and the initial radius is kept.
  if (radius > 0.0) d_.radius = radius;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& c) { return setChecked(this, d_.center, c); }

Acad::ErrorStatus AcDbCircle::setRadius(double r) {
  // Written as !(r > 0.0) so that NaN is refused too; isfinite also rejects infinity.
  if (!(r > 0.0) || !std::isfinite(r)) return Acad::eInvalidInput;
  return setChecked(this, d_.radius, r);
}

Acad::ErrorStatus AcDbCircle::setThickness(double t) { return setChecked(this, d_.thickness, t); }
Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) { return ent_detail::setUnitVector(this, d_.normal, n); }

Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const {
  // The start of a circle is taken at angle 0, that is, centre plus radius along the frame's x
  // axis.
  point = pointOnCircle(d_.center, d_.normal, d_.radius, 0.0);
  return Acad::eOk;
}

// A circle is closed, so its end point is its start point.
Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const { return getStartPoint(point); }

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbCircle");
  if (d_.thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, d_.thickness);
  filer->writePoint3d(dxfCode(10), d_.center);
  filer->writeDouble(dxfCode(40), d_.radius);
  writeNormal(filer, d_.normal);
  return filer->filerStatus();
}

// ---- AcDbArc -----------------------------------------------------------------------------

ENT_DEFINE_MEMBERS(AcDbArc, AcDbCurve)

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle) {}

AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle) {
  d_.center = center;
  ent_detail::unitNormal(normal, d_.normal);
  if (radius > 0.0) d_.radius = radius;
  // Both angles are brought into [0, 2π), so -π/2 is stored as 3π/2. The start may end up greater
  // than the end, as with an arc that crosses angle 0.
  d_.startAngle = normalizedAngle(startAngle);
  d_.endAngle = normalizedAngle(endAngle);
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& c) { return setChecked(this, d_.center, c); }

Acad::ErrorStatus AcDbArc::setRadius(double r) {
  if (!(r > 0.0) || !std::isfinite(r)) return Acad::eInvalidInput;
  return setChecked(this, d_.radius, r);
}

// There is no finite check here, so a non-finite angle is stored as 0 through normalizedAngle
// instead of being refused.
Acad::ErrorStatus AcDbArc::setStartAngle(double a) { return setChecked(this, d_.startAngle, normalizedAngle(a)); }
Acad::ErrorStatus AcDbArc::setEndAngle(double a) { return setChecked(this, d_.endAngle, normalizedAngle(a)); }
Acad::ErrorStatus AcDbArc::setThickness(double t) { return setChecked(this, d_.thickness, t); }
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) { return ent_detail::setUnitVector(this, d_.normal, n); }

Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const {
  point = pointOnCircle(d_.center, d_.normal, d_.radius, d_.startAngle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const {
  point = pointOnCircle(d_.center, d_.normal, d_.radius, d_.endAngle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // The format shares the circle's group layout and marker before the arc's own.
  writeMarker(filer, L"AcDbCircle");
  if (d_.thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, d_.thickness);
  filer->writePoint3d(dxfCode(10), d_.center);
  filer->writeDouble(dxfCode(40), d_.radius);
  writeNormal(filer, d_.normal);
  writeMarker(filer, L"AcDbArc");
  // Angles are kept in radians but written in degrees: π/2 is written as 90.
  filer->writeDouble(dxfCode(50), d_.startAngle * 180.0 / std::numbers::pi);
  filer->writeDouble(dxfCode(51), d_.endAngle * 180.0 / std::numbers::pi);
  return filer->filerStatus();
}

// ---- AcDbEllipse -------------------------------------------------------------------------

ENT_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve)

AcDbEllipse::Data::Data() : endParam(kTwoPi) {}

namespace {
// Parameter of the ellipse point seen at `angle` from the major axis.
double paramOfAngle(double angle, double ratio) { return std::atan2(std::sin(angle) / ratio, std::cos(angle)); }
double angleOfParam(double param, double ratio) { return std::atan2(ratio * std::sin(param), std::cos(param)); }
// A span within 1e-12 of 2π, or beyond it, counts as a full turn. For example, 0 to 2π qualifies,
// as does any start to start + 2π.
bool isFullTurn(double start, double end) { return std::fabs(end - start) >= kTwoPi - 1e-12; }
}  // namespace

AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle) {
  set(center, normal, majorAxis, radiusRatio, startAngle, endAngle);
}

// Every input is validated before the write check, so bad input returns eInvalidInput even on a
// read-only object. Nothing is assigned until all the checks pass.
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& majorAxis,
                                   double radiusRatio, double startAngle, double endAngle) {
  AcGeVector3d unit;
  // The ratio must lie in (0, 1], so the major axis is never the shorter one. The major axis must
  // also be perpendicular to the unit normal.
  if (!ent_detail::unitNormal(normal, unit) || majorAxis.isZeroLength() || !(radiusRatio > 0.0 && radiusRatio <= 1.0) ||
      !majorAxis.isPerpendicularTo(unit))
    return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.center = center;
  d_.normal = unit;
  d_.majorAxis = majorAxis;
  d_.radiusRatio = radiusRatio;
  // The full-turn test runs on the raw angles. Normalising first would turn 0 and 2π into 0 and 0,
  // an empty arc.
  if (isFullTurn(startAngle, endAngle)) {
    d_.startParam = 0.0;
    d_.endParam = kTwoPi;
  } else {
    // With ratio 0.5, angle π/4 gives param atan2(0.707 / 0.5, 0.707) ≈ 1.107 rad.
    d_.startParam = normalizedAngle(paramOfAngle(startAngle, radiusRatio));
    d_.endParam = normalizedAngle(paramOfAngle(endAngle, radiusRatio));
  }
  return Acad::eOk;
}

// The result is perpendicular to both the normal and the major axis, and its length is ratio ×
// |majorAxis|.
AcGeVector3d AcDbEllipse::minorAxis() const { return d_.normal.crossProduct(d_.majorAxis) * d_.radiusRatio; }

double AcDbEllipse::startAngle() const { return normalizedAngle(angleOfParam(d_.startParam, d_.radiusRatio)); }

double AcDbEllipse::endAngle() const {
  // For a closed ellipse, the end angle is reported one full turn past the start, so the span
  // comes out as 2π.
  if (isFullTurn(d_.startParam, d_.endParam)) return startAngle() + kTwoPi;
  const double a = normalizedAngle(angleOfParam(d_.endParam, d_.radiusRatio));
  // A positive end parameter whose angle maps back to 0 reports 2π instead of 0.
  return a == 0.0 && d_.endParam > 0.0 ? kTwoPi : a;
}

bool AcDbEllipse::isClosed() const { return isFullTurn(d_.startParam, d_.endParam); }

AcGePoint3d AcDbEllipse::pointAtParam(double param) const {
  // Param 0 is the tip of the major axis and π/2 the tip of the minor axis.
  return d_.center + d_.majorAxis * std::cos(param) + minorAxis() * std::sin(param);
}

Acad::ErrorStatus AcDbEllipse::getStartPoint(AcGePoint3d& point) const {
  point = pointAtParam(d_.startParam);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndPoint(AcGePoint3d& point) const {
  point = pointAtParam(d_.endParam);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbEllipse");
  filer->writePoint3d(dxfCode(10), d_.center);
  filer->writeVector3d(dxfCode(11), d_.majorAxis);
  // The normal is always written here, even when it is the Z axis, unlike writeNormal.
  filer->writeVector3d(dxfCode(210), d_.normal);
  filer->writeDouble(dxfCode(40), d_.radiusRatio);
  // Parameters go out in radians, with no conversion to degrees as the arc's angles get.
  filer->writeDouble(dxfCode(41), d_.startParam);
  filer->writeDouble(dxfCode(42), d_.endParam);
  return filer->filerStatus();
}

// ---- AcDbRay, AcDbXline ------------------------------------------------------------------

ENT_DEFINE_MEMBERS(AcDbRay, AcDbCurve)
ENT_DEFINE_MEMBERS(AcDbXline, AcDbCurve)

namespace {
// A void setter cannot report errors, so both an invalid direction and a failed write check are
// ignored silently.
void setDirection(AcDbObject* obj, AcGeVector3d& field, const AcGeVector3d& v) {
  AcGeVector3d unit;
  if (ent_detail::unitNormal(v, unit)) setChecked(obj, field, unit);
}

// The ray and the construction line share AcDbRay::Data, so a single writer serves both, differing
// only in the marker.
Acad::ErrorStatus writeRayFields(AcDbDxfFiler* filer, const ACHAR* marker, const AcDbRay::Data& d) {
  writeMarker(filer, marker);
  filer->writePoint3d(dxfCode(10), d.basePoint);
  filer->writeVector3d(dxfCode(11), d.unitDir);
  return filer->filerStatus();
}
}  // namespace

void AcDbRay::setBasePoint(const AcGePoint3d& p) { setChecked(this, d_.basePoint, p); }
void AcDbRay::setUnitDir(const AcGeVector3d& v) { setDirection(this, d_.unitDir, v); }
void AcDbXline::setBasePoint(const AcGePoint3d& p) { setChecked(this, d_.basePoint, p); }
void AcDbXline::setUnitDir(const AcGeVector3d& v) { setDirection(this, d_.unitDir, v); }

Acad::ErrorStatus AcDbRay::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  // If the base groups fail, the status is returned before any subclass group is written.
  return es != Acad::eOk ? es : writeRayFields(filer, L"AcDbRay", d_);
}

Acad::ErrorStatus AcDbXline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  return es != Acad::eOk ? es : writeRayFields(filer, L"AcDbXline", d_);
}
