// 3DPOLY: a 3D polyline through the points given (Enter or Close ends it; on Esc the
// vertices given so far are kept when there are two). 3DFACE: faces of three or four
// corners; each next face starts from the last two corners, Enter at its third ends.
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_misc.h"
#include "ent_polylines.h"
#include "entaccess.h"

namespace host::ed {
namespace {

void make3dPolyline(const AcGePoint3dArray& points, bool closed) {
  if (points.length() < 2) return;
  appendToCurrentSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, points, closed));
}

BuiltinTask poly3dCommand() {
  using K = Request::Kind;
  Answer start = co_await ask(K::Point, L"Specify start point of polyline:");
  if (start.status != RTNORM) co_return;
  AcGePoint3dArray points;
  points.append(worldPoint(start.point));
  for (;;) {
    AskAwaiter prompt = points.length() >= 3
                            ? ask(K::Point, L"Specify endpoint of line or [Close/Undo]:", L"Close Undo")
                            : ask(K::Point, L"Specify endpoint of line or [Undo]:", L"Undo");
    Answer next = co_await prompt;
    if (next.cancelled() || next.none()) break;
    if (undoPoint(next, points)) continue;
    if (next.isKeyword(L"Close")) {
      make3dPolyline(points, true);
      co_return;
    }
    points.append(worldPoint(next.point));
  }
  make3dPolyline(points, false);
}

BuiltinTask face3dCommand() {
  using K = Request::Kind;
  const wchar_t* const prompts[] = {L"Specify first point or [Invisible]:", L"Specify second point or [Invisible]:",
                                    L"Specify third point or [Invisible] <exit>:",
                                    L"Specify fourth point or [Invisible] <create three-sided face>:"};
  AcGePoint3d corners[4];
  bool visible[4] = {true, true, true, true};
  int index = 0;
  for (;;) {
    Answer a = co_await ask(K::Point, prompts[index], L"Invisible");
    if (a.cancelled()) co_return;
    if (a.isKeyword(L"Invisible")) {
      visible[index] = false;  // the edge that starts at this corner
      continue;
    }
    if (a.none()) {
      if (index < 2) continue;  // the first two corners have no default
      if (index == 2) co_return;
      corners[3] = corners[2];  // a three-sided face
    } else {
      corners[index] = worldPoint(a.point);
      if (index < 3) {
        ++index;
        continue;
      }
    }
    auto* face = new AcDbFace(corners[0], corners[1], corners[2], corners[3]);
    for (int i = 0; i < 4; ++i) entData(face).edgeVisible[i] = visible[i];
    appendToCurrentSpace(face);
    // The next face goes on from this face's last two corners.
    corners[0] = corners[3];
    corners[1] = corners[2];
    for (bool& v : visible) v = true;
    index = 2;
  }
}

const BuiltinCommand k3dPoly{L"3DPOLY", false, &poly3dCommand};
const BuiltinCommand k3dFace{L"3DFACE", false, &face3dCommand};
const BuiltinRegistration polyRegistration(k3dPoly);
const BuiltinRegistration faceRegistration(k3dFace);

}  // namespace
}  // namespace host::ed
