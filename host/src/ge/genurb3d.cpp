/*
 * Keeps a NURBS curve built either from fit points with optional end tangents or from degree,
 * knots, control points and optional weights. A fit-point curve derives its control data at once:
 * the fit points become the control points, the degree follows their count and the knots are
 * rebuilt clamped and uniform. The same rebuild runs again after makeClosed or setFitData. Start,
 * end and closedness come from the fit points when the curve has them, otherwise from the control
 * points. A file-level switch set through setFailFitDataAfterClose makes getFitData fail for
 * curves closed by makeClosed.
 */
#include "genurb3d.h"

#include <algorithm>

#include "getesthooks.h"

namespace {
bool g_failFitDataAfterClose = false;
}  // namespace

namespace vtxge {
void setFailFitDataAfterClose(bool fail) { g_failFitDataAfterClose = fail; }
bool failFitDataAfterClose() { return g_failFitDataAfterClose; }
}  // namespace vtxge

// A tangent that is not marked defined is stored as a zero vector, so getFitData hands back zero
// for it.
AcGeNurbCurve3d::AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                                 const AcGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 const AcGeTol& fitTolerance)
    : hasFitData_(true),
      fitPoints_(fitPoints),
      startTangent_(startTangentDefined ? startTangent : AcGeVector3d::kIdentity),
      endTangent_(endTangentDefined ? endTangent : AcGeVector3d::kIdentity),
      startTangentDefined_(startTangentDefined),
      endTangentDefined_(endTangentDefined),
      fitTolerance_(fitTolerance) {
  buildControlDataFromFit();
}

AcGeNurbCurve3d::AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeTol& fitTolerance)
    : AcGeNurbCurve3d(fitPoints, AcGeVector3d::kIdentity, AcGeVector3d::kIdentity, false, false, fitTolerance) {}

AcGeNurbCurve3d::AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                                 bool isPeriodic)
    : degree_(degree), periodic_(isPeriodic), knots_(knots), controlPoints_(controlPoints) {}

AcGeNurbCurve3d::AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                                 const AcGeDoubleArray& weights, bool isPeriodic)
    : degree_(degree), periodic_(isPeriodic), knots_(knots), controlPoints_(controlPoints), weights_(weights) {}

void AcGeNurbCurve3d::buildControlDataFromFit() {
  // The stand-in does not solve the interpolation: the fit points serve as control points on
  // a clamped uniform knot vector, which keeps the end points and the point count consistent.
  controlPoints_ = fitPoints_;
  // The degree is one less than the point count, held to 1–3: 2 points give degree 1, 3 points
  // degree 2, and 4 or more degree 3.
  degree_ = std::clamp(controlPoints_.length() - 1, 1, 3);
  setClampedUniformKnots();
}

// For n control points and degree p, the knots are p+1 zeros, then the interior values 1 … n−p−1,
// then p+1 copies of n−p, n+p+1 knots in all; n = 5 and p = 3 give 0,0,0,0,1,2,2,2,2. With n ≤ p
// the knot vector stays empty.
void AcGeNurbCurve3d::setClampedUniformKnots() {
  const int n = controlPoints_.length();
  knots_.removeAll();
  if (n <= degree_) return;
  for (int i = 0; i <= degree_; ++i) knots_.append(0.0);
  for (int i = 1; i < n - degree_; ++i) knots_.append(static_cast<double>(i));
  for (int i = 0; i <= degree_; ++i) knots_.append(static_cast<double>(n - degree_));
}

// Needs at least three points, so a two-point curve whose ends coincide still counts as open.
bool AcGeNurbCurve3d::isClosed(const AcGeTol& tol) const {
  if (periodic_) return true;
  const AcGePoint3dArray& pts = hasFitData_ ? fitPoints_ : controlPoints_;
  if (pts.length() < 3) return false;
  return pts.first().isEqualTo(pts.last(), tol);
}

bool AcGeNurbCurve3d::getFitData(AcGePoint3dArray& fitPoints, AcGeTol& fitTolerance, bool& tangentsExist,
                                 AcGeVector3d& startTangent, AcGeVector3d& endTangent) const {
  if (!hasFitData_) return false;
  // Refuses only while the file-level switch is on and this curve was closed through makeClosed.
  if (closedByCall_ && vtxge::failFitDataAfterClose()) return false;
  fitPoints = fitPoints_;
  fitTolerance = fitTolerance_;
  tangentsExist = startTangentDefined_ || endTangentDefined_;
  startTangent = startTangent_;
  endTangent = endTangent_;
  return true;
}

bool AcGeNurbCurve3d::getFitPointAt(int index, AcGePoint3d& point) const {
  if (!hasFitData_ || index < 0 || index >= fitPoints_.length()) return false;
  point = fitPoints_[index];
  return true;
}

bool AcGeNurbCurve3d::setFitData(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                                 const AcGeVector3d& endTangent, const AcGeTol& fitTolerance) {
  // Fewer than two fit points leave the curve unchanged. Otherwise a zero tangent counts as
  // undefined, and the whole object, control data included, is rebuilt from the new fit points.
  if (fitPoints.length() < 2) return false;
  *this = AcGeNurbCurve3d(fitPoints, startTangent, endTangent, !startTangent.isZeroLength(), !endTangent.isZeroLength(),
                          fitTolerance);
  return true;
}

// Closes the curve by appending a copy of its first point. The fit path also copies a defined
// start tangent to the end. The control path duplicates the first weight and replaces the knots
// with clamped uniform ones, so any knot vector passed in is dropped. Already closed curves and
// curves with fewer than two points come back unchanged.
AcGeNurbCurve3d& AcGeNurbCurve3d::makeClosed() {
  if (isClosed()) return *this;
  AcGePoint3dArray& pts = hasFitData_ ? fitPoints_ : controlPoints_;
  if (pts.length() < 2) return *this;
  if (hasFitData_) {
    fitPoints_.append(fitPoints_.first());
    if (startTangentDefined_) {
      endTangent_ = startTangent_;
      endTangentDefined_ = true;
    }
    buildControlDataFromFit();
  } else {
    controlPoints_.append(controlPoints_.first());
    if (!weights_.isEmpty()) weights_.append(weights_.first());
    setClampedUniformKnots();
  }
  closedByCall_ = true;
  return *this;
}

AcGePoint3d AcGeNurbCurve3d::startPoint() const {
  const AcGePoint3dArray& pts = hasFitData_ ? fitPoints_ : controlPoints_;
  return pts.isEmpty() ? AcGePoint3d::kOrigin : pts.first();
}

AcGePoint3d AcGeNurbCurve3d::endPoint() const {
  // A periodic curve ends where it starts; an empty point list gives the origin here and in
  // startPoint.
  if (periodic_) return startPoint();
  const AcGePoint3dArray& pts = hasFitData_ ? fitPoints_ : controlPoints_;
  return pts.isEmpty() ? AcGePoint3d::kOrigin : pts.last();
}
