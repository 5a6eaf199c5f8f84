// CIRCLE: by centre and radius (default CIRCLERAD), by two points (2P) or three (3P).
#include <cmath>

#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edsysvars.h"
#include "ent_curves.h"
#include "gevec3d.h"
#include "wformat.h"

namespace host::ed {
namespace {

// Adds the circle on the world Z normal, then writes its radius to CIRCLERAD so that the next
// centre-and-radius prompt offers it as the default.
void makeCircle(const AcGePoint3d& center, double radius) {
  appendToCurrentSpace(new AcDbCircle(center, AcGeVector3d::kZAxis, radius));
  SysVarValue v = realValue(radius);
  storeSysVar(L"CIRCLERAD", v);
}

// The 2P and 3P keyword branches come before the status check at the centre step, so a keyword
// answer is handled before a non-point answer ends the command.
BuiltinTask circleCommand() {
  using K = Request::Kind;
  Answer first =
      co_await ask(K::Point, L"Specify center point for circle or [3P/2P/Ttr (tan tan radius)]:", L"3P 2P Ttr");
  if (first.isKeyword(L"2P")) {
    Answer p1 = co_await ask(K::Point, L"Specify first end point of circle's diameter:");
    if (p1.status != RTNORM) co_return;
    Answer p2 = co_await ask(K::Point, L"Specify second end point of circle's diameter:");
    if (p2.status != RTNORM) co_return;
    AcGePoint3d a = worldPoint(p1.point), b = worldPoint(p2.point);
    // The centre is the midpoint of the two points and the radius is half their distance in XY.
    // For example, (0,0) and (6,8) give centre (3,4) and radius 5.
    makeCircle(AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2), std::hypot(b.x - a.x, b.y - a.y) / 2);
    co_return;
  }
  if (first.isKeyword(L"3P")) {
    AcGePoint3d p[3];
    const wchar_t* prompts[3] = {L"Specify first point on circle:", L"Specify second point on circle:",
                                 L"Specify third point on circle:"};
    for (int i = 0; i < 3; ++i) {
      Answer a = co_await ask(K::Point, prompts[i]);
      if (a.status != RTNORM) co_return;
      p[i] = worldPoint(a.point);
    }
    AcGePoint3d center;
    double radius = 0;
    // When circleThrough reports false, nothing is added and CIRCLERAD is left as it was.
    if (circleThrough(p[0], p[1], p[2], center, radius))
      makeCircle(center, radius);
    else
      print(L"Circle does not exist.\n");
    co_return;
  }
  if (first.status != RTNORM) co_return;  // Ttr needs objects to be tangent to: not offered
  AcGePoint3d center = worldPoint(first.point);
  SysVarValue last;
  // The stored radius is both the default shown in the prompt and the value used when Enter is
  // pressed.
  getSysVar(L"CIRCLERAD", last);
  Request r =
      ask(K::Real, hostFormat(L"Specify radius of circle or [Diameter] <%.4f>:", last.real), L"Diameter").request;
  // The request is built first and then marked positive before it is awaited, so the radius prompt
  // carries both the Diameter keyword and that flag.
  r.positive = true;
  Answer radius = co_await ask(r);
  if (radius.cancelled()) co_return;
  if (radius.none()) {
    // With no stored radius above zero, Enter draws nothing.
    if (last.real > 0) makeCircle(center, last.real);  // Enter takes the last radius
    co_return;
  }
  if (radius.isKeyword(L"Diameter")) {
    Request d = ask(K::Real, L"Specify diameter of circle:").request;
    d.positive = true;
    Answer diameter = co_await ask(d);
    // The diameter is halved, so 10 gives a circle of radius 5. That 5 is then stored as
    // CIRCLERAD.
    if (diameter.status == RTNORM) makeCircle(center, diameter.real / 2);
    co_return;
  }
  makeCircle(center, radius.real);
}

const BuiltinCommand kCircle{L"CIRCLE", false, &circleCommand};
const BuiltinRegistration registration(kCircle);

}  // namespace
}  // namespace host::ed
