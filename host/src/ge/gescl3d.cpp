/*
 * Per-axis scale factors compared with the point tolerance: isEqualTo checks each pair, and
 * isProportional checks y and z against x, so (2, 2, 2) passes and (2, 2, 3) fails.
 */
#include "gescl3d.h"

const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const {
  const double t = tol.equalPoint();
  return AcGeCompare::withinTol(sx, s.sx, t) && AcGeCompare::withinTol(sy, s.sy, t) &&
         AcGeCompare::withinTol(sz, s.sz, t);
}

bool AcGeScale3d::isProportional(const AcGeTol& tol) const {
  const double t = tol.equalPoint();
  return AcGeCompare::withinTol(sx, sy, t) && AcGeCompare::withinTol(sx, sz, t);
}

AcGeScale3d& AcGeScale3d::set(double x, double y, double z) {
  sx = x;
  sy = y;
  sz = z;
  return *this;
}
