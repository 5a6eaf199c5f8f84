/*
 * Keeps a spline either as fit data, meaning fit points, tolerance and end tangents with control
 * data derived from them, or as NURBS control data alone. setFitData stores the fit data and
 * rebuilds control points and knots through deriveControlDataFromFit; setNurbsData and
 * purgeFitData drop the fit data. isClosed, getStartPoint and getEndPoint read the fit points
 * while fit data exists and the control points otherwise. dxfOutFields writes flags, counts,
 * tolerances, knots, weights and control points, then the fit groups only while fit data exists.
 */
#include <cmath>

#include "ent_common.h"
#include "ent_curves.h"
#include "ent_members.h"
#include "genurb3d.h"

using ent_detail::dxfCode;
using ent_detail::writeMarker;

ENT_DEFINE_MEMBERS(AcDbSpline, AcDbCurve)

namespace {
// Degrees from 1 to 25 are accepted.
bool validDegree(int degree) { return degree >= 1 && degree <= 25; }
}  // namespace

// Both tangents are AcGeVector3d::kIdentity, the zero vector, which the fit code treats as no
// tangent.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : AcDbSpline(fitPoints, AcGeVector3d::kIdentity, AcGeVector3d::kIdentity, order, fitTolerance) {}

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, int order, double fitTolerance) {
  // Order is degree plus one, e.g. order 4 gives a cubic of degree 3; the setter's status is
  // dropped, so invalid fit input leaves d_ without the fit data.
  setFitData(fitPoints, order - 1, fitTolerance, startTangent, endTangent);
}

AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
                       const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPointTolerance,
                       double knotTolerance) {
  setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTolerance, knotTolerance);
}

bool AcDbSpline::isClosed() const {
  // Besides the stored flags, a spline counts as closed when at least 3 points have equal first
  // and last points.
  if (d_.closed || d_.periodic) return true;
  const AcGePoint3dArray& pts = d_.hasFitData ? d_.fitPoints : d_.controlPoints;
  return pts.length() >= 3 && pts.first().isEqualTo(pts.last());
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                         bool& tangentsExist, AcGeVector3d& startTangent,
                                         AcGeVector3d& endTangent) const {
  if (!d_.hasFitData) return Acad::eNotApplicable;
  fitPoints = d_.fitPoints;
  degree = d_.degree;
  fitTolerance = d_.fitTolerance;
  // Tangents are reported as present when either one has non-zero length.
  tangentsExist = !d_.startTangent.isZeroLength() || !d_.endTangent.isZeroLength();
  startTangent = d_.startTangent;
  endTangent = d_.endTangent;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                         const AcGeVector3d& startTangent, const AcGeVector3d& endTangent) {
  // At least 2 fit points are needed; the negated test refuses a negative or NaN tolerance.
  if (fitPoints.length() < 2 || !validDegree(degree) || !(fitTolerance >= 0.0)) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.hasFitData = true;
  d_.fitPoints = fitPoints;
  d_.degree = degree;
  d_.fitTolerance = fitTolerance;
  d_.startTangent = startTangent;
  d_.endTangent = endTangent;
  // The closed flag is recomputed from the points, replacing any earlier value.
  d_.closed = fitPoints.length() >= 3 && fitPoints.first().isEqualTo(fitPoints.last());
  // Control data is rebuilt on every call, so it always matches the current fit points.
  deriveControlDataFromFit();
  return Acad::eOk;
}

void AcDbSpline::deriveControlDataFromFit() {
  AcGeTol tol;
  // The fit tolerance serves as the point-equality tolerance of the interpolation.
  tol.setEqualPoint(d_.fitTolerance);
  // A tangent constrains the fit only when it has non-zero length.
  const AcGeNurbCurve3d curve(d_.fitPoints, d_.startTangent, d_.endTangent, !d_.startTangent.isZeroLength(),
                              !d_.endTangent.isZeroLength(), tol);
  d_.controlPoints = curve.controlPoints();
  d_.knots = curve.knots().getDoubleArray();
  // A fitted curve is stored as non-rational and non-periodic, so no weights are kept.
  d_.weights.removeAll();
  d_.rational = false;
  d_.periodic = false;
}

// The derived control data stays, so queries fall back to the control points afterwards.
Acad::ErrorStatus AcDbSpline::purgeFitData() {
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.hasFitData = false;
  d_.fitPoints.removeAll();
  d_.startTangent = d_.endTangent = AcGeVector3d::kIdentity;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                           AcGeDoubleArray& weights, double& controlPointTolerance,
                                           double& knotTolerance) const {
  degree = d_.degree;
  rational = d_.rational;
  // Closed is reported through isClosed, so a spline whose points meet reads as closed even with
  // the flag clear.
  closed = isClosed();
  periodic = d_.periodic;
  controlPoints = d_.controlPoints;
  knots = d_.knots;
  weights = d_.weights;
  controlPointTolerance = d_.controlPointTolerance;
  knotTolerance = d_.knotTolerance;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double controlPointTolerance,
                                           double knotTolerance) {
  // E.g. degree 3 with 4 control points needs exactly 8 knots, and a rational spline needs one
  // weight per control point.
  if (!validDegree(degree) || controlPoints.length() < degree + 1 ||
      knots.length() != controlPoints.length() + degree + 1 || (rational && weights.length() != controlPoints.length()))
    return Acad::eInvalidInput;
  // Knots must not decrease; repeated values are allowed.
  for (int i = 1; i < knots.length(); ++i)
    if (knots[i] < knots[i - 1]) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.degree = degree;
  d_.rational = rational;
  d_.closed = closed;
  d_.periodic = periodic;
  d_.controlPoints = controlPoints;
  d_.knots = knots;
  d_.weights = rational ? weights : AcGeDoubleArray();
  // Non-positive tolerances are replaced with 1e-10.
  d_.controlPointTolerance = controlPointTolerance > 0.0 ? controlPointTolerance : 1e-10;
  d_.knotTolerance = knotTolerance > 0.0 ? knotTolerance : 1e-10;
  // Explicit NURBS data discards any fit data, since the two could no longer agree.
  d_.hasFitData = false;
  d_.fitPoints.removeAll();
  d_.startTangent = d_.endTangent = AcGeVector3d::kIdentity;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartPoint(AcGePoint3d& point) const {
  const AcGePoint3dArray& pts = d_.hasFitData ? d_.fitPoints : d_.controlPoints;
  if (pts.isEmpty()) return Acad::eNotApplicable;
  point = pts.first();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndPoint(AcGePoint3d& point) const {
  const AcGePoint3dArray& pts = d_.hasFitData ? d_.fitPoints : d_.controlPoints;
  if (pts.isEmpty()) return Acad::eNotApplicable;
  // A periodic spline reports its first point as its end.
  point = d_.periodic ? pts.first() : pts.last();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbSpline");
  // A non-zero normal is written as group 210 and also sets the planar bit below.
  if (!d_.normal.isZeroLength()) filer->writeVector3d(dxfCode(210), d_.normal);
  // Flags: 1 closed, 2 periodic, 4 rational, 8 planar.
  Adesk::Int16 flags = 0;
  if (isClosed()) flags |= 1;
  if (d_.periodic) flags |= 2;
  if (d_.rational) flags |= 4;
  if (!d_.normal.isZeroLength()) flags |= 8;
  filer->writeInt16(dxfCode(70), flags);
  filer->writeInt16(dxfCode(71), static_cast<Adesk::Int16>(d_.degree));
  // The counts are narrowed to 16 bits for the format.
  filer->writeInt16(dxfCode(72), static_cast<Adesk::Int16>(d_.knots.length()));
  filer->writeInt16(dxfCode(73), static_cast<Adesk::Int16>(d_.controlPoints.length()));
  filer->writeInt16(dxfCode(74), static_cast<Adesk::Int16>(numFitPoints()));
  filer->writeDouble(dxfCode(42), d_.knotTolerance);
  filer->writeDouble(dxfCode(43), d_.controlPointTolerance);
  if (d_.hasFitData) filer->writeDouble(dxfCode(44), d_.fitTolerance);
  if (d_.hasFitData && !d_.startTangent.isZeroLength()) filer->writeVector3d(dxfCode(12), d_.startTangent);
  if (d_.hasFitData && !d_.endTangent.isZeroLength()) filer->writeVector3d(dxfCode(13), d_.endTangent);
  for (double k : d_.knots) filer->writeDouble(dxfCode(40), k);
  // Weights are cleared whenever the spline is made non-rational by these setters, so groups 41
  // then do not appear.
  for (double w : d_.weights) filer->writeDouble(dxfCode(41), w);
  for (const AcGePoint3d& p : d_.controlPoints) filer->writePoint3d(dxfCode(10), p);
  if (d_.hasFitData)
    for (const AcGePoint3d& p : d_.fitPoints) filer->writePoint3d(dxfCode(11), p);
  return filer->filerStatus();
}
