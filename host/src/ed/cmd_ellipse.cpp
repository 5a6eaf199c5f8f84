// ELLIPSE: by the end points of one axis and the distance to the other (or a rotation
// about the first), or by its centre; Arc adds start and end angles. With PELLIPSE 1 the
// ellipse is drawn as a closed polyline, and the Arc option is not offered.
#include <cmath>
#include <numbers>

#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edsysvars.h"
#include "ent_curves.h"
#include "ent_polylines.h"

namespace host::ed {
namespace {

// major runs from the centre to one end of the long axis. ratio is the short axis length over the
// long, in (0, 1].
struct Shape {
  AcGePoint3d center;
  AcGeVector3d major;
  double ratio = 1;
};

// The ellipse from its centre, one axis end and the half length of the other axis.
bool shapeOf(const AcGePoint3d& center, const AcGePoint3d& axisEnd, double other, Shape& out) {
  AcGeVector3d axis = axisEnd - center;
  double half = axis.length();
  // Writing `!(other > 0)` rejects NaN as well as zero and negative values.
  if (half <= 0 || !(other > 0)) return false;
  out.center = center;
  if (other <= half) {
    out.major = axis;
    out.ratio = other / half;
  } else {  // the other axis is the longer one
    out.major = AcGeVector3d(-axis.y, axis.x, 0) * (other / half);
    out.ratio = half / other;
  }
  return true;
}

void makeEllipse(const Shape& s, double start, double end) {
  // With PELLIPSE 1, the start and end angles are not used. The shape is 16 vertices spaced evenly
  // in parameter. The minor vector is major turned 90° in XY and scaled by ratio, and the centre's
  // z becomes the elevation.
  if (sysVarInt(L"PELLIPSE") == 1) {
    constexpr int kVertices = 16;
    auto* pline = new AcDbPolyline(kVertices);
    AcGeVector3d minor = AcGeVector3d(-s.major.y, s.major.x, 0) * s.ratio;
    for (int i = 0; i < kVertices; ++i) {
      double t = 2 * std::numbers::pi * i / kVertices;
      AcGePoint3d p = s.center + s.major * std::cos(t) + minor * std::sin(t);
      pline->addVertexAt(i, AcGePoint2d(p.x, p.y));
    }
    pline->setElevation(s.center.z);
    pline->setClosed(true);
    appendToCurrentSpace(pline);
    return;
  }
  appendToCurrentSpace(new AcDbEllipse(s.center, AcGeVector3d::kZAxis, s.major, s.ratio, start, end));
}

BuiltinTask ellipseCommand() {
  using K = Request::Kind;
  // PELLIPSE is read at the start to pick the first prompt; makeEllipse reads it again when
  // drawing.
  bool polyline = sysVarInt(L"PELLIPSE") == 1;
  AskAwaiter firstPrompt = polyline
                               ? ask(K::Point, L"Specify axis endpoint of ellipse or [Center]:", L"Center")
                               : ask(K::Point, L"Specify axis endpoint of ellipse or [Arc/Center]:", L"Arc Center");
  Answer first = co_await firstPrompt;
  bool arc = first.isKeyword(L"Arc");
  // After Arc, the axis prompt is asked again. Center given there still leads to the centre
  // branch.
  if (arc) first = co_await ask(K::Point, L"Specify axis endpoint of elliptical arc or [Center]:", L"Center");
  AcGePoint3d center, axisEnd;
  if (first.isKeyword(L"Center")) {
    Answer c = co_await ask(K::Point, L"Specify center of ellipse:");
    if (c.status != RTNORM) co_return;
    Answer e = co_await ask(K::Point, L"Specify endpoint of axis:");
    if (e.status != RTNORM) co_return;
    center = worldPoint(c.point);
    axisEnd = worldPoint(e.point);
  } else {
    if (first.status != RTNORM) co_return;
    Answer e = co_await ask(K::Point, L"Specify other endpoint of axis:");
    if (e.status != RTNORM) co_return;
    AcGePoint3d a = worldPoint(first.point), b = worldPoint(e.point);
    // The two answers are the ends of the first axis. The centre is their midpoint, and the second
    // point is used as the axis end.
    center = AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    axisEnd = b;
  }
  Request distance = ask(K::Distance, L"Specify distance to other axis or [Rotation]:", L"Rotation").request;
  distance.positive = true;
  Answer d = co_await ask(distance);
  // Anything other than a distance or the Rotation keyword ends the command.
  if (d.status != RTNORM && !d.isKeyword(L"Rotation")) co_return;
  double other = 0;
  if (d.isKeyword(L"Rotation")) {
    Answer r = co_await ask(K::Real, L"Specify rotation around major axis:");
    if (r.status != RTNORM) co_return;
    // Under Rotation, the other half axis is the first half axis times cos(rotation). For example,
    // a half axis of 4 at 60° gives 2.
    other = center.distanceTo(axisEnd) * std::cos(radians(r.real));
  } else {
    // The answer is turned into the other half length, with the centre passed as the base point.
    other = distanceOf(d, center);
  }
  Shape shape;
  if (!shapeOf(center, axisEnd, other, shape)) {
    print(L"Invalid ellipse.\n");
    co_return;
  }
  // Without Arc, the ellipse runs over the full parameter range from 0 to 2π.
  double start = 0, end = 2 * std::numbers::pi;
  if (arc) {
    Answer s = co_await ask(K::Real, L"Specify start angle or [Parameter]:", L"Parameter");
    if (s.status != RTNORM) co_return;
    Answer e = co_await ask(K::Real, L"Specify end angle or [Parameter/Included angle]:", L"Parameter Included");
    if (e.status != RTNORM) co_return;
    start = radians(s.real);
    end = radians(e.real);
  }
  makeEllipse(shape, start, end);
}

const BuiltinCommand kEllipse{L"ELLIPSE", false, &ellipseCommand};
const BuiltinRegistration registration(kEllipse);

}  // namespace
}  // namespace host::ed
