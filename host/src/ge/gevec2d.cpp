/*
 * 2D vectors and points follow the same tolerance rules as the 3D types: lengths come from hypot,
 * and zero-length tests and vector equality use the vector tolerance. Point equality uses the
 * point tolerance, and both equality tests measure a distance with z set to 0. The 2D point origin
 * constant is defined here too.
 */
#include "gevec2d.h"

#include <cmath>
#include <numbers>

#include "gepnt2d.h"

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

double AcGeVector2d::length() const { return std::hypot(x, y); }

// atan2 gives (−π, π], and negative results are shifted by 2π so the angle lies in [0, 2π); (0,
// −1) gives −π/2, which is returned as 3π/2.
double AcGeVector2d::angle() const {
  double a = std::atan2(y, x);
  if (a < 0.0) a += 2.0 * std::numbers::pi;
  return a;
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  AcGeVector2d v = *this;
  return v.normalize(tol);
}

// A vector no longer than the vector tolerance is left as it is instead of being divided by a
// near-zero length.
AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
  if (isZeroLength(tol)) return *this;
  const double len = length();
  x /= len;
  y /= len;
  return *this;
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return AcGeCompare::withinDistance(x, y, 0.0, v.x, v.y, 0.0, tol.equalVector());
}

AcGeVector2d& AcGeVector2d::operator+=(const AcGeVector2d& v) { return set(x + v.x, y + v.y); }
AcGeVector2d& AcGeVector2d::operator-=(const AcGeVector2d& v) { return set(x - v.x, y - v.y); }
AcGeVector2d& AcGeVector2d::operator*=(double s) { return set(x * s, y * s); }

AcGeVector2d& AcGeVector2d::set(double xx, double yy) {
  x = xx;
  y = yy;
  return *this;
}

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return AcGeCompare::withinDistance(x, y, 0.0, p.x, p.y, 0.0, tol.equalPoint());
}

AcGePoint2d& AcGePoint2d::operator+=(const AcGeVector2d& v) { return set(x + v.x, y + v.y); }
AcGePoint2d& AcGePoint2d::operator-=(const AcGeVector2d& v) { return set(x - v.x, y - v.y); }

AcGePoint2d& AcGePoint2d::set(double xx, double yy) {
  x = xx;
  y = yy;
  return *this;
}
