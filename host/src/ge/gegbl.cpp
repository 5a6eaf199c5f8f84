#include "gegbl.h"

#include <cmath>

AcGeTol AcGeContext::gTol;

namespace AcGeCompare {

namespace {
// Half of a - b: finite for every finite a and b, where a - b itself may overflow.
double halfDifference(double a, double b) { return a * 0.5 - b * 0.5; }
}  // namespace

bool withinTol(double a, double b, double tol) {
  if (a == b) return true;                              // also covers equal infinities and the ±DBL_MAX markers
  return std::fabs(halfDifference(a, b)) <= tol * 0.5;  // false for NaN
}

bool withinDistance(double ax, double ay, double az, double bx, double by, double bz, double tol) {
  const double hx = halfDifference(ax, bx);
  const double hy = halfDifference(ay, by);
  const double hz = halfDifference(az, bz);
  const double halfTol = tol * 0.5;
  // Each component bounds the distance from below: rule out far points (and NaN) before
  // squaring anything, so no intermediate can overflow.
  if (!(std::fabs(hx) <= halfTol && std::fabs(hy) <= halfTol && std::fabs(hz) <= halfTol))
    return ax == bx && ay == by && az == bz;
  return std::hypot(hx, hy, hz) <= halfTol;
}

}  // namespace AcGeCompare
