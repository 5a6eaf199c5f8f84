// WIPEOUT and MPOLYGON: areas bounded by the points given (Enter closes the boundary).
// WIPEOUT's Polyline option takes the boundary of a closed polyline.
#include <algorithm>

#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_hatch.h"
#include "ent_polylines.h"
#include "ent_solids.h"
#include "entaccess.h"

namespace host::ed {
namespace {

// Needs three points or more and extents with both width and height, so points on one horizontal
// or vertical line are refused. The first point's z sets the image's elevation.
void makeWipeout(const AcGePoint3dArray& points) {
  if (points.length() < 3) {
    print(L"A wipeout needs three points or more.\n");
    return;
  }
  // Bounding box of the points in the XY plane; it becomes the image's origin and its u and v
  // sides.
  double minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
  for (int i = 1; i < points.length(); ++i) {
    minX = std::min(minX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxX = std::max(maxX, points[i].x);
    maxY = std::max(maxY, points[i].y);
  }
  if (maxX - minX <= 0 || maxY - minY <= 0) {
    print(L"The boundary encloses no area.\n");
    return;
  }
  // An image of one pixel stretched over the boundary's extents; the boundary is kept in
  // its pixel coordinates.
  auto* wipeout = new AcDbWipeout();
  AcDbRasterImage::Data& d = entData(wipeout);
  d.origin = AcGePoint3d(minX, minY, points[0].z);
  d.u = AcGeVector3d(maxX - minX, 0, 0);
  d.v = AcGeVector3d(0, maxY - minY, 0);
  // Each point maps into the unit square of the image: with x extents 2 to 6, a point at x = 3
  // becomes (3 - 2) / 4 = 0.25.
  for (int i = 0; i < points.length(); ++i)
    d.clipBoundary.append(AcGePoint2d((points[i].x - minX) / (maxX - minX), (points[i].y - minY) / (maxY - minY)));
  d.clipBoundary.append(d.clipBoundary.first());  // the boundary ends where it starts
  appendToCurrentSpace(wipeout);
}

BuiltinTask wipeoutCommand() {
  using K = Request::Kind;
  // Enter takes the Polyline default, the same as typing the keyword.
  Answer first = co_await ask(K::Point, L"Specify first point or [Frames/Polyline] <Polyline>:", L"Frames Polyline");
  if (first.isKeyword(L"Frames")) {
    print(L"Frames are always shown here.\n");
    co_return;
  }
  if (first.none() || first.isKeyword(L"Polyline")) {
    Answer picked = co_await ask(K::Entity, L"Select a closed polyline:");
    if (picked.status != RTNORM) co_return;
    // openStatus is not eOk when the picked entity is not an AcDbPolyline, which lands in the same
    // message as an open polyline.
    AcDbObjectPointer<AcDbPolyline> pline(entityOf(picked), AcDb::kForRead);
    if (pline.openStatus() != Acad::eOk || !pline->isClosed()) {
      print(L"The object is not a closed polyline.\n");
      co_return;
    }
    AcGePoint3dArray points;
    // Only vertex positions are taken and bulges are dropped, so arc segments become straight
    // edges of the boundary.
    for (unsigned int i = 0; i < pline->numVerts(); ++i) {
      AcGePoint3d p;
      pline->getPointAt(i, p);
      points.append(p);
    }
    // The polyline is closed here, before the wipeout is added to the space, rather than when the
    // pointer leaves scope.
    pline.close();
    makeWipeout(points);
    co_return;
  }
  if (first.status != RTNORM) co_return;
  AcGePoint3dArray points;
  points.append(worldPoint(first.point));
  for (;;) {
    // Enter and Close both end the boundary; makeWipeout closes it either way. Esc on the next
    // line discards every point given.
    Answer next = co_await ask(nextPointRequest(points.length()));
    if (next.cancelled()) co_return;
    if (next.none() || next.isKeyword(L"Close")) break;
    if (undoPoint(next, points)) continue;
    points.append(worldPoint(next.point));
  }
  makeWipeout(points);
}

// The points are flattened to XY with zero bulges, giving one straight-edged loop at the first
// point's elevation. Esc discards them all.
BuiltinTask mpolygonCommand() {
  using K = Request::Kind;
  Answer first = co_await ask(K::Point, L"Specify start point:");
  if (first.status != RTNORM) co_return;
  AcGePoint3dArray points;
  points.append(worldPoint(first.point));
  for (;;) {
    Answer next = co_await ask(K::Point, L"Specify next point or [Undo]:", L"Undo");
    if (next.cancelled()) co_return;
    if (next.none()) break;
    if (undoPoint(next, points)) continue;
    points.append(worldPoint(next.point));
  }
  // Checked after input ends, so Undo may take the count below three while points are still being
  // given.
  if (points.length() < 3) {
    print(L"A multi-polygon needs three points or more.\n");
    co_return;
  }
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  for (int i = 0; i < points.length(); ++i) {
    vertices.append(AcGePoint2d(points[i].x, points[i].y));
    bulges.append(0.0);
  }
  auto* mpolygon = new AcDbMPolygon();
  entData(mpolygon).elevation = points[0].z;
  mpolygon->appendMPolygonLoop(vertices, bulges);
  appendToCurrentSpace(mpolygon);
}

const BuiltinCommand kWipeout{L"WIPEOUT", false, &wipeoutCommand};
const BuiltinCommand kMpolygon{L"MPOLYGON", false, &mpolygonCommand};
const BuiltinRegistration wipeoutRegistration(kWipeout);
const BuiltinRegistration mpolygonRegistration(kMpolygon);

}  // namespace
}  // namespace host::ed
