// The dimension commands (DIMLINEAR, DIMALIGNED, DIMANGULAR, DIMARC, DIMDIAMETER,
// DIMRADIUS, DIMJOGGED, DIMORDINATE) and the legacy DIM mode, whose "Dim:" prompt runs
// them one after another until "exit". One coroutine asks every kind's prompts: what it
// measures, then the placement with the text options, then makes the dimension in the
// current dimension style (DIMSTYLE) and shows its measurement.
#include <cmath>
#include <numbers>
#include <optional>

#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_curves.h"
#include "ent_dimensions.h"
#include "wformat.h"

namespace host::ed {
namespace {

// The kind picks the measuring steps in askMeasured, the location prompt and its keywords, and the
// builder in makeDimension.
enum class Dim { Linear, Aligned, Angular, ArcLength, Diameter, Radius, Jogged, Ordinate };
// How a linear dimension is turned: from where its line is placed, or as asked.
enum class Turn { Auto, Horizontal, Vertical, Rotated };

// What an entity gives a dimension: a line's ends, or an arc's or circle's centre, radius
// and (for arcs) end angles.
struct Measured {
  // None means the entity could not be opened or is not a line, arc or circle. Every ask step
  // treats None as a refusal.
  enum class Kind { None, Line, Arc, Circle } kind = Kind::None;
  AcGePoint3d start, end, center;
  double radius = 0, startAngle = 0, endAngle = 0;
};

// For an arc, the start and end points are filled as well as the centre and angles. Arc-based
// kinds can then use start and end just as they do a line's ends.
Measured measuredOf(const Answer& a) {
  Measured m;
  AcDbEntityPointer ent(entityOf(a), AcDb::kForRead);
  if (ent.openStatus() != Acad::eOk) return m;
  if (auto* l = AcDbLine::cast(ent.object())) {
    m.kind = Measured::Kind::Line;
    m.start = l->startPoint();
    m.end = l->endPoint();
  } else if (auto* arc = AcDbArc::cast(ent.object())) {
    m.kind = Measured::Kind::Arc;
    m.center = arc->center();
    m.radius = arc->radius();
    m.startAngle = arc->startAngle();
    m.endAngle = arc->endAngle();
    arc->getStartPoint(m.start);
    arc->getEndPoint(m.end);
  } else if (auto* c = AcDbCircle::cast(ent.object())) {
    m.kind = Measured::Kind::Circle;
    m.center = c->center();
    m.radius = c->radius();
  }
  return m;
}

// Returns the point at distance radius from the centre, in the direction of `to`. It falls back to
// +X when `to` is the centre. For example, centre (0,0), radius 2 and to (3,4) give (1.2,1.6).
AcGePoint3d towards(const AcGePoint3d& center, double radius, const AcGePoint3d& to) {
  AcGeVector3d v = to - center;
  if (v.isZeroLength()) v = AcGeVector3d::kXAxis;
  return center + v.normal() * radius;
}

// Gives the counterclockwise sweep from `from` to `to`, in [0, 2π). fmod keeps the sign of its
// first operand, so a negative remainder is lifted by 2π. For example, from 3π/2 to π/2: fmod
// gives −π, which becomes π.
double included(double from, double to) {
  double a = std::fmod(to - from, 2 * std::numbers::pi);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

const wchar_t* locationPrompt(Dim kind) {
  switch (kind) {
    case Dim::Linear: return L"Specify dimension line location or [Mtext/Text/Angle/Horizontal/Vertical/Rotated]:";
    case Dim::Angular: return L"Specify dimension arc line location or [Mtext/Text/Angle/Quadrant]:";
    case Dim::ArcLength: return L"Specify arc length dimension location, or [Mtext/Text/Angle/Partial/Leader]:";
    case Dim::Ordinate: return L"Specify leader endpoint or [Xdatum/Ydatum/Mtext/Text/Angle]:";
    default: return L"Specify dimension line location or [Mtext/Text/Angle]:";
  }
}

// Each list must match the bracketed options of locationPrompt for the same kind. The default
// branch serves Aligned, Diameter, Radius and Jogged.
const wchar_t* locationKeywords(Dim kind) {
  switch (kind) {
    case Dim::Linear: return L"Mtext Text Angle Horizontal Vertical Rotated";
    case Dim::Angular: return L"Mtext Text Angle Quadrant";
    case Dim::ArcLength: return L"Mtext Text Angle Partial Leader";
    case Dim::Ordinate: return L"Xdatum Ydatum Mtext Text Angle";
    default: return L"Mtext Text Angle";
  }
}

// What a dimension is made from, gathered step by step. A step that ends the command
// (cancelled, or refused what it was given) leaves `stopped` set.
struct DimInput {
  DimInput(Dim kind, Turn turn) : kind(kind), turn(turn) {}
  Dim kind;
  Turn turn;
  double rotation = 0;  // of a rotated linear dimension
  // For linear, aligned and angular dimensions, p1 and p2 are the points measured. For ordinate,
  // p1 is the feature point. vertex is used only by the three-point angular form, and override and
  // jog only by the jogged one.
  AcGePoint3d p1, p2, vertex, override, jog, location;
  // second is filled only for the two-line angular form.
  Measured first, second;
  std::wstring text;  // "": the measurement
  double textAngle = 0;
  // When unset, ordinateDimension picks the axis from where the leader ends. Xdatum sets it to
  // true and Ydatum to false.
  std::optional<bool> xDatum;
  bool stopped = false;
};

using K = Request::Kind;

// Every ask step sets stopped first and clears it only on its last line, so each early co_return
// leaves it set. Here, Enter keeps the rotation at 0.
BuiltinTask askRotation(DimInput& in) {
  in.stopped = true;
  Answer r = co_await ask(K::Real, L"Specify angle of dimension line <0>:");
  if (r.cancelled()) co_return;
  if (r.status == RTNORM) in.rotation = radians(r.real);
  in.stopped = false;
}

// Linear and aligned: two points, or the ends of a line or an arc.
BuiltinTask askExtensionOrigins(DimInput& in) {
  in.stopped = true;
  Answer a = co_await ask(K::Point, L"Specify first extension line origin or <select object>:");
  if (a.cancelled()) co_return;
  // Enter at the first origin switches to picking an object whose ends become both origins.
  if (a.none()) {
    Answer e = co_await ask(K::Entity, L"Select object to dimension:");
    if (e.status != RTNORM) co_return;
    in.first = measuredOf(e);
    // A circle, or an entity that could not be read, has no ends to use, so the command ends.
    if (in.first.kind == Measured::Kind::Circle || in.first.kind == Measured::Kind::None) {
      print(L"Object selected is not a line or an arc.\n");
      co_return;
    }
    in.p1 = in.first.start;
    in.p2 = in.first.end;
  } else {
    in.p1 = worldPoint(a.point);
    Answer b = co_await ask(K::Point, L"Specify second extension line origin:");
    if (b.status != RTNORM) co_return;
    in.p2 = worldPoint(b.point);
  }
  in.stopped = false;
}

BuiltinTask askVertexAndEnds(DimInput& in) {
  in.stopped = true;
  Answer v = co_await ask(K::Point, L"Specify angle vertex:");
  if (v.status != RTNORM) co_return;
  Answer a = co_await ask(K::Point, L"Specify first angle endpoint:");
  if (a.status != RTNORM) co_return;
  Answer b = co_await ask(K::Point, L"Specify second angle endpoint:");
  if (b.status != RTNORM) co_return;
  // Points are converted to world coordinates only after all three answers are in.
  in.vertex = worldPoint(v.point);
  in.p1 = worldPoint(a.point);
  in.p2 = worldPoint(b.point);
  in.stopped = false;
}

// Angular: two lines, an arc, or a vertex and two points.
BuiltinTask askAngle(DimInput& in) {
  in.stopped = true;
  Answer e = co_await ask(K::Entity, L"Select arc, circle, line, or <specify vertex>:");
  if (e.cancelled()) co_return;
  // Enter hands over to the vertex-and-points steps, and their stopped result becomes this step's
  // result.
  if (e.none()) co_return co_await askVertexAndEnds(in);
  in.first = measuredOf(e);
  // For two lines, the second pick must also be a line. angularDimension then measures the angle
  // between their directions.
  if (in.first.kind == Measured::Kind::Line) {
    Answer s = co_await ask(K::Entity, L"Select second line:");
    if (s.status != RTNORM) co_return;
    in.second = measuredOf(s);
    if (in.second.kind != Measured::Kind::Line) {
      print(L"Object selected is not a line.\n");
      co_return;
    }
  } else if (in.first.kind == Measured::Kind::Arc) {
    // An arc is measured like the three-point form: its centre is the vertex and its ends are the
    // two endpoints.
    in.vertex = in.first.center;
    in.p1 = in.first.start;
    in.p2 = in.first.end;
  } else {
    // Any other kind of entity ends the command with this hint.
    print(L"Select an arc or a line, or press Enter for a vertex.\n");
    co_return;
  }
  in.stopped = false;
}

// Arc length, diameter, radius and jogged: an arc (or a circle), and the jogged one's centre.
BuiltinTask askCurve(DimInput& in) {
  in.stopped = true;
  const bool arcOnly = in.kind == Dim::ArcLength;
  Answer e = co_await ask(K::Entity, arcOnly ? L"Select arc or polyline arc segment:" : L"Select arc or circle:");
  if (e.status != RTNORM) co_return;
  in.first = measuredOf(e);
  // An arc always passes; a circle passes only when the kind is not arc length. For example, with
  // DIMARC a circle is refused because arcOnly is true.
  if (in.first.kind != Measured::Kind::Arc && (arcOnly || in.first.kind != Measured::Kind::Circle)) {
    print(arcOnly ? L"Object selected is not an arc.\n" : L"Object selected is not a circle or an arc.\n");
    co_return;
  }
  // Only the jogged kind asks for a centre override point.
  if (in.kind == Dim::Jogged) {
    Answer o = co_await ask(K::Point, L"Specify center location override:");
    if (o.status != RTNORM) co_return;
    in.override = worldPoint(o.point);
  }
  in.stopped = false;
}

BuiltinTask askFeature(DimInput& in) {
  in.stopped = true;
  Answer f = co_await ask(K::Point, L"Specify feature location:");
  if (f.status != RTNORM) co_return;
  in.p1 = worldPoint(f.point);
  in.stopped = false;
}

// What is measured.
BuiltinTask askMeasured(DimInput& in) {
  // The default branch covers ArcLength, Diameter, Radius and Jogged.
  switch (in.kind) {
    case Dim::Linear:
    case Dim::Aligned: co_return co_await askExtensionOrigins(in);
    case Dim::Angular: co_return co_await askAngle(in);
    case Dim::Ordinate: co_return co_await askFeature(in);
    default: co_return co_await askCurve(in);
  }
}

// One option of the location prompt.
BuiltinTask askLocationOption(DimInput& in, const Answer& l) {
  in.stopped = true;
  // Typed text replaces the measurement. Empty text keeps the measurement, since an empty string
  // means the measurement.
  if (l.isKeyword(L"Mtext") || l.isKeyword(L"Text")) {
    Answer t = co_await ask(K::Text, L"Enter dimension text <measured>:");
    if (t.cancelled()) co_return;
    in.text = t.text;
  } else if (l.isKeyword(L"Angle")) {
    Answer a = co_await ask(K::Real, L"Specify angle of dimension text:");
    if (a.cancelled()) co_return;
    // Enter keeps the text angle that was set before.
    if (a.status == RTNORM) in.textAngle = radians(a.real);
  } else if (l.isKeyword(L"Horizontal") || l.isKeyword(L"Vertical")) {
    in.turn = l.isKeyword(L"Horizontal") ? Turn::Horizontal : Turn::Vertical;
  } else if (l.isKeyword(L"Rotated")) {
    Answer r = co_await ask(K::Real, L"Specify angle of dimension line <0>:");
    if (r.cancelled()) co_return;
    in.turn = Turn::Rotated;
    // Enter gives a rotation of 0. The turn becomes Rotated either way, overriding Auto,
    // Horizontal or Vertical.
    in.rotation = r.status == RTNORM ? radians(r.real) : 0;
  } else if (l.isKeyword(L"Xdatum") || l.isKeyword(L"Ydatum")) {
    in.xDatum = l.isKeyword(L"Xdatum");
  } else if (!l.none()) {
    print(L"That option is not offered here.\n");
  }
  in.stopped = false;
}

// Where it goes, with its text options asked until a point is given.
BuiltinTask askLocation(DimInput& in) {
  // The prompt repeats after each option until a point is given or a cancel arrives. Options may
  // be chosen several times, and the last one wins.
  for (;;) {
    in.stopped = true;
    Answer l = co_await ask(K::Point, locationPrompt(in.kind), locationKeywords(in.kind));
    if (l.cancelled()) co_return;
    if (l.status == RTNORM) {
      in.location = worldPoint(l.point);
      in.stopped = false;
      co_return;
    }
    co_await askLocationOption(in, l);
    // askLocationOption leaves stopped set only on a cancel.
    if (in.stopped) co_return;
  }
}

BuiltinTask askJog(DimInput& in) {
  in.stopped = true;
  Answer j = co_await ask(K::Point, L"Specify jog location:");
  if (j.status != RTNORM) co_return;
  in.jog = worldPoint(j.point);
  in.stopped = false;
}

// A made dimension and the measurement it shows.
struct Made {
  // A new object created by the builder, with the value printed once the dimension is added.
  AcDbDimension* dim;
  double value;
};

Made linearDimension(DimInput& in, const ACHAR* shown) {
  const AcGePoint3d &p1 = in.p1, &p2 = in.p2, &location = in.location;
  double rotation = in.rotation;
  // In Auto mode the line is vertical when the location lies outside the points' X range and
  // either inside their Y range or the points differ more in Y. For p1 (0,0) and p2 (10,2),
  // location (5,8) gives horizontal and value 10, while location (15,1) gives vertical and value
  // 2.
  if (in.turn == Turn::Auto) {
    bool betweenX = location.x >= std::min(p1.x, p2.x) && location.x <= std::max(p1.x, p2.x);
    bool betweenY = location.y >= std::min(p1.y, p2.y) && location.y <= std::max(p1.y, p2.y);
    bool vertical = !betweenX && (betweenY || std::fabs(p2.y - p1.y) > std::fabs(p2.x - p1.x));
    rotation = vertical ? std::numbers::pi / 2 : 0;
  } else if (in.turn != Turn::Rotated) {
    rotation = in.turn == Turn::Vertical ? std::numbers::pi / 2 : 0;
  }
  // The value is the length of p2−p1 projected on the dimension line's direction (cos r, sin r).
  const double value = std::fabs((p2.x - p1.x) * std::cos(rotation) + (p2.y - p1.y) * std::sin(rotation));
  return {new AcDbRotatedDimension(rotation, p1, p2, location, shown), value};
}

// In degrees.
Made angularDimension(const DimInput& in, const ACHAR* shown) {
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  const Measured &first = in.first, &second = in.second;
  if (first.kind == Measured::Kind::Line) {
    AcGeVector3d a = first.end - first.start, b = second.end - second.start;
    // The angle between the two lines' directions lies in [0, π]. Clamping keeps a rounded dot
    // product inside acos's domain. For example, directions (1,0) and (0,1) give 90.
    const double value = std::acos(std::clamp(a.normal().dotProduct(b.normal()), -1.0, 1.0));
    return {new AcDb2LineAngularDimension(first.start, first.end, second.start, second.end, in.location, shown),
            value* kDegrees};
  }
  const AcGePoint3d &vertex = in.vertex, &p1 = in.p1, &p2 = in.p2;
  // The angle is swept counterclockwise from p1 to p2 about the vertex. For vertex (0,0), p1 (1,0)
  // and p2 (0,−1), atan2 gives 0 and −π/2, so the value is 270.
  const double value =
      included(std::atan2(p1.y - vertex.y, p1.x - vertex.x), std::atan2(p2.y - vertex.y, p2.x - vertex.x));
  return {new AcDb3PointAngularDimension(vertex, p1, p2, in.location, shown), value* kDegrees};
}

Made diametricDimension(const DimInput& in, const ACHAR* shown) {
  // chord is the point on the circle facing the location, and far is its opposite through the
  // centre. The leader length is the distance from chord to the location. For centre (0,0), r 5
  // and location (10,0), this gives chord (5,0), far (−5,0) and leader 5.
  const AcGePoint3d chord = towards(in.first.center, in.first.radius, in.location);
  const AcGePoint3d far = in.first.center + (in.first.center - chord);
  return {new AcDbDiametricDimension(chord, far, chord.distanceTo(in.location), shown), 2 * in.first.radius};
}

Made radialDimension(const DimInput& in, const ACHAR* shown) {
  const AcGePoint3d chord = towards(in.first.center, in.first.radius, in.location);
  return {new AcDbRadialDimension(in.first.center, chord, chord.distanceTo(in.location), shown), in.first.radius};
}

Made ordinateDimension(const DimInput& in, const ACHAR* shown) {
  const AcGePoint3d &p1 = in.p1, &location = in.location;
  // Without Xdatum or Ydatum, the X datum is used when the leader runs farther in Y than in X. The
  // value shown is the feature's own coordinate. For feature (3,7) and location (3,12), useX is
  // true and the value is 3.
  const bool useX = in.xDatum.value_or(std::fabs(location.y - p1.y) > std::fabs(location.x - p1.x));
  return {new AcDbOrdinateDimension(useX, p1, location, shown), useX ? p1.x : p1.y};
}

Made makeDimension(DimInput& in) {
  // A null text pointer makes the dimension show its measurement. The pointer refers to in.text,
  // which outlives the builder call.
  const ACHAR* shown = in.text.empty() ? nullptr : in.text.c_str();
  const Measured& first = in.first;
  switch (in.kind) {
    case Dim::Linear: return linearDimension(in, shown);
    case Dim::Aligned: return {new AcDbAlignedDimension(in.p1, in.p2, in.location, shown), in.p1.distanceTo(in.p2)};
    case Dim::Angular: return angularDimension(in, shown);
    case Dim::ArcLength:
      return {new AcDbArcDimension(first.center, first.start, first.end, in.location, shown),
              first.radius* included(first.startAngle, first.endAngle)};
    case Dim::Diameter: return diametricDimension(in, shown);
    case Dim::Radius: return radialDimension(in, shown);
    case Dim::Jogged:
      // The jog is drawn at a fixed angle of π/4 (45°).
      return {new AcDbRadialDimensionLarge(first.center, towards(first.center, first.radius, in.location), in.override,
                                           in.jog, std::numbers::pi / 4, shown),
              first.radius};
    case Dim::Ordinate: return ordinateDimension(in, shown);
  }
  // This is reached only by a value outside the enum.
  return {nullptr, 0};
}

// Steps run in a fixed order: rotation (only for DIM's ROTated), then what is measured, then
// location, then the jog for jogged only. The command ends after any step that leaves stopped set.
BuiltinTask dimension(Dim kind, Turn turn) {
  DimInput in(kind, turn);
  if (turn == Turn::Rotated) {
    co_await askRotation(in);
    if (in.stopped) co_return;
  }
  co_await askMeasured(in);
  if (in.stopped) co_return;
  co_await askLocation(in);
  if (in.stopped) co_return;
  if (kind == Dim::Jogged) {
    co_await askJog(in);
    if (in.stopped) co_return;
  }
  const Made made = makeDimension(in);
  // The text sits at the chosen location. Its rotation is whatever the Angle option set, or 0.
  made.dim->setTextPosition(in.location);
  made.dim->setTextRotation(in.textAngle);
  // The measurement is printed only when adding the dimension to the current space succeeds.
  if (appendToCurrentSpace(made.dim)) print(hostFormat(L"Dimension text = %.4f\n", made.value));
}

// One instantiation per kind gives each command a no-argument coroutine matching BuiltinCommand.
template <Dim kind>
BuiltinTask dimensionCommand() {
  return dimension(kind, Turn::Auto);
}

// DIM: the legacy dimensioning mode. Each sub-command's prompts are passed through the
// "Dim:" command's own prompts; Esc cancels the mode, "exit" ends it.
BuiltinTask dimCommand() {
  struct Sub {
    const wchar_t* keyword;
    Dim kind;
    Turn turn;
  };
  const Sub subs[] = {{L"HORizontal", Dim::Linear, Turn::Horizontal}, {L"VERtical", Dim::Linear, Turn::Vertical},
                      {L"ALIgned", Dim::Aligned, Turn::Auto},         {L"ROTated", Dim::Linear, Turn::Rotated},
                      {L"RADius", Dim::Radius, Turn::Auto},           {L"DIAmeter", Dim::Diameter, Turn::Auto},
                      {L"ANGular", Dim::Angular, Turn::Auto},         {L"ORDinate", Dim::Ordinate, Turn::Auto}};
  for (;;) {
    Answer a = co_await ask(Request::Kind::Keyword, L"Dim:",
                            L"HORizontal VERtical ALIgned ROTated RADius DIAmeter ANGular ORDinate Exit");
    if (a.cancelled() || a.isKeyword(L"Exit")) co_return;
    const Sub* chosen = nullptr;
    for (const Sub& s : subs)
      if (a.isKeyword(s.keyword)) chosen = &s;
    // Enter, or an answer matching no sub-command, asks "Dim:" again.
    if (!chosen) continue;  // Enter asks again
    // The sub-command's coroutine is driven by hand. Each request it poses is asked by this
    // coroutine and the answer is handed back through resume, so its prompts run inside DIM.
    BuiltinTask sub = dimension(chosen->kind, chosen->turn);
    sub.start();
    while (!sub.done()) {
      Answer answer = co_await ask(sub.request());
      // The answer is passed to the sub-command before the cancel check, so it sees the cancel
      // before the whole mode ends.
      sub.resume(answer);
      if (answer.cancelled()) co_return;
    }
  }
}

const BuiltinCommand kDimLinear{L"DIMLINEAR", false, &dimensionCommand<Dim::Linear>};
const BuiltinCommand kDimAligned{L"DIMALIGNED", false, &dimensionCommand<Dim::Aligned>};
const BuiltinCommand kDimAngular{L"DIMANGULAR", false, &dimensionCommand<Dim::Angular>};
const BuiltinCommand kDimArc{L"DIMARC", false, &dimensionCommand<Dim::ArcLength>};
const BuiltinCommand kDimDiameter{L"DIMDIAMETER", false, &dimensionCommand<Dim::Diameter>};
const BuiltinCommand kDimRadius{L"DIMRADIUS", false, &dimensionCommand<Dim::Radius>};
const BuiltinCommand kDimJogged{L"DIMJOGGED", false, &dimensionCommand<Dim::Jogged>};
const BuiltinCommand kDimOrdinate{L"DIMORDINATE", false, &dimensionCommand<Dim::Ordinate>};
const BuiltinCommand kDim{L"DIM", false, &dimCommand};
const BuiltinRegistration r1(kDimLinear), r2(kDimAligned), r3(kDimAngular), r4(kDimArc), r5(kDimDiameter),
    r6(kDimRadius), r7(kDimJogged), r8(kDimOrdinate), r9(kDim);

}  // namespace
}  // namespace host::ed
