// RAY and XLINE: lines without end, one per through point; Enter ends. XLINE's Hor and
// Ver options take only the through points.
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_curves.h"

namespace host::ed {
namespace {

// Appends one unbounded line of type Line at base along the unit form of direction; a zero
// direction cannot be normalized, so nothing is appended and a note is printed instead.
template <class Line>
void makeInfinite(const AcGePoint3d& base, const AcGeVector3d& direction) {
  if (direction.isZeroLength()) {
    print(L"The through point is the start point.\n");
    return;
  }
  auto* line = new Line();
  line->setBasePoint(base);
  line->setUnitDir(direction.normal());
  appendToCurrentSpace(line);
}

// The start point stays fixed for the whole run, and each through point adds one more ray from it;
// any answer other than a point ends the loop.
BuiltinTask rayCommand() {
  using K = Request::Kind;
  Answer start = co_await ask(K::Point, L"Specify start point:");
  if (start.status != RTNORM) co_return;
  AcGePoint3d base = worldPoint(start.point);
  for (;;) {
    Answer through = co_await ask(K::Point, L"Specify through point:");
    if (through.status != RTNORM) co_return;
    makeInfinite<AcDbRay>(base, worldPoint(through.point) - base);
  }
}

BuiltinTask xlineCommand() {
  using K = Request::Kind;
  Answer first =
      co_await ask(K::Point, L"Specify a point or [Hor/Ver/Ang/Bisect/Offset]:", L"Hor Ver Ang Bisect Offset");
  // Hor and Ver fix the direction to world X or world Y, and each through point then becomes the
  // base point of its own xline.
  if (first.isKeyword(L"Hor") || first.isKeyword(L"Ver")) {
    AcGeVector3d direction = first.isKeyword(L"Hor") ? AcGeVector3d::kXAxis : AcGeVector3d::kYAxis;
    for (;;) {
      Answer through = co_await ask(K::Point, L"Specify through point:");
      if (through.status != RTNORM) co_return;
      makeInfinite<AcDbXline>(worldPoint(through.point), direction);
    }
  }
  // Ang, Bisect and Offset are accepted as keywords at the prompt, but they only print a note and
  // end the command.
  if (first.status == RTKWORD) {
    print(L"That option is not offered here.\n");
    co_return;
  }
  if (first.status != RTNORM) co_return;
  AcGePoint3d base = worldPoint(first.point);
  // As with RAY, every xline here passes through the first point, pointing from it towards its
  // through point.
  for (;;) {
    Answer through = co_await ask(K::Point, L"Specify through point:");
    if (through.status != RTNORM) co_return;
    makeInfinite<AcDbXline>(base, worldPoint(through.point) - base);
  }
}

const BuiltinCommand kRay{L"RAY", false, &rayCommand};
const BuiltinCommand kXline{L"XLINE", false, &xlineCommand};
const BuiltinRegistration rayRegistration(kRay);
const BuiltinRegistration xlineRegistration(kXline);

}  // namespace
}  // namespace host::ed
