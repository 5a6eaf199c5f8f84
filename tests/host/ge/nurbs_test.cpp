/*
 * Exercises the NURBS curve built from fit points and built from control data. Fit data given to
 * the constructor comes back from getFitData, makeClosed appends the start point only once, and a
 * test switch makes getFitData fail once the curve is closed. The fixture turns that switch off in
 * TearDown so it cannot carry into later tests. Each curve also keeps its knot count equal to
 * control points + degree + 1.
 */
#include <gtest/gtest.h>

#include "genurb3d.h"
#include "getesthooks.h"

namespace {

// Four zigzag points whose ends differ, so any curve built from them starts out open.
AcGePoint3dArray openFitPoints() {
  AcGePoint3dArray pts;
  pts.append({0, 0, 0});
  pts.append({1, 1, 0});
  pts.append({2, 0, 0});
  pts.append({3, 1, 0});
  return pts;
}

class NurbCurve : public ::testing::Test {
 protected:
  void TearDown() override { vtxge::setFailFitDataAfterClose(false); }
};

TEST_F(NurbCurve, FitDataRoundTrips) {
  AcGeTol fitTol;
  fitTol.setEqualPoint(0.01);
  // The end tangent is passed as kIdentity, the zero vector, and getFitData returns it still of
  // zero length.
  const AcGeNurbCurve3d curve(openFitPoints(), AcGeVector3d(1, 0, 0), AcGeVector3d::kIdentity, true,
                              false, fitTol);
  EXPECT_EQ(curve.degree(), 3);
  EXPECT_FALSE(curve.isClosed());
  // Clamped NURBS knot rule: knots = control points + degree + 1.
  EXPECT_EQ(curve.knots().length(), curve.numControlPoints() + curve.degree() + 1);

  AcGePoint3dArray pts;
  AcGeTol tol;
  bool tangents = false;
  AcGeVector3d start, end;
  ASSERT_TRUE(curve.getFitData(pts, tol, tangents, start, end));
  EXPECT_EQ(pts, openFitPoints());
  EXPECT_EQ(tol.equalPoint(), 0.01);
  EXPECT_TRUE(tangents);
  EXPECT_EQ(start, AcGeVector3d(1, 0, 0));
  EXPECT_TRUE(end.isZeroLength());
}

TEST_F(NurbCurve, MakeClosedRepeatsTheStart) {
  AcGeNurbCurve3d curve(openFitPoints(), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
  curve.makeClosed();
  EXPECT_TRUE(curve.isClosed());
  AcGePoint3dArray pts;
  AcGeTol tol;
  bool tangents = false;
  AcGeVector3d start, end;
  ASSERT_TRUE(curve.getFitData(pts, tol, tangents, start, end));
  // Five points: the four fit points plus a copy of the first one.
  ASSERT_EQ(pts.length(), 5);
  EXPECT_EQ(pts.last(), pts.first());
  EXPECT_EQ(end, start);
  EXPECT_EQ(curve.knots().length(), curve.numControlPoints() + curve.degree() + 1);

  curve.makeClosed();  // already closed: nothing more is appended
  ASSERT_TRUE(curve.getFitData(pts, tol, tangents, start, end));
  EXPECT_EQ(pts.length(), 5);
}

TEST_F(NurbCurve, TestSwitchMakesFitDataFailOnlyAfterClosing) {
  vtxge::setFailFitDataAfterClose(true);
  AcGeNurbCurve3d curve(openFitPoints());
  AcGePoint3dArray pts;
  AcGeTol tol;
  // tangents starts as true, so reading false afterwards shows that getFitData wrote it for a
  // curve made from points alone.
  bool tangents = true;
  AcGeVector3d start, end;
  EXPECT_TRUE(curve.getFitData(pts, tol, tangents, start, end));
  EXPECT_FALSE(tangents);
  curve.makeClosed();
  pts.removeAll();
  // pts was emptied before this call, so the empty check shows that the failing call appended
  // nothing.
  EXPECT_FALSE(curve.getFitData(pts, tol, tangents, start, end));
  EXPECT_TRUE(pts.isEmpty());
}

TEST_F(NurbCurve, ControlDataCurveHasNoFitData) {
  AcGeKnotVector knots;
  // Degree 1 with three control points needs 3 + 1 + 1 = 5 knots.
  for (double k : {0.0, 0.0, 1.0, 2.0, 2.0}) knots.append(k);
  AcGePoint3dArray ctrl = openFitPoints();
  ctrl.removeLast();
  AcGeNurbCurve3d curve(1, knots, ctrl);
  AcGePoint3dArray pts;
  AcGeTol tol;
  bool tangents = false;
  AcGeVector3d start, end;
  EXPECT_FALSE(curve.getFitData(pts, tol, tangents, start, end));
  EXPECT_FALSE(curve.isClosed());
  curve.makeClosed();
  EXPECT_TRUE(curve.isClosed());
  EXPECT_EQ(curve.knots().length(), curve.numControlPoints() + curve.degree() + 1);
}

TEST(KnotVector, DistinctIntervals) {
  const double k[] = {0, 0, 0, 1, 2, 2, 2};
  const AcGeKnotVector v(7, k);
  // The seven knots hold the distinct values 0, 1 and 2, which bound two spans: [0,1] and [1,2].
  EXPECT_EQ(v.numIntervals(), 2);
  EXPECT_EQ(v.startParam(), 0);
  EXPECT_EQ(v.endParam(), 2);
}

}  // namespace
