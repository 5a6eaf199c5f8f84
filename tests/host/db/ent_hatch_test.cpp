// Hatch boundaries built from closed entities of a drawing.
#include <gtest/gtest.h>

#include <memory>

#include "db_fixtures.h"
#include "dbents.h"
#include "dbmain.h"
#include "entaccess.h"

namespace {

// The fixture adds a closed 4×4 square polyline, a circle of radius 2 at (10,0) and an open line,
// so tests can build loops from each of them.
class HatchLoops : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    auto* square = new AcDbPolyline;
    const double corners[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (unsigned i = 0; i < 4; ++i)
      square->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
    square->setClosed(true);
    squareId = dbtest::appendEntity(db.get(), square);
    circleId = dbtest::appendEntity(
        db.get(), new AcDbCircle(AcGePoint3d(10, 0, 0), AcGeVector3d::kZAxis, 2.0));
    lineId =
        dbtest::appendEntity(db.get(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  }

  // The helper wraps a single id in the array form that appendLoop takes.
  static AcDbObjectIdArray ids(AcDbObjectId id) {
    AcDbObjectIdArray out;
    out.append(id);
    return out;
  }

  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId squareId, circleId, lineId;
};

TEST_F(HatchLoops, ClosedBoundariesMakeLoops) {
  AcDbHatch hatch;
  hatch.setAssociative(true);
  // Associativity is turned on first, so the boundary ids are recorded with their loops.
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, ids(squareId)), Acad::eOk);
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, ids(circleId)), Acad::eOk);
  ASSERT_EQ(hatch.numLoops(), 2);

  Adesk::Int32 type = 0;
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  ASSERT_EQ(hatch.getLoopAt(1, type, vertices, bulges), Acad::eOk);
  EXPECT_TRUE(type & AcDbHatch::kExternal);
  ASSERT_EQ(vertices.length(), 2);  // a circle is two half circles
  // The first vertex is (10-2, 0) = (8,0), and bulge 1 makes each of the two segments a half
  // circle.
  EXPECT_EQ(vertices[0], AcGePoint2d(8, 0));
  EXPECT_EQ(bulges[0], 1.0);

  AcDbObjectIdArray assoc;
  ASSERT_EQ(hatch.getAssocObjIds(assoc), Acad::eOk);
  ASSERT_EQ(assoc.length(), 2);
  // The associated ids follow loop order, so the square comes first.
  EXPECT_EQ(assoc[0], squareId);
  hatch.setAssociative(false);
  // Turning associativity off empties the list of associated ids.
  hatch.getAssocObjIds(assoc);
  EXPECT_TRUE(assoc.isEmpty());
}

TEST_F(HatchLoops, OpenBoundaryIsRefused) {
  AcDbHatch hatch;
  // Both an open line and an empty id array are refused, and neither one adds a loop.
  EXPECT_NE(hatch.appendLoop(AcDbHatch::kExternal, ids(lineId)), Acad::eOk);
  EXPECT_NE(hatch.appendLoop(AcDbHatch::kExternal, AcDbObjectIdArray()), Acad::eOk);
  EXPECT_EQ(hatch.numLoops(), 0);
}

TEST_F(HatchLoops, EvaluateIsCountedAndBackgroundStartsAsNone) {
  AcDbHatch hatch;
  EXPECT_TRUE(hatch.backgroundColor().isNone());
  EXPECT_EQ(hatch.evaluateHatch(), Acad::eOk);
  EXPECT_EQ(hatch.evaluateHatch(), Acad::eOk);
  // evaluateHatchCalls counts each evaluateHatch call, so the two calls give 2.
  EXPECT_EQ(AcDbEntHost::evaluateHatchCalls(hatch), 2);
  AcCmColor blue;
  blue.setColorIndex(5);
  hatch.setBackgroundColor(blue);
  // The background colour starts as none and then keeps the colour that was set.
  EXPECT_EQ(hatch.backgroundColor(), blue);
}

}  // namespace
