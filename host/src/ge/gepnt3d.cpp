/*
 * isEqualTo accepts two points whose Euclidean distance is within the point tolerance, and
 * transformBy and setToProduct go through the matrix operator, so its homogeneous division
 * applies.
 */
#include "gepnt3d.h"

#include "gemat3d.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return AcGeCompare::withinDistance(x, y, z, p.x, p.y, p.z, tol.equalPoint());
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p) { return *this = m * p; }

AcGePoint3d& AcGePoint3d::operator+=(const AcGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
AcGePoint3d& AcGePoint3d::operator-=(const AcGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }

AcGePoint3d& AcGePoint3d::set(double xx, double yy, double zz) {
  x = xx;
  y = yy;
  z = zz;
  return *this;
}
