/*
 * 3D vector arithmetic and direction tests. The parallel, codirectional and perpendicular tests
 * normalise both vectors first and return false when either is within the vector tolerance of
 * zero, so a null vector is neither parallel nor perpendicular to anything. Rotation builds a
 * matrix through AcGeMatrix3d and applies it with the vector operator, which ignores translation.
 */
#include "gevec3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gemat3d.h"

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

double AcGeVector3d::length() const { return std::hypot(x, y, z); }

AcGeVector3d AcGeVector3d::crossProduct(const AcGeVector3d& v) const {
  return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // atan2 of |a×b| and a·b stays accurate near 0 and π, where acos does not.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

// Returns 2π − a when a × v points against reference: X to Y with reference −Z gives 3π/2 instead
// of π/2. A result that rounds to 2π is folded to 0 so the range stays [0, 2π).
double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  double a = angleTo(v);
  if (crossProduct(v).dotProduct(reference) < 0.0) a = 2.0 * std::numbers::pi - a;
  if (a >= 2.0 * std::numbers::pi) a = 0.0;
  return a;
}

// The result has unit length and is perpendicular to the vector: (0,0,1) gives Y × Z = (1,0,0),
// (1,0,0) gives Z × X = (0,1,0), and a zero vector gives a zero vector.
AcGeVector3d AcGeVector3d::perpVector() const {
  // The arbitrary-axis rule: near the Z axis use Y as the helper, otherwise Z.
  const double limit = 1.0 / 64.0;
  const AcGeVector3d n = normal();
  const AcGeVector3d helper = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis : kZAxis;
  return helper.crossProduct(n).normal();
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d v = *this;
  return v.normalize(tol);
}

// A vector within the vector tolerance of zero stays unchanged, which is why callers such as
// setToRotation test the result with isZeroLength.
AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  if (isZeroLength(tol)) return *this;
  return *this /= length();
}

AcGeVector3d& AcGeVector3d::negate() { return set(-x, -y, -z); }

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis));
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

// With unit vectors the cross-product length is the sine of the angle between them, so the
// tolerance bounds that sine; opposite vectors count as parallel.
bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal().crossProduct(v.normal()).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal().isEqualTo(v.normal(), tol);
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return AcGeCompare::withinDistance(x, y, z, v.x, v.y, v.z, tol.equalVector());
}

AcGeVector3d& AcGeVector3d::operator+=(const AcGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
AcGeVector3d& AcGeVector3d::operator-=(const AcGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
AcGeVector3d& AcGeVector3d::operator*=(double s) { return set(x * s, y * s, z * s); }
AcGeVector3d& AcGeVector3d::operator/=(double s) { return set(x / s, y / s, z / s); }

AcGeVector3d& AcGeVector3d::set(double xx, double yy, double zz) {
  x = xx;
  y = yy;
  z = zz;
  return *this;
}
