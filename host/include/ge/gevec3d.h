/*
 * A 3D vector as a plain value with public x, y and z, zero by default, used for directions and
 * offsets alongside AcGePoint3d. The plain arithmetic operators are inline and return new vectors,
 * and the members that return AcGeVector3d& allow calls to be chained. Tests such as isZeroLength,
 * isParallelTo and isEqualTo, and through isEqualTo also == and !=, take a tolerance that defaults
 * to the global AcGeContext::gTol.
 */
#pragma once
// A 3D vector.
#include "gegbl.h"

// Only declared, because gemat3d.h includes this header and transformBy needs just a reference.
class AcGeMatrix3d;

class AcGeVector3d {
 public:
  constexpr AcGeVector3d() = default;
  constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGeVector3d kIdentity;  // the zero vector, not an axis
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  double length() const;
  // Skips the square root; for (1,2,2) it gives 9, where length() gives 3.
  double lengthSqrd() const { return x * x + y * y + z * z; }
  // For example, (1,0,0)·(0,1,0) = 0 and (1,2,3)·(4,5,6) = 4 + 10 + 18 = 32.
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const;
  // Angle between the two vectors, in [0, π].
  double angleTo(const AcGeVector3d& v) const;
  // Angle from this vector to v measured counter-clockwise about reference, in [0, 2π).
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;
  // A unit vector perpendicular to this one (the arbitrary-axis choice).
  AcGeVector3d perpVector() const;
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  AcGeVector3d& negate();
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);

  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  // Within tol.equalVector() of v.
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v);
  AcGeVector3d& operator-=(const AcGeVector3d& v);
  AcGeVector3d& operator*=(double s);
  AcGeVector3d& operator/=(double s);
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
  // Index 0 gives x, 1 gives y, and any other index gives z.
  double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }
  AcGeVector3d& set(double xx, double yy, double zz);

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Lets the scalar stand on the left, so 2 * (1,2,3) gives (2,4,6), the same as v * 2.
inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
