// SPLINE: a spline through the fit points given. Enter ends the points and asks for the
// start and end tangents (Enter: none); Close closes it and asks one tangent. Esc
// appends nothing.
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_curves.h"
#include "entaccess.h"

namespace host::ed {
namespace {

// The tangent a point answer gives from the point it is measured from; zero for Enter.
AcGeVector3d tangentOf(const Answer& a, const AcGePoint3d& from) {
  if (a.status != RTNORM) return AcGeVector3d();
  return worldPoint(a.point) - from;
}

BuiltinTask splineCommand() {
  using K = Request::Kind;
  Answer first = co_await ask(K::Point, L"Specify first point or [Object]:", L"Object");
  if (first.isKeyword(L"Object")) {
    print(L"Converting polylines is not offered here.\n");
    co_return;
  }
  if (first.status != RTNORM) co_return;
  AcGePoint3dArray points;
  points.append(worldPoint(first.point));
  double tolerance = 0;
  bool closed = false;
  for (;;) {
    AskAwaiter prompt =
        points.length() < 2
            ? ask(K::Point, L"Specify next point:")
            : ask(K::Point, L"Specify next point or [Close/Fit tolerance] <start tangent>:", L"Close Fit");
    Answer next = co_await prompt;
    if (next.cancelled()) co_return;
    if (next.none()) break;
    if (next.isKeyword(L"Fit")) {
      Request r = realRequest(L"Specify fit tolerance <0.0000>:");
      Answer t = co_await ask(r);
      if (t.cancelled()) co_return;
      if (t.status == RTNORM && t.real >= 0) tolerance = t.real;
      continue;
    }
    if (next.isKeyword(L"Close")) {
      closed = true;
      break;
    }
    points.append(worldPoint(next.point));
  }
  if (points.length() < 2) co_return;
  AcGeVector3d startTangent, endTangent;
  if (closed) {
    Answer t = co_await ask(K::Point, L"Specify tangent:");
    if (t.cancelled()) co_return;
    startTangent = endTangent = tangentOf(t, points.first());
  } else {
    Answer s = co_await ask(K::Point, L"Specify start tangent:");
    if (s.cancelled()) co_return;
    Answer e = co_await ask(K::Point, L"Specify end tangent:");
    if (e.cancelled()) co_return;
    startTangent = tangentOf(s, points.first());
    endTangent = tangentOf(e, points.last());
  }
  auto* spline = new AcDbSpline(points, startTangent, endTangent, 4, tolerance);
  entData(spline).closed = closed;
  appendToCurrentSpace(spline);
}

const BuiltinCommand kSpline{L"SPLINE", false, &splineCommand};
const BuiltinRegistration registration(kSpline);

}  // namespace
}  // namespace host::ed
