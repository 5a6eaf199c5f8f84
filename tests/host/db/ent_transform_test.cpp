// Transforms the host's commands apply to entities (ROTATE and the like).
#include <gtest/gtest.h>

#include <numbers>

#include "dbents.h"
#include "ent_transform.h"
#include "entaccess.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A quarter turn counter-clockwise about (1, 1).
const AcGeMatrix3d kQuarterTurn =
    AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0));
// A mirror in the line x = 0.
const AcGeMatrix3d kMirrorX = AcGeMatrix3d::scaling(AcGeScale3d(-1, 1, 1));

// Points are compared within a distance of 1e-9 because a turn by pi/2 leaves rounding error in
// the coordinates, so exact equality would fail.
bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

// A quarter turn about (1, 1) maps (x, y) to (2 - y, x). So the line from (2, 1) to (3, 1) ends up
// running from (1, 2) to (1, 3).
TEST(Transform, QuarterTurnOfPlanarEntities) {
  AcDbLine line(AcGePoint3d(2, 1, 0), AcGePoint3d(3, 1, 0));
  ASSERT_EQ(AcDbEntHost::transformEntity(&line, kQuarterTurn), Acad::eOk);
  EXPECT_TRUE(near(line.startPoint(), AcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(near(line.endPoint(), AcGePoint3d(1, 3, 0)));

  // The arc is centred on the pivot, so only its angles change: each gains pi/2, taking 0..pi/2 to
  // pi/2..pi.
  AcDbArc arc(AcGePoint3d(1, 1, 0), 2.0, 0.0, kPi / 2);
  ASSERT_EQ(AcDbEntHost::transformEntity(&arc, kQuarterTurn), Acad::eOk);
  EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);

  // A rotation of pi plus the quarter turn is expected as 1.5 pi rather than being reduced any
  // other way.
  AcDbText text(AcGePoint3d(2, 1, 0), L"t", AcDbObjectId::kNull, 1.0, kPi);
  ASSERT_EQ(AcDbEntHost::transformEntity(&text, kQuarterTurn), Acad::eOk);
  EXPECT_TRUE(near(text.position(), AcGePoint3d(1, 2, 0)));
  EXPECT_NEAR(text.rotation(), 1.5 * kPi, 1e-12);

  AcDbPolyline pline;
  // The bulge is compared exactly: a rotation keeps the arc's sense, so 0.5 must come through
  // untouched.
  pline.addVertexAt(0, AcGePoint2d(2, 1), 0.5);
  pline.addVertexAt(1, AcGePoint2d(2, 2));
  ASSERT_EQ(AcDbEntHost::transformEntity(&pline, kQuarterTurn), Acad::eOk);
  AcGePoint3d p;
  pline.getPointAt(0, p);
  EXPECT_TRUE(near(p, AcGePoint3d(1, 2, 0)));
  double bulge = 0;
  pline.getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, 0.5);
}

// The attribute is checked through the pointer kept here, so it must follow the reference. Both
// move from (2, 1) to (1, 2) and take the turn as their rotation, while the scale stays 1.
TEST(Transform, BlockReferenceAndItsAttributesTurnTogether) {
  AcDbBlockReference ref(AcGePoint3d(2, 1, 0), AcDbObjectId::kNull);
  auto* att = new AcDbAttribute(AcGePoint3d(2, 1, 0), L"v", L"TAG");
  ref.appendAttribute(att);
  ASSERT_EQ(AcDbEntHost::transformEntity(&ref, kQuarterTurn), Acad::eOk);
  EXPECT_TRUE(near(ref.position(), AcGePoint3d(1, 2, 0)));
  EXPECT_NEAR(ref.rotation(), kPi / 2, 1e-12);
  EXPECT_TRUE(ref.scaleFactors().isEqualTo(AcGeScale3d(1.0)));
  EXPECT_TRUE(near(att->position(), AcGePoint3d(1, 2, 0)));
  EXPECT_NEAR(att->rotation(), kPi / 2, 1e-12);
}

// Scaling by 3 about the origin takes the centre (1, 0) to (3, 0) and the radius 2 to 6.
TEST(Transform, UniformScaleAndMirror) {
  AcDbCircle circle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 2.0);
  ASSERT_EQ(AcDbEntHost::transformEntity(&circle, AcGeMatrix3d::scaling(3.0)), Acad::eOk);
  EXPECT_NEAR(circle.radius(), 6.0, 1e-12);
  EXPECT_TRUE(near(circle.center(), AcGePoint3d(3, 0, 0)));

  // The arc from 0° to 90° about the origin, mirrored in x = 0, runs from 90° to 180°.
  AcDbArc arc(AcGePoint3d::kOrigin, 1.0, 0.0, kPi / 2);
  ASSERT_EQ(AcDbEntHost::transformEntity(&arc, kMirrorX), Acad::eOk);
  EXPECT_EQ(arc.normal(), AcGeVector3d::kZAxis);
  EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);

  // At (1, 0) with unit scale, the block's (1, 1) corner sits at (2, 1). Mirrored in x = 0, it
  // lands at (-2, 1).
  AcDbBlockReference ref(AcGePoint3d(1, 0, 0), AcDbObjectId::kNull);
  ASSERT_EQ(AcDbEntHost::transformEntity(&ref, kMirrorX), Acad::eOk);
  // The block's (1, 1) corner lands where the mirror puts it.
  EXPECT_TRUE(near(blockTransform(ref) * AcGePoint3d(1, 1, 0), AcGePoint3d(-2, 1, 0)));
}

TEST(Transform, RefusedTransformsLeaveTheEntity) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // A zero scale would collapse the line to a point. It is refused, and the end point is checked
  // to stay where it was.
  EXPECT_EQ(AcDbEntHost::transformEntity(&line, AcGeMatrix3d::scaling(0.0)), Acad::eInvalidInput);
  EXPECT_EQ(line.endPoint(), AcGePoint3d(1, 0, 0));
  AcDbFace face;
  // A face is refused for the turn with eNotApplicable rather than eInvalidInput.
  EXPECT_EQ(AcDbEntHost::transformEntity(&face, kQuarterTurn), Acad::eNotApplicable);
}

}  // namespace
