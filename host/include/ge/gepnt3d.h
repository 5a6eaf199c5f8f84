/*
 * A 3D point as a plain value with public x, y and z, all zero by default. It combines with
 * vectors by operators: point ± vector gives a point, and point − point gives a vector. == and !=
 * defer to isEqualTo with the global AcGeContext::gTol, so changing that tolerance changes every
 * comparison.
 */
#pragma once
// A 3D point.
#include "gepnt2d.h"
#include "gevec3d.h"

class AcGeMatrix3d;

class AcGePoint3d {
 public:
  constexpr AcGePoint3d() = default;
  constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGePoint3d kOrigin;

  // The distance is the length of the difference vector; for example, from (0,0,0) to (3,4,0) it
  // is 5.
  double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
  // True when the distance is at most tol.equalPoint(). Components of ±DBL_MAX are safe:
  // a marker point of DBL_MAX ×3 equals itself, DBL_MAX and -DBL_MAX differ.
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d asVector() const { return {x, y, z}; }
  AcGePoint2d convert2d() const { return {x, y}; }
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  AcGePoint3d& setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p);

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v);
  AcGePoint3d& operator-=(const AcGeVector3d& v);
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
  // Index 0 gives x, 1 gives y, and any other index gives z.
  double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }
  AcGePoint3d& set(double xx, double yy, double zz);

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
