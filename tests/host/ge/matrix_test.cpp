/*
 * Checks the 3D matrix type on points and vectors. It covers basic transforms, inverses, the order
 * of multiplication, coordinate-system setup, the plane-to-world rule and vector angles. Matrices
 * come from the static factories and are compared in two ways. Points go through expectNear, which
 * allows 1e-9 on each coordinate. Whole matrices go through isEqualTo, or through equality when
 * the result should be exact.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "gemat3d.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Each coordinate is checked on its own against an absolute 1e-9, so a rotation by kPi passes even
// though its cosine and sine are not exactly 0 and -1.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST(Matrix, BasicTransformsOfAPoint) {
  struct Case {
    const char* name;
    AcGeMatrix3d m;
    AcGePoint3d in, out;
  };
  // In the two cases off the origin, the fixed point stays put. Rotating (2,1,0) by π about
  // (1,1,0) turns the offset (1,0) into (-1,0), giving (0,1,0). Scaling (2,2,2) by 2 about (1,1,1)
  // gives 1 + 2·1 = 3 on each axis.
  const Case cases[] = {
      // clang-format off
      {"identity", AcGeMatrix3d::kIdentity, {1, 2, 3}, {1, 2, 3}},
      {"translation", AcGeMatrix3d::translation({10, -1, 2}), {1, 2, 3}, {11, 1, 5}},
      {"rotation about Z", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis), {1, 0, 0}, {0, 1, 0}},
      // clang-format on
      {"rotation about a centre",
       AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis, {1, 1, 0}),
       // clang-format off
       {2, 1, 0}, {0, 1, 0}},
      {"rotation about X", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis), {0, 1, 0}, {0, 0, 1}},
      {"uniform scaling", AcGeMatrix3d::scaling(2.0, {1, 1, 1}), {2, 2, 2}, {3, 3, 3}},
      {"scale factors", AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 3)), {1, 1, 1}, {1, 2, 3}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(c.m * c.in, c.out);
  }
}

TEST(Matrix, VectorsIgnoreTranslation) {
  const AcGeMatrix3d m = AcGeMatrix3d::translation({5, 5, 5});
  // A vector carries no position, so the translation part of the matrix leaves it unchanged.
  EXPECT_EQ(m * AcGeVector3d(1, 2, 3), AcGeVector3d(1, 2, 3));
}

TEST(Matrix, InverseRoundTrips) {
  // Since the right factor is applied first, a point is scaled, then rotated about (1,2,3), then
  // moved by (3,-4,5).
  const AcGeMatrix3d m = AcGeMatrix3d::translation({3, -4, 5}) *
                         AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3)) *
                         AcGeMatrix3d::scaling(AcGeScale3d(2, 3, 4));
  // The product is compared with a 1e-9 vector tolerance, so the rounding left after the multiply
  // and the inverse need not meet the default equalVector.
  EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, [] {
    AcGeTol t;
    t.setEqualVector(1e-9);
    return t;
  }()));
  const AcGePoint3d p(1.5, -2.5, 7);
  expectNear(m.inverse() * (m * p), p);
}

TEST(Matrix, SingularMatrixHasNoInverse) {
  const AcGeMatrix3d flat = AcGeMatrix3d::scaling(AcGeScale3d(1, 1, 0));
  AcGeMatrix3d out = AcGeMatrix3d::translation({1, 0, 0});
  // A zero z scale makes the matrix singular. inverse(out) then reports false and keeps out's
  // earlier translation, as the next line checks.
  EXPECT_FALSE(flat.inverse(out));
  EXPECT_EQ(out, AcGeMatrix3d::translation({1, 0, 0}));  // left untouched
  EXPECT_TRUE(flat.isSingular());
}

TEST(Matrix, MultiplicationOrderAppliesRightFirst) {
  const AcGeMatrix3d t = AcGeMatrix3d::translation({1, 0, 0});
  const AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
  // With t * r the point is rotated first: (1,0,0) becomes (0,1,0), then moves to (1,1,0). With r
  // * t it is moved to (2,0,0) first and then rotated to (0,2,0).
  expectNear((t * r) * AcGePoint3d(1, 0, 0), {1, 1, 0});
  expectNear((r * t) * AcGePoint3d(1, 0, 0), {0, 2, 0});
  AcGeMatrix3d m = t;
  // postMultBy puts its argument on the right and preMultBy puts it on the left, as the two
  // equality checks show.
  m.postMultBy(r);
  EXPECT_EQ(m, t * r);
  m = t;
  m.preMultBy(r);
  EXPECT_EQ(m, r * t);
}

TEST(Matrix, CoordinateSystemRoundTrip) {
  // A UCS rotated 90° about Z with its origin at (10, 0, 0).
  const AcGePoint3d origin(10, 0, 0);
  const AcGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
  AcGeMatrix3d ucsToWorld;
  // The UCS point (1,0,0) lands at origin + 1·x = (10,0,0) + (0,1,0) = (10,1,0).
  ucsToWorld.setCoordSystem(origin, x, y, z);
  expectNear(ucsToWorld * AcGePoint3d(1, 0, 0), {10, 1, 0});
  expectNear(ucsToWorld.inverse() * AcGePoint3d(10, 1, 0), {1, 0, 0});

  AcGePoint3d o;
  AcGeVector3d gx, gy, gz;
  ucsToWorld.getCoordSystem(o, gx, gy, gz);
  EXPECT_EQ(o, origin);
  EXPECT_EQ(gx, x);
  EXPECT_EQ(gz, z);

  // Aligning the world frame onto the UCS frame gives the same matrix as ucsToWorld, as the check
  // below asserts.
  const AcGeMatrix3d worldToUcs =
      AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, origin, x, y, z);
  EXPECT_TRUE(worldToUcs.isEqualTo(ucsToWorld));
}

TEST(Matrix, PlaneToWorldFollowsTheArbitraryAxisRule) {
  struct Case {
    AcGeVector3d normal, xAxis;
  };
  // The expected X axes follow the arbitrary axis rule. A normal near Z takes world Y × normal:
  // Y×Z = X and Y×(−Z) = −X. Any other normal takes world Z × normal: Z×X = Y.
  const Case cases[] = {
      {AcGeVector3d::kZAxis, AcGeVector3d::kXAxis},
      {-AcGeVector3d::kZAxis, -AcGeVector3d::kXAxis},
      {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis},
  };
  for (const auto& c : cases) {
    const AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(c.normal);
    EXPECT_EQ(m * AcGeVector3d::kXAxis, c.xAxis);
    EXPECT_EQ(m * AcGeVector3d::kZAxis, c.normal);
    // worldToPlane for the same normal undoes planeToWorld.
    EXPECT_TRUE((AcGeMatrix3d::worldToPlane(c.normal) * m).isEqualTo(AcGeMatrix3d::kIdentity));
  }
}

TEST(Vector, AnglesAndRotation) {
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kYAxis), kPi / 2, 1e-12);
  // With Z as the reference, the angle is measured counterclockwise about it, so −Y is at 3π/2 and
  // not π/2.
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), 1.5 * kPi,
              1e-12);
  AcGeVector3d v = AcGeVector3d::kXAxis;
  v.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
  EXPECT_EQ(v, AcGeVector3d::kYAxis);
  // Parallel ignores both direction and length; codirectional does not ignore direction.
  EXPECT_TRUE(AcGeVector3d(0, 0, 2).isParallelTo(AcGeVector3d(0, 0, -1)));
  EXPECT_FALSE(AcGeVector3d(0, 0, 2).isCodirectionalTo(AcGeVector3d(0, 0, -1)));
}

}  // namespace
