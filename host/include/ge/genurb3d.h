#pragma once
// A NURBS curve in 3D, either defined by fit data (points it passes through, end tangents,
// fit tolerance) or by its control data (degree, knots, control points, weights).
#include "gearrays.h"
#include "geknotvector.h"

class AcGeNurbCurve3d {
 public:
  AcGeNurbCurve3d() = default;
  // A cubic through the fit points; a tangent is used only when its flag is set.
  AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent, const AcGeVector3d& endTangent,
                  bool startTangentDefined = true, bool endTangentDefined = true,
                  const AcGeTol& fitTolerance = AcGeContext::gTol);
  AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeTol& fitTolerance = AcGeContext::gTol);
  AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                  bool isPeriodic = false);
  AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                  const AcGeDoubleArray& weights, bool isPeriodic = false);

  int degree() const { return degree_; }
  bool isRational() const { return !weights_.isEmpty(); }
  bool isPeriodic() const { return periodic_; }
  // Closed when it ends where it starts.
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  bool hasFitData() const { return hasFitData_; }
  int numFitPoints() const { return fitPoints_.length(); }
  int numControlPoints() const { return controlPoints_.length(); }
  AcGePoint3d controlPointAt(int i) const { return controlPoints_[i]; }
  void getKnots(AcGeKnotVector& knots) const { knots = knots_; }
  const AcGeKnotVector& knots() const { return knots_; }
  const AcGePoint3dArray& controlPoints() const { return controlPoints_; }
  const AcGeDoubleArray& weights() const { return weights_; }

  // False when the curve has no fit data (the outputs are then left untouched).
  bool getFitData(AcGePoint3dArray& fitPoints, AcGeTol& fitTolerance, bool& tangentsExist, AcGeVector3d& startTangent,
                  AcGeVector3d& endTangent) const;
  bool getFitPointAt(int index, AcGePoint3d& point) const;
  bool setFitData(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent, const AcGeVector3d& endTangent,
                  const AcGeTol& fitTolerance = AcGeContext::gTol);

  // Makes the curve end where it starts: the first fit (or control) point is repeated at the
  // end, and the end tangent follows the start tangent so the join is smooth.
  AcGeNurbCurve3d& makeClosed();

  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;

 private:
  void buildControlDataFromFit();
  void setClampedUniformKnots();

  int degree_ = 3;
  bool periodic_ = false;
  bool hasFitData_ = false;
  bool closedByCall_ = false;
  AcGePoint3dArray fitPoints_;
  AcGeVector3d startTangent_;
  AcGeVector3d endTangent_;
  bool startTangentDefined_ = false;
  bool endTangentDefined_ = false;
  AcGeTol fitTolerance_;
  AcGeKnotVector knots_;
  AcGePoint3dArray controlPoints_;
  AcGeDoubleArray weights_;
};
