// Splines: fit data and control data, and closing them through the geometry library.
#include <gtest/gtest.h>

#include "dbents.h"
#include "entaccess.h"
#include "genurb3d.h"

namespace {

// Builds a point array from a brace list so each test can state its points inline.
AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
  AcGePoint3dArray out;
  for (const AcGePoint3d& p : list) out.append(p);
  return out;
}

// Passes 4 in the order position together with a start tangent and a zero end tangent. The fit
// data reads back with degree 3 and the tangent flag set. The derived control data must satisfy
// knots = control points + degree + 1.
TEST(Spline, FitDataRoundTripsAndDerivesControlData) {
  AcDbSpline spline(points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}), AcGeVector3d(1, 0, 0),
                    AcGeVector3d::kIdentity, 4, 0.01);
  ASSERT_TRUE(spline.hasFitData());
  AcGePoint3dArray fit;
  int degree = 0;
  double tol = 0;
  bool tangents = false;
  AcGeVector3d start, end;
  ASSERT_EQ(spline.getFitData(fit, degree, tol, tangents, start, end), Acad::eOk);
  EXPECT_EQ(fit.length(), 4);
  EXPECT_EQ(degree, 3);
  EXPECT_EQ(tol, 0.01);
  EXPECT_TRUE(tangents);
  EXPECT_EQ(start, AcGeVector3d(1, 0, 0));
  EXPECT_TRUE(end.isZeroLength());
  EXPECT_FALSE(spline.isClosed());
  EXPECT_EQ(entData(spline).knots.length(), spline.numControlPoints() + spline.degree() + 1);
}

// Shows a spline being closed through its fit data, since closedness is read back from the
// rewritten data and not set by a flag.
TEST(Spline, ClosingThroughTheGeometryLibrary) {
  // Read the fit data, close a curve made from it, write the closed data back.
  AcDbSpline spline(points({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
  AcGePoint3dArray fit;
  int degree = 0;
  double tol = 0;
  bool tangents = false;
  AcGeVector3d start, end;
  ASSERT_EQ(spline.getFitData(fit, degree, tol, tangents, start, end), Acad::eOk);
  // The start and end tangents read from the spline are passed to the geometry curve.
  AcGeNurbCurve3d curve(fit, start, end, false, false);
  curve.makeClosed();
  AcGeTol curveTol;
  ASSERT_TRUE(curve.getFitData(fit, curveTol, tangents, start, end));
  // Writes the closed fit points back with the spline's own degree and tolerance.
  ASSERT_EQ(spline.setFitData(fit, degree, tol, start, end), Acad::eOk);
  EXPECT_TRUE(spline.isClosed());
}

// Four control points of degree 3 need 4 + 3 + 1 = 8 knots. With 7 knots the call is refused and
// the spline stays open. Asking for periodic with these knots is also refused. Marking the spline
// closed is then accepted and reads back with the same points and knots, not rational and not
// periodic.
TEST(Spline, NurbsDataChecksItsShape) {
  const AcGePoint3dArray ctrl = points({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
  AcGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  AcDbSpline spline(3, false, false, false, ctrl, knots, AcGeDoubleArray());
  EXPECT_FALSE(spline.hasFitData());
  EXPECT_FALSE(spline.isClosed());

  AcGeDoubleArray shortKnots = knots;
  shortKnots.removeLast();
  EXPECT_NE(spline.setNurbsData(3, false, true, false, ctrl, shortKnots, AcGeDoubleArray()),
            Acad::eOk);
  EXPECT_FALSE(spline.isClosed());  // refused: nothing changed
  EXPECT_NE(spline.setNurbsData(3, true, true, false, ctrl, knots, AcGeDoubleArray()), Acad::eOk);

  ASSERT_EQ(spline.setNurbsData(3, false, true, false, ctrl, knots, AcGeDoubleArray()), Acad::eOk);
  int degree = 0;
  bool rational = true, closed = false, periodic = true;
  AcGePoint3dArray outCtrl;
  AcGeDoubleArray outKnots, weights;
  double ctrlTol = 0, knotTol = 0;
  ASSERT_EQ(spline.getNurbsData(degree, rational, closed, periodic, outCtrl, outKnots, weights,
                                ctrlTol, knotTol),
            Acad::eOk);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(outCtrl, ctrl);
  EXPECT_EQ(outKnots, knots);
}

// A default spline has no fit data, so getFitData reports eNotApplicable instead of returning
// empty arrays.
TEST(Spline, NoFitDataIsNotApplicable) {
  AcDbSpline spline;
  AcGePoint3dArray fit;
  int degree = 0;
  double tol = 0;
  bool tangents = false;
  AcGeVector3d start, end;
  EXPECT_EQ(spline.getFitData(fit, degree, tol, tangents, start, end), Acad::eNotApplicable);
}

}  // namespace
