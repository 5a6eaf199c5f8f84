// The key geometry of each entity class, as LIST shows it.
#include "entity_geometry.h"

#include <cmath>
#include <numbers>

#include "adsdef.h"
#include "dbmleaderstyle.h"
#include "dbmlinestyle.h"
#include "dbopen.h"
#include "dbsymrecord.h"
#include "ent_blocks.h"
#include "ent_curves.h"
#include "ent_dimensions.h"
#include "ent_hatch.h"
#include "ent_misc.h"
#include "ent_polylines.h"
#include "ent_solids.h"
#include "ent_text.h"
#include "entaccess.h"
#include "wformat.h"

namespace host::ed {
namespace {

using Lines = std::vector<std::wstring>;

// Four decimals, without the sign of a value that rounds to zero.
std::wstring num(double v) { return hostFormat(L"%.4f", std::fabs(v) < 5e-5 ? 0.0 : v); }
// Coordinates are joined with commas, each to four decimals.
std::wstring pt(const AcGePoint3d& p) { return num(p.x) + L"," + num(p.y) + L"," + num(p.z); }
std::wstring vec(const AcGeVector3d& v) { return num(v.x) + L"," + num(v.y) + L"," + num(v.z); }
// For example, pi/2 radians prints as 90.0000.
std::wstring deg(double radians) { return num(radians * 180.0 / std::numbers::pi); }
std::wstring yesNo(bool b) { return b ? L"yes" : L"no"; }

void pointList(Lines& out, const wchar_t* label, const AcGePoint3dArray& points) {
  for (int i = 0; i < points.length(); ++i) out.push_back(std::wstring(label) + L" " + pt(points[i]));
}

// Positions of the vertices an old-style polyline owns.
template <class Vertex, class Polyline>
AcGePoint3dArray vertexPositions(const Polyline* pline) {
  AcGePoint3dArray out;
  // vertexIds is reached through a non-const pointer. Vertices that fail to open are skipped, so
  // the list can be shorter than the id array.
  const AcDbObjectIdArray& ids = const_cast<Polyline*>(pline)->vertexIds();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObjectPointer<Vertex> v(ids[i], AcDb::kForRead);
    if (v.openStatus() == Acad::eOk) out.append(v->position());
  }
  return out;
}

void textLines(Lines& out, const AcDbText* t) {
  out.push_back(L"text \"" + std::wstring(t->textStringConst()) + L"\"");
  out.push_back(L"position " + pt(t->position()) + L"  height " + num(t->height()) + L"  rotation " +
                deg(t->rotation()));
  // Justification is printed as the two mode numbers from the entity data, followed by the style
  // name.
  out.push_back(hostFormat(L"justification %d,%d  style ", static_cast<int>(entData(t).horizontalMode),
                           static_cast<int>(entData(t).verticalMode)) +
                recordName(t->textStyle()));
}

void hatchLoops(Lines& out, const std::vector<AcDbHatch::Loop>& loops) {
  for (size_t i = 0; i < loops.size(); ++i) {
    // Loops are numbered from 1. A loop with vertices lists their XY. A loop without any reports
    // how many boundary objects it has.
    std::wstring line = L"loop " + std::to_wstring(i + 1) + L":";
    for (int v = 0; v < loops[i].vertices.length(); ++v)
      line += L" " + num(loops[i].vertices[v].x) + L"," + num(loops[i].vertices[v].y);
    if (loops[i].vertices.isEmpty()) line += L" " + std::to_wstring(loops[i].boundaryIds.length()) + L" object(s)";
    out.push_back(line);
  }
}

void dimensionLines(Lines& out, const AcDbDimension* d) {
  // Every dimension gets this common line. The first cast below that matches adds at most one more
  // line, and classes matching none get only the common line.
  out.push_back(L"style " + recordName(d->dimensionStyle()) + L"  text position " + pt(d->textPosition()) +
                (entData(d).dimensionText.empty() ? L"" : L"  text \"" + entData(d).dimensionText + L"\""));
  if (auto* r = AcDbRotatedDimension::cast(d))
    out.push_back(L"extension points " + pt(r->xLine1) + L"  " + pt(r->xLine2) + L"  line " + pt(r->dimLinePoint()) +
                  L"  rotation " + deg(r->angle));
  else if (auto* a = AcDbAlignedDimension::cast(d))
    out.push_back(L"extension points " + pt(a->xLine1) + L"  " + pt(a->xLine2) + L"  line " + pt(a->dimLinePoint()));
  else if (auto* l2 = AcDb2LineAngularDimension::cast(d))
    out.push_back(L"lines " + pt(l2->xLine1Start) + L" " + pt(l2->xLine1End) + L"  " + pt(l2->xLine2Start) + L" " +
                  pt(l2->xLine2End()) + L"  arc " + pt(l2->arcPoint));
  else if (auto* p3 = AcDb3PointAngularDimension::cast(d))
    out.push_back(L"vertex " + pt(p3->center) + L"  ends " + pt(p3->xLine1) + L"  " + pt(p3->xLine2) + L"  arc " +
                  pt(p3->arcPoint()));
  else if (auto* ad = AcDbArcDimension::cast(d))
    out.push_back(L"center " + pt(ad->center) + L"  ends " + pt(ad->xLine1) + L"  " + pt(ad->xLine2) + L"  arc " +
                  pt(ad->arcPoint()));
  else if (auto* dd = AcDbDiametricDimension::cast(d))
    out.push_back(L"chord " + pt(dd->chordPoint()) + L"  far chord " + pt(dd->farChord));
  else if (auto* rl = AcDbRadialDimensionLarge::cast(d))
    out.push_back(L"center " + pt(rl->center()) + L"  chord " + pt(rl->chord) + L"  override " +
                  pt(rl->overrideCenter) + L"  jog " + pt(rl->jogPoint));
  else if (auto* rd = AcDbRadialDimension::cast(d))
    out.push_back(L"center " + pt(rd->center()) + L"  chord " + pt(rd->chord));
  else if (auto* od = AcDbOrdinateDimension::cast(d))
    out.push_back(std::wstring(od->useXAxis ? L"X datum" : L"Y datum") + L"  feature " + pt(od->definingPoint) +
                  L"  leader end " + pt(od->leaderEnd));
}

}  // namespace

// Handles symbol table records, mline styles and mleader styles. Anything else, or an object that
// fails to open, gives an empty name.
std::wstring recordName(AcDbObjectId id) {
  AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
  if (obj.openStatus() != Acad::eOk) return L"";
  if (auto* rec = AcDbSymbolTableRecord::cast(obj.object())) {
    const ACHAR* name = nullptr;
    return rec->getName(name) == Acad::eOk && name ? name : L"";
  }
  if (auto* mline = AcDbMlineStyle::cast(obj.object())) return mline->name();
  if (auto* leader = AcDbMLeaderStyle::cast(obj.object())) {
    ACHAR* name = nullptr;
    if (leader->getName(name) != Acad::eOk || !name) return L"";
    std::wstring out = name;
    // The mleader style hands over a string that is copied, then freed here.
    acutDelString(name);
    return out;
  }
  return L"";
}

// The first matching cast wins. Classes no branch handles give an empty list.
std::vector<std::wstring> geometryLines(const AcDbEntity* e) {
  Lines out;
  if (auto* l = AcDbLine::cast(e)) {
    out.push_back(L"start " + pt(l->startPoint()));
    out.push_back(L"end " + pt(l->endPoint()));
  } else if (auto* c = AcDbCircle::cast(e)) {
    out.push_back(L"center " + pt(c->center()) + L"  radius " + num(c->radius()));
  } else if (auto* a = AcDbArc::cast(e)) {
    out.push_back(L"center " + pt(a->center()) + L"  radius " + num(a->radius()));
    out.push_back(L"start angle " + deg(a->startAngle()) + L"  end angle " + deg(a->endAngle()));
  } else if (auto* el = AcDbEllipse::cast(e)) {
    out.push_back(L"center " + pt(el->center()) + L"  major axis " + vec(el->majorAxis()) + L"  radius ratio " +
                  num(el->radiusRatio()));
    out.push_back(L"start angle " + deg(el->startAngle()) + L"  end angle " + deg(el->endAngle()));
  } else if (auto* s = AcDbSpline::cast(e)) {
    out.push_back(L"degree " + std::to_wstring(s->degree()) + L"  closed " + yesNo(s->isClosed()));
    if (s->hasFitData())
      pointList(out, L"fit point", entData(s).fitPoints);
    else
      pointList(out, L"control point", entData(s).controlPoints);
  } else if (auto* p = AcDbPoint::cast(e)) {
    out.push_back(L"position " + pt(p->position()));
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    out.push_back(L"closed " + yesNo(pl->isClosed()) + L"  elevation " + num(pl->elevation()));
    for (const auto& v : entData(pl).vertices) {
      std::wstring line = L"vertex " + num(v.point.x) + L"," + num(v.point.y);
      // Bulge and widths are printed only when non-zero.
      if (v.bulge != 0) line += L"  bulge " + num(v.bulge);
      if (v.startWidth != 0 || v.endWidth != 0) line += L"  width " + num(v.startWidth) + L" " + num(v.endWidth);
      out.push_back(line);
    }
  } else if (auto* p2 = AcDb2dPolyline::cast(e)) {
    out.push_back(L"closed " + yesNo(p2->isClosed()) + L"  elevation " + num(p2->elevation()));
    pointList(out, L"vertex", vertexPositions<AcDb2dVertex>(p2));
  } else if (auto* p3 = AcDb3dPolyline::cast(e)) {
    out.push_back(L"closed " + yesNo(p3->isClosed()));
    pointList(out, L"vertex", vertexPositions<AcDb3dPolylineVertex>(p3));
  } else if (auto* f = AcDbFace::cast(e)) {
    for (const AcGePoint3d& v : entData(f).vertices) out.push_back(L"corner " + pt(v));
  } else if (auto* r = AcDbRay::cast(e)) {
    out.push_back(L"base " + pt(r->basePoint()) + L"  direction " + vec(r->unitDir()));
  } else if (auto* x = AcDbXline::cast(e)) {
    out.push_back(L"base " + pt(x->basePoint()) + L"  direction " + vec(x->unitDir()));
  } else if (auto* h = AcDbHatch::cast(e)) {
    out.push_back(L"pattern \"" + std::wstring(h->patternName()) + L"\"  scale " + num(h->patternScale()) +
                  L"  angle " + deg(h->patternAngle()));
    hatchLoops(out, entData(h).loops);
  } else if (auto* mp = AcDbMPolygon::cast(e)) {
    out.push_back(L"pattern \"" + std::wstring(mp->patternName()) + L"\"  scale " + num(mp->patternScale()) +
                  L"  angle " + deg(mp->patternAngle()));
    hatchLoops(out, entData(mp).loops);
  } else if (auto* ml = AcDbMline::cast(e)) {
    const wchar_t* const justifications[] = {L"Top", L"Zero", L"Bottom"};
    // Justification values 0 to 2 map to the three names; anything else prints "?".
    int j = static_cast<int>(ml->justification());
    out.push_back(L"style " + recordName(ml->style()) + L"  justification " +
                  (j >= 0 && j <= 2 ? justifications[j] : L"?") + L"  scale " + num(ml->scale()) + L"  closed " +
                  yesNo(ml->closedMline()));
    pointList(out, L"vertex", entData(ml).vertices);
  } else if (auto* ld = AcDbMLeader::cast(e)) {
    out.push_back(L"style " + recordName(ld->MLeaderStyle()) + L"  text \"" + entData(ld).text + L"\"");
    pointList(out, L"leader point", entData(ld).leaderPoints);
  } else if (auto* att = AcDbAttribute::cast(e)) {
    out.push_back(L"tag " + std::wstring(att->tagConst()));
    textLines(out, att);
  } else if (auto* t = AcDbText::cast(e)) {
    textLines(out, t);
  } else if (auto* mt = AcDbMText::cast(e)) {
    out.push_back(L"contents \"" + std::wstring(mt->contentsConst()) + L"\"");
    out.push_back(L"location " + pt(mt->location()) + L"  height " + num(entData(mt).textHeight) + L"  rotation " +
                  deg(mt->rotation()) + L"  style " + recordName(mt->textStyle()));
  } else if (auto* br = AcDbBlockReference::cast(e)) {
    AcGeScale3d sc = br->scaleFactors();
    out.push_back(L"block " + recordName(br->blockTableRecord()) + L"  position " + pt(br->position()));
    out.push_back(L"scale " + num(sc.sx) + L"," + num(sc.sy) + L"," + num(sc.sz) + L"  rotation " +
                  deg(br->rotation()));
    // Each attribute that opens adds a tag = "value" line after the block's own lines.
    const AcDbObjectIdArray& ids = attributeIds(const_cast<AcDbBlockReference*>(br));
    for (int i = 0; i < ids.length(); ++i) {
      AcDbObjectPointer<AcDbAttribute> at(ids[i], AcDb::kForRead);
      if (at.openStatus() == Acad::eOk)
        out.push_back(L"attribute " + std::wstring(at->tagConst()) + L" = \"" + at->textStringConst() + L"\"");
    }
  } else if (auto* d = AcDbDimension::cast(e)) {
    dimensionLines(out, d);
  } else if (auto* m = AcDbSubDMesh::cast(e)) {
    int faces = 0;
    // The status is not checked; faces stays 0 if the call fails.
    m->numOfFaces(faces);
    out.push_back(hostFormat(L"%d vertices  %d faces", entData(m).vertices.length(), faces));
  } else if (auto* w = AcDbWipeout::cast(e)) {
    const auto& img = entData(w);
    // Clip points are in image coordinates and map to world as origin + u*x + v*y. With origin
    // (0,0,0), u (2,0,0) and v (0,3,0), point (1,1) gives (2,3,0).
    for (int i = 0; i < img.clipBoundary.length(); ++i)
      out.push_back(L"boundary " + pt(img.origin + img.u * img.clipBoundary[i].x + img.v * img.clipBoundary[i].y));
  }
  return out;
}

// Points used by window selection. Round shapes give the two corners of the square around their
// center. A circle at (1,1) with radius 2 gives (-1,-1) and (3,3). Arcs use their full circle and
// ellipses use the major axis length.
std::vector<AcGePoint3d> definingPoints(const AcDbEntity* e) {
  std::vector<AcGePoint3d> out;
  auto round = [&](const AcGePoint3d& c, double r) {
    out.push_back(AcGePoint3d(c.x - r, c.y - r, c.z));
    out.push_back(AcGePoint3d(c.x + r, c.y + r, c.z));
  };
  auto all = [&](const AcGePoint3dArray& a) {
    for (int i = 0; i < a.length(); ++i) out.push_back(a[i]);
  };
  if (auto* l = AcDbLine::cast(e)) {
    out = {l->startPoint(), l->endPoint()};
  } else if (auto* c = AcDbCircle::cast(e)) {
    round(c->center(), c->radius());
  } else if (auto* a = AcDbArc::cast(e)) {
    round(a->center(), a->radius());
  } else if (auto* el = AcDbEllipse::cast(e)) {
    round(el->center(), el->majorAxis().length());
  } else if (auto* s = AcDbSpline::cast(e)) {
    all(s->hasFitData() ? entData(s).fitPoints : entData(s).controlPoints);
  } else if (auto* p = AcDbPoint::cast(e)) {
    out.push_back(p->position());
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    // The vertices are 2D, so each takes the polyline's elevation as Z.
    for (const auto& v : entData(pl).vertices) out.push_back(AcGePoint3d(v.point.x, v.point.y, pl->elevation()));
  } else if (auto* p2 = AcDb2dPolyline::cast(e)) {
    all(vertexPositions<AcDb2dVertex>(p2));
  } else if (auto* p3 = AcDb3dPolyline::cast(e)) {
    all(vertexPositions<AcDb3dPolylineVertex>(p3));
  } else if (auto* f = AcDbFace::cast(e)) {
    for (const AcGePoint3d& v : entData(f).vertices) out.push_back(v);
  } else if (auto* h = AcDbHatch::cast(e)) {
    // Only vertex loops contribute points. Loops made from boundary objects add none.
    for (const auto& loop : entData(h).loops)
      for (int i = 0; i < loop.vertices.length(); ++i)
        out.push_back(AcGePoint3d(loop.vertices[i].x, loop.vertices[i].y, h->elevation()));
  } else if (auto* ml = AcDbMline::cast(e)) {
    all(entData(ml).vertices);
  } else if (auto* t = AcDbText::cast(e)) {
    // Text, mtext, block references and dimensions each give one point, so a window test on them
    // uses that point alone.
    out.push_back(t->position());
  } else if (auto* mt = AcDbMText::cast(e)) {
    out.push_back(mt->location());
  } else if (auto* br = AcDbBlockReference::cast(e)) {
    out.push_back(br->position());
  } else if (auto* d = AcDbDimension::cast(e)) {
    out.push_back(d->textPosition());
  }
  return out;
}

}  // namespace host::ed
