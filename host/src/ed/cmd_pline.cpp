// PLINE: a polyline through the points given; Enter or Close ends it, and so does Esc
// (the vertices given so far are kept when there are at least two). PLINETYPE 0 makes an
// old-style 2D polyline, otherwise a lightweight one.
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edsysvars.h"
#include "ent_polylines.h"
#include "gearrays.h"

namespace host::ed {
namespace {

void makePolyline(const std::vector<AcGePoint3d>& points, bool closed) {
  if (points.size() < 2) return;
  if (sysVarInt(L"PLINETYPE") == 0) {
    AcGePoint3dArray vertices;
    for (const AcGePoint3d& p : points) vertices.append(AcGePoint3d(p.x, p.y, points[0].z));
    appendToCurrentSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, points[0].z, closed));
    return;
  }
  auto* pline = new AcDbPolyline(static_cast<unsigned int>(points.size()));
  for (unsigned int i = 0; i < points.size(); ++i)
    pline->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
  pline->setElevation(points[0].z);
  pline->setClosed(closed);
  appendToCurrentSpace(pline);
}

BuiltinTask plineCommand() {
  Answer start = co_await ask(Request::Kind::Point, L"Specify start point:");
  if (start.status != RTNORM) co_return;
  std::vector<AcGePoint3d> points{worldPoint(start.point)};
  print(L"Current line-width is 0.0000\n");
  for (;;) {
    bool canClose = points.size() >= 2;
    AskAwaiter prompt =
        canClose ? ask(Request::Kind::Point,
                       L"Specify next point or [Arc/Close/Halfwidth/Length/Undo/Width]:",
                       L"Arc Close Halfwidth Length Undo Width")
                 : ask(Request::Kind::Point, L"Specify next point or [Arc/Halfwidth/Length/Undo/Width]:",
                       L"Arc Halfwidth Length Undo Width");
    Answer next = co_await prompt;
    if (next.cancelled() || next.none()) break;
    if (next.isKeyword(L"Close")) {
      makePolyline(points, true);
      co_return;
    }
    if (next.isKeyword(L"Undo")) {
      if (points.size() > 1) points.pop_back();
      continue;
    }
    if (next.status == RTKWORD) {
      print(L"Only straight segments of width 0 are drawn here.\n");
      continue;
    }
    points.push_back(worldPoint(next.point));
  }
  makePolyline(points, false);
}

const BuiltinCommand kPline{L"PLINE", false, &plineCommand};
const BuiltinRegistration registration(kPline);

}  // namespace
}  // namespace host::ed
