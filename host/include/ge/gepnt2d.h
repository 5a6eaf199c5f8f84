/*
 * A 2D point as a plain value with public x and y, both zero by default. Arithmetic operators
 * return new values, and == and != go through isEqualTo with the shared tolerance
 * AcGeContext::gTol, so changing that global changes every comparison.
 */
#pragma once
// A 2D point.
#include "gevec2d.h"

class AcGePoint2d {
 public:
  constexpr AcGePoint2d() = default;
  constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGePoint2d kOrigin;

  double distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector2d asVector() const { return {x, y}; }

  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  AcGePoint2d& operator+=(const AcGeVector2d& v);
  AcGePoint2d& operator-=(const AcGeVector2d& v);
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
  // Index 0 gives x and any other index gives y, so no index falls out of range.
  double operator[](unsigned i) const { return i == 0 ? x : y; }
  double& operator[](unsigned i) { return i == 0 ? x : y; }
  AcGePoint2d& set(double xx, double yy);

  double x = 0.0;
  double y = 0.0;
};
