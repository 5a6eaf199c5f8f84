/*
 * Builds and combines 4×4 homogeneous transforms that act on column vectors: a point p maps to
 * M·p, with the translation in the last column. Each setTo… builder first resets to identity and
 * then fills only the entries it needs, and each static factory calls the matching builder on a
 * fresh matrix. Products, the inverse and the determinant work on all sixteen entries. The point
 * and vector operators at the end are how the other geometry types apply a matrix.
 */
#include "gemat3d.h"

#include <cmath>
#include <utility>

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

// Leaves the identity when the axis has zero length, so a null axis rotates nothing. The
// translation is taken from the matrix itself in a second step, which is why the 3×3 block must be
// filled first.
AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  setToIdentity();
  const AcGeVector3d u = axis.normal();
  if (u.isZeroLength()) return *this;
  // Rodrigues' formula.
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  entry[0][0] = t * u.x * u.x + c;
  entry[0][1] = t * u.x * u.y - s * u.z;
  entry[0][2] = t * u.x * u.z + s * u.y;
  entry[1][0] = t * u.x * u.y + s * u.z;
  entry[1][1] = t * u.y * u.y + c;
  entry[1][2] = t * u.y * u.z - s * u.x;
  entry[2][0] = t * u.x * u.z - s * u.y;
  entry[2][1] = t * u.y * u.z + s * u.x;
  entry[2][2] = t * u.z * u.z + c;
  // Keep the centre fixed: p' = R (p - c) + c.
  const AcGePoint3d moved = *this * center;
  entry[0][3] = center.x - moved.x;
  entry[1][3] = center.y - moved.y;
  entry[2][3] = center.z - moved.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double factor, const AcGePoint3d& center) {
  return setToScaling(AcGeScale3d(factor), center);
}

// Scales about center: entry[i][3] = c·(1 − f) gives x' = f·x + c·(1 − f), so center stays put;
// with factor 2 and center x 1, x' = 2x − 1 maps 1 to 1 and 0 to −1.
AcGeMatrix3d& AcGeMatrix3d::setToScaling(const AcGeScale3d& factors, const AcGePoint3d& center) {
  setToIdentity();
  for (unsigned i = 0; i < 3; ++i) {
    entry[i][i] = factors[i];
    entry[i][3] = center[i] * (1.0 - factors[i]);
  }
  return *this;
}

// Writes the axes as columns 0–2 and the origin as column 3, so the result maps local coordinates
// to world ones; the axes are used as given, neither normalised nor checked for orthogonality.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  setToIdentity();
  for (unsigned r = 0; r < 3; ++r) {
    entry[r][0] = xAxis[r];
    entry[r][1] = yAxis[r];
    entry[r][2] = zAxis[r];
    entry[r][3] = origin[r];
  }
  return *this;
}

// Reads back the same columns that setCoordSystem writes; for any other matrix the axes are simply
// its first three columns.
void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
  for (unsigned r = 0; r < 3; ++r) {
    xAxis[r] = entry[r][0];
    yAxis[r] = entry[r][1];
    zAxis[r] = entry[r][2];
    origin[r] = entry[r][3];
  }
}

// from maps from-frame coordinates to world, its inverse maps world back to from-frame
// coordinates, and to places them in the to frame; with world axes on both, from origin (1,0,0)
// and to origin at the world origin, the result translates by (−1,0,0).
AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                               const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                               const AcGeVector3d& toY, const AcGeVector3d& toZ) {
  AcGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  to.setCoordSystem(toOrigin, toX, toY, toZ);
  return *this = to * from.inverse();
}

// The frame axes come from z.perpVector() and z × x, so each normal has one fixed frame; for the
// world Z normal, x is (1,0,0), y is (0,1,0) and the result is the identity, as it is for a zero
// normal.
AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  const AcGeVector3d z = normal.normal();
  if (z.isZeroLength()) return setToIdentity();
  const AcGeVector3d x = z.perpVector();
  return setCoordSystem(AcGePoint3d::kOrigin, x, z.crossProduct(x).normal(), z);
}

// Builds the plane-to-world frame and inverts it in place, so both directions use the same x and y
// axes for a given normal.
AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  setToPlaneToWorld(normal);
  return invert();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }
AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(factor, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(const AcGeScale3d& factors, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(factors, center);
}
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                         const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toX, const AcGeVector3d& toY,
                                         const AcGeVector3d& toZ) {
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
}
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) { return AcGeMatrix3d().setToPlaneToWorld(normal); }
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return AcGeMatrix3d().setToWorldToPlane(normal); }

double AcGeMatrix3d::det() const {
  // Laplace expansion over 2×2 minors of the top and bottom row pairs.
  const auto& m = entry;
  const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  const double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
  const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
  const double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
  const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
  const double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
  const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
  const double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
  const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
  const double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
  const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
  const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Compares |det| directly with the point tolerance, so the test does not scale with the size of
// the entries.
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const { return std::fabs(det()) <= tol.equalPoint(); }

// Works on the augmented block [M | I]; once each column has been pivoted, normalised and cleared
// from the other rows, the right half holds M⁻¹. Returns false and leaves result untouched when a
// pivot's magnitude is not above tol; because the test is written as a negation, NaN pivots fail
// it too.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
  // Gauss-Jordan elimination with partial pivoting.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = entry[r][c];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (!(std::fabs(a[pivot][col]) > tol)) return false;
    // Swaps whole 8-entry rows so the identity half follows the same permutation.
    if (pivot != col) std::swap(a[pivot], a[col]);
    const double p = a[col][col];
    for (double& v : a[col]) v /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      // A row that is already zero in this column would not change, so it is skipped.
      if (f == 0.0) continue;
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) result.entry[r][c] = a[r][c + 4];
  return true;
}

// The status of the checked inverse is dropped here: when it fails, result is returned as it was
// default-constructed.
AcGeMatrix3d AcGeMatrix3d::inverse() const {
  AcGeMatrix3d result;
  inverse(result);
  return result;
}

AcGeMatrix3d& AcGeMatrix3d::invert() { return *this = inverse(); }

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.entry[r][c] = entry[c][r];
  return t;
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt() { return *this = transpose(); }

// Compares every entry, translation column included, against the vector tolerance.
bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!AcGeCompare::withinTol(entry[r][c], m.entry[r][c], tol.equalVector())) return false;
  return true;
}

// Row-by-column product, so (A·B)·p applies B first and A second.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d p;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += entry[r][k] * m.entry[k][c];
      p.entry[r][c] = sum;
    }
  return p;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& m) { return *this = *this * m; }
// Since points are column vectors, preMultBy(left) applies left after the current transform, and
// postMultBy(right) applies right before it.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }

// Applies the full matrix to (x, y, z, 1) and divides by the resulting w only when w is neither 1
// nor 0; when w is 0 the coordinates come back undivided.
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  AcGePoint3d out;
  for (unsigned r = 0; r < 3; ++r)
    out[r] = m.entry[r][0] * p.x + m.entry[r][1] * p.y + m.entry[r][2] * p.z + m.entry[r][3];
  const double w = m.entry[3][0] * p.x + m.entry[3][1] * p.y + m.entry[3][2] * p.z + m.entry[3][3];
  if (w != 1.0 && w != 0.0) out = AcGePoint3d(out.x / w, out.y / w, out.z / w);
  return out;
}

// Vectors are directions: only the 3×3 block is used, so the translation and the bottom row have
// no effect.
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  AcGeVector3d out;
  for (unsigned r = 0; r < 3; ++r) out[r] = m.entry[r][0] * v.x + m.entry[r][1] * v.y + m.entry[r][2] * v.z;
  return out;
}
