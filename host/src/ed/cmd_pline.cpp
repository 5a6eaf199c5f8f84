// PLINE: a polyline through the points given, with straight and arc segments and their
// widths. Enter or Close ends it, and so does Esc (the vertices given so far are kept when
// there are at least two). PLINETYPE 0 makes an old-style 2D polyline, otherwise a
// lightweight one.
#include <cmath>
#include <numbers>
#include <vector>

#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edsysvars.h"
#include "ent_polylines.h"
#include "entaccess.h"
#include "wformat.h"

namespace host::ed {
namespace {

// A vertex and the segment that starts at it.
struct Vertex {
  AcGePoint3d point;
  double bulge = 0;
  double startWidth = 0;
  double endWidth = 0;
};

void makePolyline(const std::vector<Vertex>& vertices, bool closed) {
  if (vertices.size() < 2) return;
  double z = vertices[0].point.z;
  if (sysVarInt(L"PLINETYPE") == 0) {
    auto* pline = new AcDb2dPolyline();
    entData(pline).elevation = z;
    entData(pline).closed = closed;
    for (const Vertex& v : vertices)
      pline->appendVertex(new AcDb2dVertex(AcGePoint3d(v.point.x, v.point.y, z), v.bulge, v.startWidth, v.endWidth));
    appendToCurrentSpace(pline);
    return;
  }
  auto* pline = new AcDbPolyline(static_cast<unsigned int>(vertices.size()));
  for (unsigned int i = 0; i < vertices.size(); ++i)
    pline->addVertexAt(i, AcGePoint2d(vertices[i].point.x, vertices[i].point.y), vertices[i].bulge,
                       vertices[i].startWidth, vertices[i].endWidth);
  pline->setElevation(z);
  pline->setClosed(closed);
  appendToCurrentSpace(pline);
}

// The direction in which the polyline leaves its last vertex: along its last segment
// (the tangent at the end of an arc), or +X for the first one.
AcGeVector3d endDirection(const std::vector<Vertex>& v) {
  if (v.size() < 2) return AcGeVector3d::kXAxis;
  const Vertex& a = v[v.size() - 2];
  AcGeVector3d chord = v.back().point - a.point;
  if (chord.isZeroLength()) return AcGeVector3d::kXAxis;
  double turn = 2 * std::atan(a.bulge);  // the tangent turns by half the included angle
  double c = std::cos(turn), s = std::sin(turn);
  AcGeVector3d d = chord.normal();
  return AcGeVector3d(d.x * c - d.y * s, d.x * s + d.y * c, 0);
}

// The bulge of the arc that leaves `from` along `direction` and ends at `to`.
double tangentBulge(const AcGePoint3d& from, const AcGeVector3d& direction, const AcGePoint3d& to) {
  AcGeVector3d chord = to - from;
  double alpha =
      std::atan2(direction.x * chord.y - direction.y * chord.x, direction.x * chord.x + direction.y * chord.y);
  return std::tan(alpha / 2);
}

// The bulge of the arc from a through b to c.
double threePointBulge(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
  AcGeVector3d ab = b - a, bc = c - b;
  double cross = ab.x * bc.y - ab.y * bc.x;
  if (std::fabs(cross) < 1e-12) return 0;
  // The included angle is twice the angle at b subtracted from pi.
  AcGeVector3d ba = a - b;
  double atB = std::atan2(ba.x * bc.y - ba.y * bc.x, ba.x * bc.x + ba.y * bc.y);
  double included = 2 * (std::numbers::pi - std::fabs(atB));
  return std::tan(included / 4) * (cross > 0 ? 1 : -1);
}

// The polyline being drawn, with the widths and the kind of its next segment.
struct Drawing {
  std::vector<Vertex> v;
  double startWidth = 0, endWidth = 0;
  bool arcMode = false;
  bool cancelled = false;  // Esc at an option's prompt: the polyline ends as drawn so far

  // Gives the last vertex its segment (with the current widths); `to` starts the next one.
  void endSegment(double bulge) {
    v.back().bulge = bulge;
    v.back().startWidth = startWidth;
    v.back().endWidth = endWidth;
  }
  // Adds the segment to `to` from the last vertex.
  void segment(const AcGePoint3d& to, double bulge) {
    endSegment(bulge);
    startWidth = endWidth;
    v.push_back({to});
  }
  // The bulge of the segment from the last vertex to `to`: an arc goes on tangentially.
  double bulgeTo(const AcGePoint3d& to) const {
    return arcMode ? tangentBulge(v.back().point, endDirection(v), to) : 0.0;
  }
  void undo() {
    if (v.size() < 2) return;
    v.pop_back();
    v.back().bulge = 0;
  }
};

using K = Request::Kind;

AskAwaiter nextPointPrompt(const Drawing& d) {
  const bool canClose = d.v.size() >= 2;
  if (d.arcMode)
    return ask(K::Point,
               canClose ? L"Specify endpoint of arc or [Angle/CEnter/CLose/Direction/Halfwidth/Line/Radius/"
                          L"Second pt/Undo/Width]:"
                        : L"Specify endpoint of arc or [Angle/CEnter/Direction/Halfwidth/Line/Radius/"
                          L"Second pt/Undo/Width]:",
               canClose ? L"Angle CEnter CLose Direction Halfwidth Line Radius Second Undo Width"
                        : L"Angle CEnter Direction Halfwidth Line Radius Second Undo Width");
  if (canClose)
    return ask(K::Point, L"Specify next point or [Arc/Close/Halfwidth/Length/Undo/Width]:",
               L"Arc Close Halfwidth Length Undo Width");
  return ask(K::Point, L"Specify next point or [Arc/Halfwidth/Length/Undo/Width]:", L"Arc Halfwidth Length Undo Width");
}

// Width or Halfwidth: the widths of the next segment's ends.
BuiltinTask askWidths(Drawing& d, bool half) {
  const double factor = half ? 0.5 : 1.0;
  Request s = realRequest(hostFormat(half ? L"Specify starting half-width <%.4f>:" : L"Specify starting width <%.4f>:",
                                     d.startWidth * factor));
  Answer a = co_await ask(s);
  if (a.cancelled()) {
    d.cancelled = true;
    co_return;
  }
  const double first = a.status == RTNORM ? a.real / factor : d.startWidth;
  Request e = realRequest(
      hostFormat(half ? L"Specify ending half-width <%.4f>:" : L"Specify ending width <%.4f>:", first * factor));
  Answer b = co_await ask(e);
  if (b.cancelled()) {
    d.cancelled = true;
    co_return;
  }
  const double second = b.status == RTNORM ? b.real / factor : first;
  if (first < 0 || second < 0) {
    print(L"Requires a nonnegative value.\n");
    co_return;
  }
  d.startWidth = first;
  d.endWidth = second;
}

// Length: a line segment of that length on along the last one.
BuiltinTask askLength(Drawing& d) {
  Request r = realRequest(L"Specify length of line:", nullptr, true);
  Answer len = co_await ask(r);
  if (len.cancelled()) {
    d.cancelled = true;
    co_return;
  }
  if (len.status != RTNORM) co_return;
  d.segment(d.v.back().point + endDirection(d.v) * len.real, 0.0);
}

// Second pt: an arc through a second point to its end point.
BuiltinTask askThreePointArc(Drawing& d) {
  Answer mid = co_await ask(K::Point, L"Specify second point on arc:");
  if (mid.cancelled()) {
    d.cancelled = true;
    co_return;
  }
  if (mid.status != RTNORM) co_return;
  Answer end = co_await ask(K::Point, L"Specify end point of arc:");
  if (end.cancelled()) {
    d.cancelled = true;
    co_return;
  }
  if (end.status != RTNORM) co_return;
  const AcGePoint3d to = worldPoint(end.point);
  d.segment(to, threePointBulge(d.v.back().point, worldPoint(mid.point), to));
}

// An option of the next-point prompt other than Close.
BuiltinTask askOption(Drawing& d, const Answer& option) {
  if (option.isKeyword(L"Undo")) {
    d.undo();
  } else if (option.isKeyword(L"Arc") || option.isKeyword(L"Line")) {
    d.arcMode = option.isKeyword(L"Arc");
  } else if (option.isKeyword(L"Width") || option.isKeyword(L"Halfwidth")) {
    co_await askWidths(d, option.isKeyword(L"Halfwidth"));
  } else if (option.isKeyword(L"Length") && !d.arcMode) {
    co_await askLength(d);
  } else if (option.isKeyword(L"Second")) {
    co_await askThreePointArc(d);
  } else {
    print(L"That option is not offered here.\n");
  }
}

BuiltinTask plineCommand() {
  Answer start = co_await ask(K::Point, L"Specify start point:");
  if (start.status != RTNORM) co_return;
  Drawing d;
  d.v.push_back({worldPoint(start.point)});
  print(L"Current line-width is 0.0000\n");
  while (!d.cancelled) {
    Answer next = co_await nextPointPrompt(d);
    if (next.cancelled() || next.none()) break;
    if (next.status == RTNORM) {
      const AcGePoint3d to = worldPoint(next.point);
      d.segment(to, d.bulgeTo(to));
    } else if (next.isKeyword(L"Close") || next.isKeyword(L"CLose")) {
      d.endSegment(d.bulgeTo(d.v.front().point));
      makePolyline(d.v, true);
      co_return;
    } else {
      co_await askOption(d, next);
    }
  }
  makePolyline(d.v, false);
}

const BuiltinCommand kPline{L"PLINE", false, &plineCommand};
const BuiltinRegistration registration(kPline);

}  // namespace
}  // namespace host::ed
