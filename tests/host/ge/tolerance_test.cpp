/*
 * Checks how points, vectors and scales compare, both under the global AcGeContext::gTol and under
 * an explicit AcGeTol, including DBL_MAX markers and NaN. Points compare their distance with
 * equalPoint, vectors use equalVector, and scales compare each factor on its own. Every table case
 * is run in both orders, so the comparisons must be symmetric. The fixture resets gTol after each
 * test because one test widens it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "gepnt3d.h"
#include "gescl3d.h"
#include "gevec3d.h"

namespace {

constexpr double kMax = DBL_MAX;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Restores the global tolerance whatever a test does to it.
class ToleranceTest : public ::testing::Test {
 protected:
  // One test widens gTol to 1e-2. Without this reset the following tests would see that looser
  // value.
  void TearDown() override { AcGeContext::gTol = AcGeTol(); }
};

TEST_F(ToleranceTest, DefaultsAreTheHostValues) {
  EXPECT_EQ(AcGeTol().equalPoint(), 1e-10);
  EXPECT_EQ(AcGeTol().equalVector(), 1e-12);
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
}

struct PointCase {
  const char* name;
  AcGePoint3d a, b;
  bool equal;
};

TEST_F(ToleranceTest, PointEquality) {
  // The two diagonal cases show that distance counts and not each axis alone. √3·0.5e-10 ≈
  // 0.87e-10 is within 1e-10. √2·0.9e-10 ≈ 1.27e-10 is not, although 0.9e-10 is within on each
  // axis.
  const PointCase cases[] = {
      {"same", {1, 2, 3}, {1, 2, 3}, true},
      {"within tol", {1, 2, 3}, {1 + 0.5e-10, 2, 3}, true},
      {"diagonal just under", {0, 0, 0}, {0.5e-10, 0.5e-10, 0.5e-10}, true},
      {"diagonal over though each axis is within", {0, 0, 0}, {0.9e-10, 0.9e-10, 0}, false},
      {"beyond tol", {1, 2, 3}, {1 + 2e-10, 2, 3}, false},
      {"marker equals itself", {kMax, kMax, kMax}, {kMax, kMax, kMax}, true},
      {"max vs -max", {kMax, 0, 0}, {-kMax, 0, 0}, false},
      {"marker vs origin", {kMax, kMax, kMax}, {0, 0, 0}, false},
      {"-max marker vs itself", {-kMax, -kMax, -kMax}, {-kMax, -kMax, -kMax}, true},
      {"NaN never equal", {kNaN, 0, 0}, {kNaN, 0, 0}, false},
      {"NaN vs number", {kNaN, 0, 0}, {0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.isEqualTo(c.b), c.equal) << c.name;
    EXPECT_EQ(c.b.isEqualTo(c.a), c.equal) << c.name << " (swapped)";
  }
}

TEST_F(ToleranceTest, PointEqualityFollowsTheGlobalTolerance) {
  const AcGePoint3d a(0, 0, 0), b(1e-3, 0, 0);
  EXPECT_FALSE(a.isEqualTo(b));
  // Once gTol is widened to 1e-2, a gap of 1e-3 counts as equal. Passing an explicit tolerance of
  // 1e-6 overrides the global one.
  AcGeContext::gTol.setEqualPoint(1e-2);
  EXPECT_TRUE(a.isEqualTo(b));
  AcGeTol tight;
  tight.setEqualPoint(1e-6);
  EXPECT_FALSE(a.isEqualTo(b, tight));
}

TEST_F(ToleranceTest, VectorEqualityUsesEqualVector) {
  const AcGeVector3d a(0, 0, 1);
  EXPECT_TRUE(a.isEqualTo(AcGeVector3d(0, 0, 1 + 0.5e-12)));
  // A gap of 1e-11 exceeds equalVector (1e-12) but stays under equalPoint (1e-10), which shows
  // that vectors use their own tolerance.
  EXPECT_FALSE(a.isEqualTo(AcGeVector3d(0, 0, 1 + 1e-11)));  // within equalPoint, not equalVector
  EXPECT_FALSE(AcGeVector3d(kMax, 0, 0).isEqualTo(AcGeVector3d(-kMax, 0, 0)));
  EXPECT_TRUE(AcGeVector3d(kMax, kMax, kMax).isEqualTo(AcGeVector3d(kMax, kMax, kMax)));
}

TEST_F(ToleranceTest, IdentityVectorIsZero) {
  EXPECT_TRUE(AcGeVector3d::kIdentity.isZeroLength());
  EXPECT_TRUE(AcGeVector3d().isEqualTo(AcGeVector3d::kIdentity));
  EXPECT_FALSE(AcGeVector3d::kZAxis.isEqualTo(AcGeVector3d::kIdentity));
  EXPECT_EQ(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis), AcGeVector3d::kZAxis);
}

struct ScaleCase {
  const char* name;
  AcGeScale3d a, b;
  bool equal;
};

TEST_F(ToleranceTest, ScaleEqualityFactorByFactor) {
  // -DBL_MAX in all three factors, compared below against the identity, the most positive scale
  // and a partly matching scale.
  const AcGeScale3d unset(-kMax, -kMax, -kMax);
  const ScaleCase cases[] = {
      {"uniform ctor", AcGeScale3d(2.0), AcGeScale3d(2, 2, 2), true},
      {"each factor within equalPoint", {1, 1, 1}, {1 + 0.9e-10, 1 - 0.9e-10, 1 + 0.9e-10}, true},
      {"one factor off", {1, 1, 1}, {1, 1, 1 + 2e-10}, false},
      {"unset equals itself", unset, unset, true},
      {"unset vs identity", unset, AcGeScale3d(), false},
      {"unset vs most positive", unset, {kMax, kMax, kMax}, false},
      {"unset vs partly unset", unset, {-kMax, -kMax, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.isEqualTo(c.b), c.equal) << c.name;
    EXPECT_EQ(c.b.isEqualTo(c.a), c.equal) << c.name << " (swapped)";
  }
}

TEST_F(ToleranceTest, DefaultScaleIsOne) {
  // A default-constructed scale equals kIdentity, and the single-value constructor fills sz too.
  EXPECT_TRUE(AcGeScale3d().isEqualTo(AcGeScale3d::kIdentity));
  EXPECT_EQ(AcGeScale3d(3.0).sz, 3.0);
}

}  // namespace
