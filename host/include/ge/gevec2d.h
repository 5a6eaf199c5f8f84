/*
 * A 2D vector as a plain value with public x and y, zero by default. The arithmetic operators
 * return new vectors, while the compound operators and set change this one. == and != go through
 * isEqualTo with the global tolerance AcGeContext::gTol.
 */
#pragma once
// A 2D vector.
#include "gegbl.h"

class AcGeVector2d {
 public:
  constexpr AcGeVector2d() = default;
  constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGeVector2d kIdentity;  // the zero vector
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;

  double length() const;
  // Skips the square root; for (3,4) it gives 25, where length() gives 5.
  double lengthSqrd() const { return x * x + y * y; }
  double angle() const;  // from the X axis, in [0, 2π)
  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-() const { return {-x, -y}; }
  AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
  AcGeVector2d& operator+=(const AcGeVector2d& v);
  AcGeVector2d& operator-=(const AcGeVector2d& v);
  AcGeVector2d& operator*=(double s);
  bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
  // Index 0 gives x and any other index gives y.
  double operator[](unsigned i) const { return i == 0 ? x : y; }
  double& operator[](unsigned i) { return i == 0 ? x : y; }
  AcGeVector2d& set(double xx, double yy);

  double x = 0.0;
  double y = 0.0;
};

// Lets the scalar stand on the left, so 2 * (1,3) gives (2,6), the same as v * 2.
inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }
