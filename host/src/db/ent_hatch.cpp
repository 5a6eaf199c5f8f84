/*
 * Implements the pattern setters, boundary loops and DXF output of hatch and multi-polygon
 * entities. Both classes send setPattern through applyPattern, which checks the type and name
 * before storing both fields together; a successful hatch setPattern also rebuilds fill_ from the
 * current name, scale and angle with its counter one higher. Each loop is kept as 2D vertices with
 * one bulge per vertex. appendLoop either converts boundary entities into the hatch plane through
 * appendBoundary or takes the vertices as given. writeLoops writes these loops in the same
 * polyline form for both classes' dxfOutFields.
 */
#include "ent_hatch.h"

#include <cmath>
#include <numbers>

#include "dbopen.h"
#include "ent_common.h"
#include "ent_curves.h"
#include "ent_members.h"
#include "ent_patterns.h"
#include "ent_polylines.h"
#include "entaccess.h"
#include "gemat3d.h"
#include "wcrt.h"

using ent_detail::dxfCode;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

// Gives both classes their run-time class members with AcDbEntity as parent, plus a clone() that
// copy-constructs the whole object.
ENT_DEFINE_MEMBERS(AcDbHatch, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbMPolygon, AcDbEntity)

namespace {

// Angles are kept in radians and written to DXF in degrees, so pi/6 times this factor gives 30.
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Whether a pattern of this type and name may be set (see AcDbHatch::setPattern).
bool patternAccepted(AcDbHatch::HatchPatternType type, const std::wstring& name, const AcDbDatabase* db) {
  // kUserDefined accepts any name, including the empty one a null pointer becomes; any other value
  // falls through to false.
  switch (type) {
    case AcDbHatch::kPreDefined: return ent_detail::isPredefinedPattern(name, db);
    case AcDbHatch::kCustomDefined: return ent_detail::isCustomPattern(name);
    case AcDbHatch::kUserDefined: return true;  // any name, as the host accepts it
  }
  return false;
}

// Checks and applies one setPattern call of a hatch or multi-polygon.
Acad::ErrorStatus applyPattern(AcDbEntity* entity, AcDbHatch::HatchPatternType& typeField, std::wstring& nameField,
                               AcDbHatch::HatchPatternType type, const ACHAR* name) {
  const std::wstring text = name ? name : L"";
  Acad::ErrorStatus es = Acad::eOk;
  // The range test relies on the enum order kUserDefined..kCustomDefined. Input is checked before
  // write access, so a read-opened entity given a bad type still gets eInvalidInput.
  if (type < AcDbHatch::kUserDefined || type > AcDbHatch::kCustomDefined ||
      !patternAccepted(type, text, entity->database())) {
    es = Acad::eInvalidInput;
  } else {
    es = entity->assertWriteEnabled();
  }
  // Type and name change together only on success; on any error neither field is touched.
  if (es == Acad::eOk) {
    typeField = type;
    nameField = text;
  }
  return es;
}

// The negated comparison also rejects NaN, because every comparison with NaN is false; zero and
// negative scales fail as well.
Acad::ErrorStatus checkedScale(AcDbObject* obj, double& field, double scale) {
  if (!(scale > 0.0) || !std::isfinite(scale)) return Acad::eInvalidInput;
  return setChecked(obj, field, scale);
}

// A closed boundary entity as a polyline loop in the plane of `normal`; false when the entity
// is no closed boundary.
bool appendBoundary(AcDbEntity* ent, const AcGeVector3d& normal, AcDbHatch::Loop& loop) {
  // Points are mapped into the coordinates of the hatch plane, and addPoint keeps only x and y,
  // dropping the distance from the plane.
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  const auto addPoint = [&](const AcGePoint3d& world, double bulge) {
    const AcGePoint3d p = toPlane * world;
    loop.vertices.append(AcGePoint2d(p.x, p.y));
    loop.bulges.append(bulge);
  };
  // A lightweight polyline must be closed and have at least 2 vertices. Its stored 2D points and
  // bulges are copied without passing through toPlane.
  if (auto* pline = AcDbPolyline::cast(ent)) {
    if (!pline->isClosed() || pline->numVerts() < 2) return false;
    for (const AcDbPolyline::Vertex& v : entData(pline).vertices) {
      loop.vertices.append(v.point);
      loop.bulges.append(v.bulge);
    }
    loop.loopType |= AcDbHatch::kPolyline;
    return true;
  }
  // The circle becomes two half-circle arcs, since bulge 1 is tan(180°/4). For center (5,0) and r
  // = 2 the vertices are (3,0) and (7,0), each with bulge 1. The center is projected, and the
  // radius is used unchanged.
  if (auto* circle = AcDbCircle::cast(ent)) {
    const AcGePoint3d c = toPlane * circle->center();
    const double r = circle->radius();
    loop.vertices.append(AcGePoint2d(c.x - r, c.y));
    loop.bulges.append(1.0);
    loop.vertices.append(AcGePoint2d(c.x + r, c.y));
    loop.bulges.append(1.0);
    loop.loopType |= AcDbHatch::kPolyline;
    return true;
  }
  // 2D polyline vertices lie in the polyline's own plane, so they are taken to world by
  // planeToWorld and then into the hatch plane by addPoint. Sub-entities that are not AcDb2dVertex
  // are skipped. At least 2 vertices must be collected, counting any that earlier boundaries added
  // to this loop.
  if (auto* pline2d = AcDb2dPolyline::cast(ent)) {
    if (!pline2d->isClosed()) return false;
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(pline2d->normal());
    ownedSubents(pline2d).forEach([&](const AcDbEntity& e) {
      if (const AcDb2dVertex* v = AcDb2dVertex::cast(&e)) addPoint(toWorld * v->position(), v->bulge());
    });
    return loop.vertices.length() >= 2;
  }
  if (auto* ellipse = AcDbEllipse::cast(ent)) {
    if (!ellipse->isClosed()) return false;
    // Sampled: the loop keeps the outline, not the exact curve.
    const AcDbEllipse::Data& d = entData(ellipse);
    // 64 evenly spaced parameters, one step of pi/32 apart, joined by straight edges. At i = 16, t
    // = pi/2, giving the point center + minor axis.
    const AcGeVector3d minor = ellipse->minorAxis();
    constexpr int kSamples = 64;
    for (int i = 0; i < kSamples; ++i) {
      const double t = 2.0 * std::numbers::pi * i / kSamples;
      addPoint(d.center + d.majorAxis * std::cos(t) + minor * std::sin(t), 0.0);
    }
    return true;
  }
  if (auto* spline = AcDbSpline::cast(ent)) {
    if (!spline->isClosed()) return false;
    const AcDbSpline::Data& d = entData(spline);
    // Straight edges join the fit points if there are any. Otherwise they join the control points,
    // so the loop follows the control polygon rather than the curve.
    for (const AcGePoint3d& p : d.hasFitData ? d.fitPoints : d.controlPoints) addPoint(p, 0.0);
    return loop.vertices.length() >= 2;
  }
  return false;
}

// Per loop this writes group 92 (type, with the polyline bit always set), 72 (has bulges), 73
// (closed, always 1), 93 (vertex count), the 10 points with optional 42 bulges, 97 (boundary id
// count) and one 330 per id. Group 91 holds the loop count.
void writeLoops(AcDbDxfFiler* filer, const std::vector<AcDbHatch::Loop>& loops) {
  filer->writeInt32(dxfCode(91), static_cast<Adesk::Int32>(loops.size()));
  for (const AcDbHatch::Loop& loop : loops) {
    filer->writeInt32(dxfCode(92), loop.loopType | AcDbHatch::kPolyline);
    bool bulged = false;
    // A single nonzero bulge makes every vertex carry a 42 group. If every bulge is zero, none is
    // written.
    for (double b : loop.bulges) bulged = bulged || b != 0.0;
    filer->writeInt16(dxfCode(72), bulged ? 1 : 0);
    filer->writeInt16(dxfCode(73), 1);
    filer->writeInt32(dxfCode(93), loop.vertices.length());
    for (int i = 0; i < loop.vertices.length(); ++i) {
      filer->writePoint2d(dxfCode(10), loop.vertices[i]);
      // A bulge array shorter than the vertex list is padded with 0 for the missing entries.
      if (bulged) filer->writeDouble(dxfCode(42), i < loop.bulges.length() ? loop.bulges[i] : 0.0);
    }
    filer->writeInt32(dxfCode(97), loop.boundaryIds.length());
    for (const AcDbObjectId& id : loop.boundaryIds) filer->writeObjectId(dxfCode(330), id);
  }
}

}  // namespace

// ---- AcDbHatch ---------------------------------------------------------------------------

AcDbHatch::Data::Data() { backgroundColor.setNone(); }

// fill_ is rebuilt only after success, so a rejected pattern keeps the previous fill. Each
// successful call raises the counter, even with an unchanged name. setPatternScale and
// setPatternAngle do not refresh fill_.
Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType type, const ACHAR* name) {
  const Acad::ErrorStatus es = applyPattern(this, d_.patternType, d_.patternName, type, name);
  if (es == Acad::eOk) fill_ = {d_.patternName, d_.patternScale, d_.patternAngle, fill_.generated + 1};
  return es;
}

// Any finite angle is stored as given, in radians, without normalizing.
Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  return setChecked(this, d_.patternAngle, angle);
}

// Scale and spacing must both be positive and finite, as enforced by checkedScale.
Acad::ErrorStatus AcDbHatch::setPatternScale(double s) { return checkedScale(this, d_.patternScale, s); }
Acad::ErrorStatus AcDbHatch::setPatternSpace(double s) { return checkedScale(this, d_.patternSpace, s); }
Acad::ErrorStatus AcDbHatch::setPatternDouble(bool v) { return setChecked(this, d_.patternDouble, v); }

// The name is compared case-insensitively, but only a predefined pattern counts, so a user-defined
// pattern named SOLID is not treated as solid fill.
bool AcDbHatch::isSolidFill() const {
  return d_.patternType == kPreDefined && _wcsicmp(d_.patternName.c_str(), L"SOLID") == 0;
}

Acad::ErrorStatus AcDbHatch::setBackgroundColor(const AcCmColor& c) { return setChecked(this, d_.backgroundColor, c); }

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal) {
  return ent_detail::setUnitVector(this, d_.normal, normal);
}

Acad::ErrorStatus AcDbHatch::setElevation(double z) { return setChecked(this, d_.elevation, z); }
Acad::ErrorStatus AcDbHatch::setAssociative(bool v) { return setChecked(this, d_.associative, v); }

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style) {
  if (style < kNormal || style > kIgnore) return Acad::eInvalidInput;
  return setChecked(this, d_.hatchStyle, style);
}

// All the given boundaries are concatenated into one loop, in order. The loop is pushed only after
// every boundary has opened and converted, so the first failure returns its status and leaves the
// hatch unchanged. loopType is stored as passed, plus any kPolyline bit that appendBoundary adds.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& boundaryIds) {
  if (boundaryIds.isEmpty()) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  Loop loop;
  loop.loopType = loopType;
  for (const AcDbObjectId& id : boundaryIds) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return ent.openStatus();
    if (!appendBoundary(ent.object(), d_.normal, loop)) return Acad::eInvalidInput;
  }
  loop.boundaryIds = boundaryIds;
  d_.loops.push_back(std::move(loop));
  return Acad::eOk;
}

// bulges must be empty or match the vertex count. kPolyline is always added to the given type.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges) {
  if (vertices.length() < 2 || (!bulges.isEmpty() && bulges.length() != vertices.length())) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  Loop loop;
  loop.loopType = loopType | kPolyline;
  loop.vertices = vertices;
  // Without bulges, the array is sized to the vertex count so that every vertex has an entry.
  loop.bulges = bulges.isEmpty() ? AcGeDoubleArray(vertices.length()).setLogicalLength(vertices.length()) : bulges;
  d_.loops.push_back(std::move(loop));
  return Acad::eOk;
}

// Copies vertices and bulges out of the loop; the loop's boundary ids are not returned.
Acad::ErrorStatus AcDbHatch::getLoopAt(int index, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const {
  if (index < 0 || index >= numLoops()) return Acad::eInvalidIndex;
  const Loop& loop = d_.loops[static_cast<size_t>(index)];
  loopType = loop.loopType;
  vertices = loop.vertices;
  bulges = loop.bulges;
  return Acad::eOk;
}

// The index is checked before write access. Erasing shifts every later loop down by one index.
Acad::ErrorStatus AcDbHatch::removeLoopAt(int index) {
  if (index < 0 || index >= numLoops()) return Acad::eInvalidIndex;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.loops.erase(d_.loops.begin() + index);
  return Acad::eOk;
}

// Only counts calls. The argument is ignored and no geometry is computed.
Acad::ErrorStatus AcDbHatch::evaluateHatch(bool) {
  ++evaluateCount_;
  return Acad::eOk;
}

// The output is cleared first, so a non-associative hatch yields an empty list with eOk. Otherwise
// the ids of all loops are appended in loop order, duplicates included.
Acad::ErrorStatus AcDbHatch::getAssocObjIds(AcDbObjectIdArray& ids) const {
  ids.removeAll();
  if (!d_.associative) return Acad::eOk;
  for (const Loop& loop : d_.loops) ids.append(loop.boundaryIds);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbHatch");
  // The elevation travels as the z of group 10, with x and y zero.
  filer->writePoint3d(dxfCode(10), AcGePoint3d(0, 0, d_.elevation));
  filer->writeVector3d(dxfCode(210), d_.normal);
  filer->writeString(dxfCode(2), d_.patternName.c_str());
  filer->writeInt16(dxfCode(70), isSolidFill() ? 1 : 0);
  filer->writeInt16(dxfCode(71), d_.associative ? 1 : 0);
  writeLoops(filer, d_.loops);
  filer->writeInt16(dxfCode(75), static_cast<Adesk::Int16>(d_.hatchStyle));
  filer->writeInt16(dxfCode(76), static_cast<Adesk::Int16>(d_.patternType));
  // A solid fill omits angle, scale, double and definition-line groups. For example, an angle of
  // 0.5 rad is written as about 28.65.
  if (!isSolidFill()) {
    filer->writeDouble(dxfCode(52), d_.patternAngle * kDegPerRad);
    filer->writeDouble(dxfCode(41), d_.patternScale);
    filer->writeInt16(dxfCode(77), d_.patternDouble ? 1 : 0);
    filer->writeInt16(dxfCode(78), 0);  // the definition lines stay in the pattern file
  }
  // Group 98 is written as zero, and no points follow it.
  filer->writeInt32(dxfCode(98), 0);
  return filer->filerStatus();
}

// ---- AcDbMPolygon ------------------------------------------------------------------------

Acad::ErrorStatus AcDbMPolygon::setPattern(AcDbHatch::HatchPatternType type, const ACHAR* name) {
  // Unlike the hatch version, no fill record is refreshed here.
  return applyPattern(this, d_.patternType, d_.patternName, type, name);
}

Acad::ErrorStatus AcDbMPolygon::setPatternAngle(double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  return setChecked(this, d_.patternAngle, angle);
}

Acad::ErrorStatus AcDbMPolygon::setPatternScale(double s) { return checkedScale(this, d_.patternScale, s); }
Acad::ErrorStatus AcDbMPolygon::setPatternColor(const AcCmColor& c) { return setChecked(this, d_.patternColor, c); }

// Same input rules as AcDbHatch::appendLoop, but the loop type is always exactly kPolyline.
Acad::ErrorStatus AcDbMPolygon::appendMPolygonLoop(const AcGePoint2dArray& vertices, const AcGeDoubleArray& bulges) {
  if (vertices.length() < 2 || (!bulges.isEmpty() && bulges.length() != vertices.length())) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  AcDbHatch::Loop loop;
  loop.loopType = AcDbHatch::kPolyline;
  loop.vertices = vertices;
  loop.bulges = bulges.isEmpty() ? AcGeDoubleArray(vertices.length()).setLogicalLength(vertices.length()) : bulges;
  d_.loops.push_back(std::move(loop));
  return Acad::eOk;
}

// Unlike the hatch, flag 70 is always 1, and angle and scale are written for every pattern.
Acad::ErrorStatus AcDbMPolygon::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbMPolygon");
  filer->writeInt16(dxfCode(70), 1);
  filer->writePoint3d(dxfCode(10), AcGePoint3d(0, 0, d_.elevation));
  filer->writeVector3d(dxfCode(210), d_.normal);
  filer->writeString(dxfCode(2), d_.patternName.c_str());
  writeLoops(filer, d_.loops);
  filer->writeInt16(dxfCode(76), static_cast<Adesk::Int16>(d_.patternType));
  filer->writeDouble(dxfCode(52), d_.patternAngle * kDegPerRad);
  filer->writeDouble(dxfCode(41), d_.patternScale);
  // Group 63 appears only for a color given by ACI index; other color methods write no color
  // group.
  if (d_.patternColor.isByACI())
    filer->writeInt16(dxfCode(63), static_cast<Adesk::Int16>(d_.patternColor.colorIndex()));
  return filer->filerStatus();
}
