// ARC: through a start, a second and an end point; or by its centre (Center), with the
// start and end points taken counter-clockwise about it.
#include <cmath>

#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_curves.h"

namespace host::ed {
namespace {

// Angle of p about center in radians, between -π and π, taken in the XY plane only; z is ignored.
double angleFrom(const AcGePoint3d& center, const AcGePoint3d& p) { return std::atan2(p.y - center.y, p.x - center.x); }

// A zero or negative radius prints a message and adds no entity, e.g. when a Center path's centre
// coincides with the start point.
void makeArc(const AcGePoint3d& center, double radius, double start, double end) {
  if (radius <= 0) {
    print(L"Arc does not exist.\n");
    return;
  }
  appendToCurrentSpace(new AcDbArc(center, radius, start, end));
}

BuiltinTask arcCommand() {
  using K = Request::Kind;
  // An answer that is neither a point nor Center falls to the else branch, where the status check
  // ends the command.
  Answer first = co_await ask(K::Point, L"Specify start point of arc or [Center]:", L"Center");
  AcGePoint3d center;
  AcGePoint3d start;
  if (first.isKeyword(L"Center")) {
    Answer c = co_await ask(K::Point, L"Specify center point of arc:");
    if (c.status != RTNORM) co_return;
    center = worldPoint(c.point);
    Answer s = co_await ask(K::Point, L"Specify start point of arc:");
    if (s.status != RTNORM) co_return;
    start = worldPoint(s.point);
  } else {
    if (first.status != RTNORM) co_return;
    start = worldPoint(first.point);
    Answer second = co_await ask(K::Point, L"Specify second point of arc or [Center/End]:", L"Center End");
    if (second.status == RTNORM) {
      AcGePoint3d mid = worldPoint(second.point);
      Answer e = co_await ask(K::Point, L"Specify end point of arc:");
      if (e.status != RTNORM) co_return;
      AcGePoint3d end = worldPoint(e.point);
      double radius = 0;
      // No arc is made when circleThrough reports no circle through the three points.
      if (!circleThrough(start, mid, end, center, radius)) {
        print(L"Arc does not exist.\n");
        co_return;
      }
      // Counter-clockwise from start to end when the second point turns left.
      double turn = (mid.x - start.x) * (end.y - mid.y) - (mid.y - start.y) * (end.x - mid.x);
      // Arcs run counter-clockwise from start angle to end angle, so a right turn swaps the ends:
      // start (1,0), mid (0,1), end (-1,0) gives turn = (-1)(-1) - (1)(-1) = 2, so the arc runs
      // from 0 to π.
      if (turn > 0)
        makeArc(center, radius, angleFrom(center, start), angleFrom(center, end));
      else
        makeArc(center, radius, angleFrom(center, end), angleFrom(center, start));
      co_return;
    }
    // The end point comes before the centre; the radius is taken from the start point alone, so
    // the end point only fixes the end angle.
    if (second.isKeyword(L"End")) {
      Answer e = co_await ask(K::Point, L"Specify end point of arc:");
      if (e.status != RTNORM) co_return;
      AcGePoint3d end = worldPoint(e.point);
      Answer c = co_await ask(K::Point, L"Specify center point of arc:");
      if (c.status != RTNORM) co_return;
      center = worldPoint(c.point);
      makeArc(center, center.distanceTo(start), angleFrom(center, start), angleFrom(center, end));
      co_return;
    }
    // Any other answer, such as Esc or Enter, ends the command.
    if (!second.isKeyword(L"Center")) co_return;
    Answer c = co_await ask(K::Point, L"Specify center point of arc:");
    if (c.status != RTNORM) co_return;
    center = worldPoint(c.point);
  }
  // Shared by both Center paths: the radius is the centre-to-start distance, and the end point
  // only fixes the end angle.
  Answer e = co_await ask(K::Point, L"Specify end point of arc:");
  if (e.status != RTNORM) co_return;
  makeArc(center, center.distanceTo(start), angleFrom(center, start), angleFrom(center, worldPoint(e.point)));
}

const BuiltinCommand kArc{L"ARC", false, &arcCommand};
const BuiltinRegistration registration(kArc);

}  // namespace
}  // namespace host::ed
