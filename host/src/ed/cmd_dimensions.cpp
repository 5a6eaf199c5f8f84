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

enum class Dim { Linear, Aligned, Angular, ArcLength, Diameter, Radius, Jogged, Ordinate };
// How a linear dimension is turned: from where its line is placed, or as asked.
enum class Turn { Auto, Horizontal, Vertical, Rotated };

// What an entity gives a dimension: a line's ends, or an arc's or circle's centre, radius
// and (for arcs) end angles.
struct Measured {
  enum class Kind { None, Line, Arc, Circle } kind = Kind::None;
  AcGePoint3d start, end, center;
  double radius = 0, startAngle = 0, endAngle = 0;
};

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

AcGePoint3d towards(const AcGePoint3d& center, double radius, const AcGePoint3d& to) {
  AcGeVector3d v = to - center;
  if (v.isZeroLength()) v = AcGeVector3d::kXAxis;
  return center + v.normal() * radius;
}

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

const wchar_t* locationKeywords(Dim kind) {
  switch (kind) {
    case Dim::Linear: return L"Mtext Text Angle Horizontal Vertical Rotated";
    case Dim::Angular: return L"Mtext Text Angle Quadrant";
    case Dim::ArcLength: return L"Mtext Text Angle Partial Leader";
    case Dim::Ordinate: return L"Xdatum Ydatum Mtext Text Angle";
    default: return L"Mtext Text Angle";
  }
}

BuiltinTask dimension(Dim kind, Turn turn) {
  using K = Request::Kind;
  AcGePoint3d p1, p2, vertex;
  Measured first, second;
  AcGePoint3d override;
  double rotation = 0;
  if (turn == Turn::Rotated) {
    Answer r = co_await ask(K::Real, L"Specify angle of dimension line <0>:");
    if (r.cancelled()) co_return;
    if (r.status == RTNORM) rotation = radians(r.real);
  }
  // What is measured.
  switch (kind) {
    case Dim::Linear:
    case Dim::Aligned: {
      Answer a = co_await ask(K::Point, L"Specify first extension line origin or <select object>:");
      if (a.cancelled()) co_return;
      if (a.none()) {
        Answer e = co_await ask(K::Entity, L"Select object to dimension:");
        if (e.status != RTNORM) co_return;
        first = measuredOf(e);
        if (first.kind == Measured::Kind::Circle || first.kind == Measured::Kind::None) {
          print(L"Object selected is not a line or an arc.\n");
          co_return;
        }
        p1 = first.start;
        p2 = first.end;
      } else {
        p1 = worldPoint(a.point);
        Answer b = co_await ask(K::Point, L"Specify second extension line origin:");
        if (b.status != RTNORM) co_return;
        p2 = worldPoint(b.point);
      }
      break;
    }
    case Dim::Angular: {
      Answer e = co_await ask(K::Entity, L"Select arc, circle, line, or <specify vertex>:");
      if (e.cancelled()) co_return;
      if (e.none()) {
        Answer v = co_await ask(K::Point, L"Specify angle vertex:");
        if (v.status != RTNORM) co_return;
        Answer a = co_await ask(K::Point, L"Specify first angle endpoint:");
        if (a.status != RTNORM) co_return;
        Answer b = co_await ask(K::Point, L"Specify second angle endpoint:");
        if (b.status != RTNORM) co_return;
        vertex = worldPoint(v.point);
        p1 = worldPoint(a.point);
        p2 = worldPoint(b.point);
        break;
      }
      first = measuredOf(e);
      if (first.kind == Measured::Kind::Line) {
        Answer s = co_await ask(K::Entity, L"Select second line:");
        if (s.status != RTNORM) co_return;
        second = measuredOf(s);
        if (second.kind != Measured::Kind::Line) {
          print(L"Object selected is not a line.\n");
          co_return;
        }
      } else if (first.kind == Measured::Kind::Arc) {
        vertex = first.center;
        p1 = first.start;
        p2 = first.end;
      } else {
        print(L"Select an arc or a line, or press Enter for a vertex.\n");
        co_return;
      }
      break;
    }
    case Dim::ArcLength:
    case Dim::Diameter:
    case Dim::Radius:
    case Dim::Jogged: {
      Answer e = co_await ask(K::Entity, kind == Dim::ArcLength ? L"Select arc or polyline arc segment:"
                                                              : L"Select arc or circle:");
      if (e.status != RTNORM) co_return;
      first = measuredOf(e);
      bool fits = first.kind == Measured::Kind::Arc ||
                  (kind != Dim::ArcLength && first.kind == Measured::Kind::Circle);
      if (!fits) {
        print(kind == Dim::ArcLength ? L"Object selected is not an arc.\n" : L"Object selected is not a circle or an arc.\n");
        co_return;
      }
      if (kind == Dim::Jogged) {
        Answer o = co_await ask(K::Point, L"Specify center location override:");
        if (o.status != RTNORM) co_return;
        override = worldPoint(o.point);
      }
      break;
    }
    case Dim::Ordinate: {
      Answer f = co_await ask(K::Point, L"Specify feature location:");
      if (f.status != RTNORM) co_return;
      p1 = worldPoint(f.point);
      break;
    }
  }
  // Where it goes, with its text.
  std::wstring text;
  double textAngle = 0;
  std::optional<bool> xDatum;
  AcGePoint3d location;
  for (;;) {
    Answer l = co_await ask(K::Point, locationPrompt(kind), locationKeywords(kind));
    if (l.cancelled()) co_return;
    if (l.status == RTNORM) {
      location = worldPoint(l.point);
      break;
    }
    if (l.isKeyword(L"Mtext") || l.isKeyword(L"Text")) {
      Answer t = co_await ask(K::Text, L"Enter dimension text <measured>:");
      if (t.cancelled()) co_return;
      text = t.text;
    } else if (l.isKeyword(L"Angle")) {
      Answer a = co_await ask(K::Real, L"Specify angle of dimension text:");
      if (a.cancelled()) co_return;
      if (a.status == RTNORM) textAngle = radians(a.real);
    } else if (l.isKeyword(L"Horizontal") || l.isKeyword(L"Vertical")) {
      turn = l.isKeyword(L"Horizontal") ? Turn::Horizontal : Turn::Vertical;
    } else if (l.isKeyword(L"Rotated")) {
      Answer r = co_await ask(K::Real, L"Specify angle of dimension line <0>:");
      if (r.cancelled()) co_return;
      turn = Turn::Rotated;
      rotation = r.status == RTNORM ? radians(r.real) : 0;
    } else if (l.isKeyword(L"Xdatum") || l.isKeyword(L"Ydatum")) {
      xDatum = l.isKeyword(L"Xdatum");
    } else if (!l.none()) {
      print(L"That option is not offered here.\n");
    }
  }
  AcGePoint3d jog;
  if (kind == Dim::Jogged) {
    Answer j = co_await ask(K::Point, L"Specify jog location:");
    if (j.status != RTNORM) co_return;
    jog = worldPoint(j.point);
  }
  // The dimension.
  const ACHAR* shown = text.empty() ? nullptr : text.c_str();
  AcDbDimension* dim = nullptr;
  double value = 0;
  switch (kind) {
    case Dim::Linear: {
      if (turn == Turn::Auto) {
        bool betweenX = location.x >= std::min(p1.x, p2.x) && location.x <= std::max(p1.x, p2.x);
        bool betweenY = location.y >= std::min(p1.y, p2.y) && location.y <= std::max(p1.y, p2.y);
        bool vertical = !betweenX && (betweenY || std::fabs(p2.y - p1.y) > std::fabs(p2.x - p1.x));
        rotation = vertical ? std::numbers::pi / 2 : 0;
      } else if (turn != Turn::Rotated) {
        rotation = turn == Turn::Vertical ? std::numbers::pi / 2 : 0;
      }
      value = std::fabs((p2.x - p1.x) * std::cos(rotation) + (p2.y - p1.y) * std::sin(rotation));
      dim = new AcDbRotatedDimension(rotation, p1, p2, location, shown);
      break;
    }
    case Dim::Aligned:
      value = p1.distanceTo(p2);
      dim = new AcDbAlignedDimension(p1, p2, location, shown);
      break;
    case Dim::Angular:
      if (first.kind == Measured::Kind::Line) {
        AcGeVector3d a = first.end - first.start, b = second.end - second.start;
        value = std::acos(std::clamp(a.normal().dotProduct(b.normal()), -1.0, 1.0));
        dim = new AcDb2LineAngularDimension(first.start, first.end, second.start, second.end, location, shown);
      } else {
        value = included(std::atan2(p1.y - vertex.y, p1.x - vertex.x), std::atan2(p2.y - vertex.y, p2.x - vertex.x));
        dim = new AcDb3PointAngularDimension(vertex, p1, p2, location, shown);
      }
      value *= 180.0 / std::numbers::pi;
      break;
    case Dim::ArcLength:
      value = first.radius * included(first.startAngle, first.endAngle);
      dim = new AcDbArcDimension(first.center, first.start, first.end, location, shown);
      break;
    case Dim::Diameter: {
      AcGePoint3d chord = towards(first.center, first.radius, location);
      AcGePoint3d far = first.center + (first.center - chord);
      value = 2 * first.radius;
      dim = new AcDbDiametricDimension(chord, far, chord.distanceTo(location), shown);
      break;
    }
    case Dim::Radius: {
      AcGePoint3d chord = towards(first.center, first.radius, location);
      value = first.radius;
      dim = new AcDbRadialDimension(first.center, chord, chord.distanceTo(location), shown);
      break;
    }
    case Dim::Jogged:
      value = first.radius;
      dim = new AcDbRadialDimensionLarge(first.center, towards(first.center, first.radius, location), override, jog,
                                         std::numbers::pi / 4, shown);
      break;
    case Dim::Ordinate: {
      bool useX = xDatum.value_or(std::fabs(location.y - p1.y) > std::fabs(location.x - p1.x));
      value = useX ? p1.x : p1.y;
      dim = new AcDbOrdinateDimension(useX, p1, location, shown);
      break;
    }
  }
  dim->setTextPosition(location);
  dim->setTextRotation(textAngle);
  if (appendToCurrentSpace(dim)) print(hostFormat(L"Dimension text = %.4f\n", value));
}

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
    if (!chosen) continue;  // Enter asks again
    BuiltinTask sub = dimension(chosen->kind, chosen->turn);
    sub.start();
    while (!sub.done()) {
      Answer answer = co_await ask(sub.request());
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
