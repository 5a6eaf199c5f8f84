// -HATCH: the command-line hatch. Properties sets the pattern (a predefined or custom
// pattern name, SOLID, or Enter for HPNAME), its scale and angle; each internal point
// takes the smallest closed boundary around it (closed polyline, circle, ellipse or
// closed spline), Select objects takes closed objects as they are. Enter makes one hatch
// of every area taken; nothing is made when none was.
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "../db/ent_patterns.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edselectionprompt.h"
#include "edsysvars.h"
#include "edtext.h"
#include "ent_curves.h"
#include "ent_hatch.h"
#include "ent_polylines.h"
#include "entaccess.h"
#include "wformat.h"

namespace host::ed {
namespace {

// vertices and bulges are the loop handed to the hatch. outline is a straight-edged copy used for
// the inside test. area decides which of several enclosing boundaries wins.
struct Boundary {
  AcGePoint2dArray vertices;  // the loop as the hatch keeps it
  AcGeDoubleArray bulges;
  std::vector<AcGePoint2d> outline;  // for the inside test
  double area = 0;
  double elevation = 0;
};

// This is the shoelace formula, with j starting at the last index so the closing edge is counted.
// Taking the absolute value makes vertex order irrelevant: the square (0,0),(2,0),(2,2),(0,2)
// gives 4.
double polygonArea(const std::vector<AcGePoint2d>& p) {
  double a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(a) / 2;
}

// This is an even-odd ray cast to the right of q. An edge counts only when it straddles q.y, so
// the divisor p[j].y − p[i].y is never zero.
bool insidePolygon(const std::vector<AcGePoint2d>& p, const AcGePoint2d& q) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

// Every vertex gets bulge 0, so the loop has straight edges only.
Boundary fromOutline(std::vector<AcGePoint2d> outline, double elevation) {
  Boundary b;
  for (const AcGePoint2d& p : outline) {
    b.vertices.append(p);
    b.bulges.append(0.0);
  }
  b.area = polygonArea(outline);
  b.outline = std::move(outline);
  b.elevation = elevation;
  return b;
}

// The closed area an entity encloses, when it encloses one.
std::optional<Boundary> boundaryOf(AcDbObjectId id) {
  AcDbEntityPointer ent(id, AcDb::kForRead);
  if (ent.openStatus() != Acad::eOk) return std::nullopt;
  constexpr int kSamples = 64;
  // The outline is built from the vertex points alone. The bulges are then copied into the loop,
  // so the hatch keeps arc segments while the inside test uses their chords.
  if (auto* pl = AcDbPolyline::cast(ent.object()); pl && pl->isClosed() && pl->numVerts() >= 3) {
    std::vector<AcGePoint2d> outline;
    for (const auto& v : entData(pl).vertices) outline.push_back(v.point);
    Boundary b = fromOutline(outline, pl->elevation());
    for (unsigned int i = 0; i < pl->numVerts(); ++i) b.bulges[i] = entData(pl).vertices[i].bulge;
    return b;
  }
  if (auto* p2 = AcDb2dPolyline::cast(ent.object()); p2 && p2->isClosed()) {
    std::vector<AcGePoint2d> outline;
    const AcDbObjectIdArray& ids = const_cast<AcDb2dPolyline*>(p2)->vertexIds();
    // Vertices that fail to open are left out. Fewer than three readable vertices means no
    // boundary, and all bulges stay 0.
    for (int i = 0; i < ids.length(); ++i) {
      AcDbObjectPointer<AcDb2dVertex> v(ids[i], AcDb::kForRead);
      if (v.openStatus() == Acad::eOk) outline.emplace_back(v->position().x, v->position().y);
    }
    if (outline.size() >= 3) return fromOutline(outline, p2->elevation());
    return std::nullopt;
  }
  if (auto* c = AcDbCircle::cast(ent.object())) {
    Boundary b;
    AcGePoint3d m = c->center();
    double r = c->radius();
    // The circle's loop is two semicircles (bulge 1) between its leftmost and rightmost points.
    // The outline is 64 samples, and the area is the exact πr².
    b.vertices.append(AcGePoint2d(m.x - r, m.y));
    b.vertices.append(AcGePoint2d(m.x + r, m.y));
    b.bulges.append(1.0);
    b.bulges.append(1.0);
    for (int i = 0; i < kSamples; ++i) {
      double t = 2 * std::numbers::pi * i / kSamples;
      b.outline.emplace_back(m.x + r * std::cos(t), m.y + r * std::sin(t));
    }
    b.area = std::numbers::pi * r * r;
    b.elevation = m.z;
    return b;
  }
  if (auto* e = AcDbEllipse::cast(ent.object()); e && e->isClosed()) {
    std::vector<AcGePoint2d> outline;
    AcGeVector3d major = e->majorAxis(), minor = e->minorAxis();
    // A closed ellipse becomes a 64-point straight-edged loop. The same points serve as both loop
    // and outline.
    for (int i = 0; i < kSamples; ++i) {
      double t = 2 * std::numbers::pi * i / kSamples;
      AcGePoint3d p = e->center() + major * std::cos(t) + minor * std::sin(t);
      outline.emplace_back(p.x, p.y);
    }
    return fromOutline(outline, e->center().z);
  }
  if (auto* s = AcDbSpline::cast(ent.object()); s && s->isClosed()) {
    // Fit points are used when the spline has them, otherwise control points. Either way they are
    // joined by straight edges, and the elevation comes from the first point.
    const AcGePoint3dArray& pts = s->hasFitData() ? entData(s).fitPoints : entData(s).controlPoints;
    std::vector<AcGePoint2d> outline;
    for (int i = 0; i < pts.length(); ++i) outline.emplace_back(pts[i].x, pts[i].y);
    if (outline.size() >= 3) return fromOutline(outline, pts[0].z);
  }
  return std::nullopt;
}

// Of the closed boundaries around the point, the one with the smallest area.
std::optional<Boundary> boundaryAround(const AcGePoint3d& at) {
  std::optional<Boundary> best;
  // Every entity in the current space is tested. The smallest enclosing area wins, so a point
  // inside nested boundaries gets the innermost one, and on equal areas the first found is kept.
  for (AcDbObjectId id : currentSpaceEntities()) {
    std::optional<Boundary> b = boundaryOf(id);
    if (b && insidePolygon(b->outline, AcGePoint2d(at.x, at.y)) && (!best || b->area < best->area)) best = std::move(b);
  }
  return best;
}

struct PatternChoice {
  std::wstring name;
  AcDbHatch::HatchPatternType type = AcDbHatch::kPreDefined;
};

// The pattern a name answers for, or nothing when no pattern file defines it.
std::optional<PatternChoice> knownPattern(const std::wstring& name) {
  EditorDocument* doc = currentDocument();
  const AcDbDatabase* db = doc ? doc->database() : nullptr;
  // The name is upper-cased. Predefined patterns, checked against the current database when there
  // is one, take precedence over custom patterns of the same name.
  std::wstring upper = toUpper(name);
  if (ent_detail::isPredefinedPattern(upper, db)) return PatternChoice{upper, AcDbHatch::kPreDefined};
  if (ent_detail::isCustomPattern(upper)) return PatternChoice{upper, AcDbHatch::kCustomDefined};
  return std::nullopt;
}

// Every loop is appended as an external polyline loop, and the hatch's elevation is taken from the
// first. The caller makes a hatch only when loops is non-empty.
void makeHatch(const PatternChoice& pattern, double scale, double angle, const std::vector<Boundary>& loops) {
  auto* hatch = new AcDbHatch();
  AcDbHatch::Data& d = entData(hatch);
  d.patternType = pattern.type;
  d.patternName = pattern.name;
  d.patternScale = scale;
  d.patternAngle = angle;
  d.elevation = loops.front().elevation;
  for (const Boundary& b : loops) hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, b.vertices, b.bulges);
  appendToCurrentSpace(hatch);
}

BuiltinTask hatchCommand() {
  using K = Request::Kind;
  PatternChoice pattern;
  // The starting pattern is HPNAME when it names a known pattern, otherwise SOLID. The scale falls
  // back to 1 unless HPSCALE is above zero.
  if (auto p = knownPattern(sysVarText(L"HPNAME")))
    pattern = *p;
  else
    pattern.name = L"SOLID";
  double scale = sysVarReal(L"HPSCALE") > 0 ? sysVarReal(L"HPSCALE") : 1.0;
  double angle = sysVarReal(L"HPANG");
  std::vector<Boundary> loops;
  for (;;) {
    Answer a = co_await ask(K::Point,
                            L"Specify internal point or [Properties/Select objects/draW boundary/"
                            L"remove Boundaries/Advanced/DIsplay drawing order/Origin/ANnotative/"
                            L"hatch COlor/LAyer/Transparency]:",
                            L"Properties Select draW Boundaries Advanced DIsplay Origin ANnotative "
                            L"COlor LAyer Transparency");
    if (a.cancelled()) co_return;
    // Enter ends picking and makes a single hatch from every area taken so far.
    if (a.none()) break;
    if (a.status == RTNORM) {
      // A point with no enclosing boundary only prints a message, and picking goes on.
      if (auto b = boundaryAround(worldPoint(a.point)))
        loops.push_back(std::move(*b));
      else
        print(L"Valid hatch boundary not found.\n");
      continue;
    }
    if (a.isKeyword(L"Select")) {
      SelectionPrompt selection;
      // Objects are gathered until take refuses an answer. Each one that encloses no area is
      // skipped with a note.
      for (;;) {
        Answer s = co_await ask(selection.request());
        if (s.cancelled()) co_return;
        if (!selection.take(s)) break;
      }
      for (AcDbObjectId id : selection.ids()) {
        if (auto b = boundaryOf(id))
          loops.push_back(std::move(*b));
        else
          print(L"Not a closed boundary; skipped.\n");
      }
      continue;
    }
    // The other listed keywords only print this notice and the prompt repeats.
    if (!a.isKeyword(L"Properties")) {
      print(L"That option is not offered here.\n");
      continue;
    }
    std::optional<PatternChoice> chosen;
    // The pattern prompt repeats until a known name is given. Enter takes HPNAME.
    while (!chosen) {
      Answer name = co_await ask(
          K::Name, L"Enter a pattern name or [?/Solid/User defined/Gradient] <" + sysVarText(L"HPNAME") + L">:");
      if (name.cancelled()) co_return;
      chosen = knownPattern(name.none() ? sysVarText(L"HPNAME") : name.text);
      if (!chosen) print(L"Unknown pattern name.\n");
    }
    pattern = *chosen;
    // HPNAME is stored only once the name is known.
    storeSysVar(L"HPNAME", textValue(pattern.name));
    // SOLID has no scale or angle to ask.
    if (pattern.name == L"SOLID") continue;
    Answer s = co_await ask(realRequest(hostFormat(L"Specify a scale for the pattern <%.4f>:", scale), nullptr, true));
    if (s.cancelled()) co_return;
    if (s.status == RTNORM) scale = s.real;
    Answer r =
        co_await ask(K::Real, hostFormat(L"Specify an angle for the pattern <%g>:", angle * 180.0 / std::numbers::pi));
    if (r.cancelled()) co_return;
    if (r.status == RTNORM) angle = radians(r.real);
    // Scale and angle are stored together, after both prompts have been answered.
    storeSysVar(L"HPSCALE", realValue(scale));
    storeSysVar(L"HPANG", realValue(angle));
  }
  if (!loops.empty()) makeHatch(pattern, scale, angle, loops);
}

const BuiltinCommand kHatch{L"-HATCH", false, &hatchCommand};
const BuiltinRegistration registration(kHatch);

}  // namespace
}  // namespace host::ed
