#pragma once
// Scale factors along the three axes (block references).
#include "gegbl.h"

class AcGeScale3d {
 public:
  constexpr AcGeScale3d() = default;
  constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  static const AcGeScale3d kIdentity;

  // Factor by factor, |a - b| <= tol.equalPoint(); safe with ±DBL_MAX factors, so a scale
  // of three -DBL_MAX equals itself and nothing else.
  bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
  AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
  bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }
  double operator[](unsigned i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
  AcGeScale3d& set(double x, double y, double z);

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};
