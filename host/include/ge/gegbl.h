#pragma once
// Tolerances of the geometry library and the global, mutable context that holds them.

class AcGeTol {
 public:
  constexpr AcGeTol() = default;

  double equalPoint() const { return equalPoint_; }
  double equalVector() const { return equalVector_; }
  void setEqualPoint(double value) { equalPoint_ = value; }
  void setEqualVector(double value) { equalVector_ = value; }

 private:
  double equalPoint_ = 1e-10;
  double equalVector_ = 1e-12;
};

struct AcGeContext {
  // The tolerance every comparison uses by default. Mutable on purpose: callers tighten or
  // loosen it for a while and put it back.
  static AcGeTol gTol;
};

namespace AcGeCompare {
// True when |a - b| <= tol. Never overflows: the difference is taken on halves, so
// ±DBL_MAX components give "not equal" without an infinity, and NaN is never equal.
bool withinTol(double a, double b, double tol);

// True when the Euclidean distance between (ax, ay, az) and (bx, by, bz) is at most tol,
// with the same guarantees as withinTol.
bool withinDistance(double ax, double ay, double az, double bx, double by, double bz, double tol);
}  // namespace AcGeCompare
