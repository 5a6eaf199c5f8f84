// Exploding curves into pieces in no database.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "dbents.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Owns the pieces of an explode.
std::vector<std::unique_ptr<AcDbEntity>> take(AcDbVoidPtrArray& pieces) {
  std::vector<std::unique_ptr<AcDbEntity>> out;
  // Every piece returned by explode is owned by the caller, so each one is wrapped to be deleted
  // with the vector.
  for (void* p : pieces) out.emplace_back(static_cast<AcDbEntity*>(p));
  return out;
}

TEST(Explode, LineRefusesWithNotApplicable) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbVoidPtrArray pieces;
  // A line cannot be exploded further; it returns eNotApplicable and leaves the array empty.
  EXPECT_EQ(line.explode(pieces), Acad::eNotApplicable);
  EXPECT_TRUE(pieces.isEmpty());
}

TEST(Explode, PolylineGivesLinesAndArcsWithItsProperties) {
  // A closed "D": a straight edge from (0,0) to (2,0), a half circle back to (0,2) (bulge 1
  // turns counter-clockwise about (1,1)... through (2,2)), then straight down.
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  // Bulge 1 is tan(θ/4) with θ = π, so this segment is a half circle of radius 1 on the chord from
  // (2,0) to (2,2).
  pline.addVertexAt(1, AcGePoint2d(2, 0), 1.0);  // semicircle to (2, 2), centre (2, 1)
  pline.addVertexAt(2, AcGePoint2d(2, 2));
  // Vertex 3 repeats vertex 2, so the zero-length segment between them gives no piece.
  pline.addVertexAt(3, AcGePoint2d(2, 2));  // a zero-length segment is skipped
  pline.setClosed(true);
  pline.setColorIndex(3);
  pline.setElevation(5.0);

  AcDbVoidPtrArray pieces;
  ASSERT_EQ(pline.explode(pieces), Acad::eOk);
  auto owned = take(pieces);
  // The three pieces are the segment 0–1 as a line, 1–2 as an arc, and the closing segment 3–0 as
  // a line.
  ASSERT_EQ(owned.size(), 3u);

  auto* first = AcDbLine::cast(owned[0].get());
  ASSERT_NE(first, nullptr);
  // The elevation of 5 becomes the z of each piece.
  EXPECT_EQ(first->startPoint(), AcGePoint3d(0, 0, 5));
  EXPECT_EQ(first->endPoint(), AcGePoint3d(2, 0, 5));

  auto* arc = AcDbArc::cast(owned[1].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->center().isEqualTo(AcGePoint3d(2, 1, 5)));
  EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
  // The arc runs counter-clockwise about (2,1) from 3π/2 (at (2,0)) through 0 (at (3,1)) to π/2
  // (at (2,2)).
  EXPECT_NEAR(arc->startAngle(), 1.5 * kPi, 1e-12);
  EXPECT_NEAR(arc->endAngle(), 0.5 * kPi, 1e-12);

  auto* closing = AcDbLine::cast(owned[2].get());
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->endPoint(), AcGePoint3d(0, 0, 5));
  // Every piece carries the polyline's colour and has no id.
  for (const auto& piece : owned) {
    EXPECT_EQ(piece->colorIndex(), 3);
    EXPECT_TRUE(piece->objectId().isNull());
  }
}

TEST(Explode, NegativeBulgeTurnsClockwise) {
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0), -1.0);
  pline.addVertexAt(1, AcGePoint2d(2, 0));
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(pline.explode(pieces), Acad::eOk);
  auto owned = take(pieces);
  ASSERT_EQ(owned.size(), 1u);
  // Bulge -1 is a clockwise half circle of radius 1 about (1,0).
  auto* arc = AcDbArc::cast(owned[0].get());
  ASSERT_NE(arc, nullptr);
  // Clockwise from (0,0) to (2,0) passes above the chord: counter-clockwise from (2,0) to (0,0).
  AcGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(2, 0, 0), AcGeTol()));
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(0, 0, 0)));
  // The arc is stored counter-clockwise, so its ends swap: start angle 0 at (2,0) and end angle π
  // at (0,0).
  EXPECT_NEAR(arc->startAngle(), 0.0, 1e-12);
  EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);
}

TEST(Explode, PolylineInAnotherPlaneKeepsWorldPoints) {
  AcDbPolyline pline;
  pline.setNormal(AcGeVector3d(0, 0, -1));  // the plane's X axis is the world's -X
  pline.addVertexAt(0, AcGePoint2d(1, 0));
  pline.addVertexAt(1, AcGePoint2d(3, 0));
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(pline.explode(pieces), Acad::eOk);
  auto owned = take(pieces);
  ASSERT_EQ(owned.size(), 1u);
  auto* line = AcDbLine::cast(owned[0].get());
  // With the normal (0,0,-1), the plane point (1,0) is the world point (-1,0,0).
  EXPECT_EQ(line->startPoint(), AcGePoint3d(-1, 0, 0));
  AcGePoint3d world;
  pline.getPointAt(1, world);
  // The end is checked against the polyline's own world point for vertex 1.
  EXPECT_EQ(line->endPoint(), world);
}

TEST(Explode, ThreeDPolylineGivesLines) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 0, 1));
  pts.append(AcGePoint3d(1, 1, 2));
  AcDb3dPolyline pline(AcDb::k3dSimplePoly, pts, true);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(pline.explode(pieces), Acad::eOk);
  auto owned = take(pieces);
  // A closed polyline through three points gives three lines, and the last one runs from (1,1,2)
  // back to (0,0,0).
  ASSERT_EQ(owned.size(), 3u);
  EXPECT_EQ(AcDbLine::cast(owned[2].get())->endPoint(), AcGePoint3d(0, 0, 0));
}

}  // namespace
