/*
 * Applies a transformation matrix to an entity's stored data in place. transformEntity checks its
 * input, picks the entity's class, and edits that class's data directly. Planar entities go
 * through PlaneMap, which derives from the matrix and the entity's normal a single length scale,
 * the new normal, and whether the transform mirrors the plane; it also maps angles and plane
 * points. Block references and 3D polylines pass the matrix on to the sub-entities they can open
 * for write.
 */
#include "ent_transform.h"

#include <cmath>
#include <numbers>

#include "ent_blocks.h"
#include "ent_common.h"
#include "ent_curves.h"
#include "ent_misc.h"
#include "ent_polylines.h"
#include "ent_text.h"
#include "entaccess.h"

namespace {

// How a transform acts on a plane: lengths scale by `scale`, a mirror turns angles around.
struct PlaneMap {
  const AcGeMatrix3d& xform;
  AcGeVector3d oldNormal;
  AcGeVector3d newNormal;
  double scale;
  bool mirrored;

  // The scale is the length of one in-plane axis after transformation, so a scale that differs
  // between in-plane directions is measured on that axis only. When the transformed axes' cross
  // product points against the transformed normal, the plane counts as mirrored and the
  // transformed normal is kept.
  PlaneMap(const AcGeMatrix3d& m, const AcGeVector3d& normal) : xform(m), oldNormal(normal) {
    const AcGeVector3d x = normal.perpVector();
    const AcGeVector3d y = normal.crossProduct(x);
    const AcGeVector3d tx = m * x;
    const AcGeVector3d ty = m * y;
    scale = tx.length();
    const AcGeVector3d n = tx.crossProduct(ty);
    mirrored = false;
    newNormal = n.normal();
    // A mirror in the plane keeps the normal pointing the same way as the transformed one.
    const AcGeVector3d tn = m * normal;
    if (tn.dotProduct(n) < 0.0) mirrored = true;
    if (mirrored) newNormal = tn.normal();
  }

  // An angle in the old plane (from its X axis) as an angle in the new plane.
  double angle(double a) const {
    // Builds the unit direction of angle a in the old plane, transforms it, and reads its angle
    // back in the new plane's axes.
    const AcGeVector3d dir = AcGeMatrix3d::planeToWorld(oldNormal) * AcGeVector3d(std::cos(a), std::sin(a), 0);
    const AcGeVector3d t = AcGeMatrix3d::worldToPlane(newNormal) * (xform * dir);
    return ent_detail::normalizedAngle(std::atan2(t.y, t.x));
  }
  // A point given in old plane coordinates, in new plane coordinates.
  AcGePoint3d planePoint(const AcGePoint3d& p) const {
    return AcGeMatrix3d::worldToPlane(newNormal) * (xform * (AcGeMatrix3d::planeToWorld(oldNormal) * p));
  }
};

Acad::ErrorStatus transformText(AcDbText::Data& d, const AcGeMatrix3d& m) {
  const PlaneMap map(m, d.normal);
  d.position.transformBy(m);
  d.alignmentPoint.transformBy(m);
  d.rotation = map.angle(d.rotation);
  d.height *= map.scale;
  d.normal = map.newNormal;
  // A mirror is recorded by flipping mirroredInX rather than by changing the rotation.
  if (map.mirrored) d.mirroredInX = !d.mirroredInX;
  return Acad::eOk;
}

Acad::ErrorStatus transformPolyline(AcDbPolyline::Data& d, const AcGeMatrix3d& m) {
  const PlaneMap map(m, d.normal);
  for (AcDbPolyline::Vertex& v : d.vertices) {
    const AcGePoint3d p = map.planePoint(AcGePoint3d(v.point.x, v.point.y, d.elevation));
    v.point = AcGePoint2d(p.x, p.y);
    // Under a mirror each arc segment turns the other way, so its bulge changes sign; widths scale
    // like lengths.
    if (map.mirrored) v.bulge = -v.bulge;
    v.startWidth *= map.scale;
    v.endWidth *= map.scale;
  }
  // The new elevation is the new-plane z of the old plane's origin lifted to the old elevation. An
  // empty polyline keeps its elevation.
  if (!d.vertices.empty()) d.elevation = map.planePoint(AcGePoint3d(0, 0, d.elevation)).z;
  d.normal = map.newNormal;
  return Acad::eOk;
}

Acad::ErrorStatus transformReference(AcDbBlockReference* ref, const AcGeMatrix3d& m) {
  AcDbBlockReference::Data& d = entData(ref);
  const PlaneMap map(m, d.normal);
  d.position.transformBy(m);
  // The rotation follows the block's mapped X axis. With a mirror at scale 1, the factors (1, 1,
  // 1) become (1, -1, 1).
  d.rotation = map.angle(d.rotation);
  // Under a mirror the block's X axis keeps its mapped direction and its Y axis turns over.
  d.scaleFactors = AcGeScale3d(d.scaleFactors.sx * map.scale, d.scaleFactors.sy * map.scale * (map.mirrored ? -1 : 1),
                               d.scaleFactors.sz * map.scale);
  d.normal = map.newNormal;
  // Owned sub-entities that can be opened for write get the same matrix.
  ownedSubents(ref).forEachWritable([&](AcDbEntity& sub) { AcDbEntHost::transformEntity(&sub, m); });
  return Acad::eOk;
}

}  // namespace

namespace AcDbEntHost {

Acad::ErrorStatus transformEntity(AcDbEntity* entity, const AcGeMatrix3d& m) {
  if (!entity) return Acad::eNullEntityPointer;
  // A singular matrix is refused before anything changes.
  if (m.isSingular()) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = entity->assertWriteEnabled(); es != Acad::eOk) return es;

  if (auto* e = AcDbLine::cast(entity)) {
    entData(e).start.transformBy(m);
    entData(e).end.transformBy(m);
    // Lines and points carry no in-plane sizes, so only their normal is re-derived and
    // renormalized.
    entData(e).normal = (m * entData(e).normal).normal();
    return Acad::eOk;
  }
  if (auto* e = AcDbCircle::cast(entity)) {
    const PlaneMap map(m, entData(e).normal);
    entData(e).center.transformBy(m);
    entData(e).radius *= map.scale;
    entData(e).normal = map.newNormal;
    return Acad::eOk;
  }
  if (auto* e = AcDbArc::cast(entity)) {
    AcDbArc::Data& d = entData(e);
    const PlaneMap map(m, d.normal);
    // Example: in a plane using world X and Y, mirroring x to -x maps an arc from 0 to π/2 to the
    // angles π and π/2. The swap gives start π/2 and end π, still a quarter turn counterclockwise.
    const double start = map.angle(d.startAngle), end = map.angle(d.endAngle);
    d.startAngle = map.mirrored ? end : start;  // a mirror reverses the sweep
    d.endAngle = map.mirrored ? start : end;
    d.center.transformBy(m);
    d.radius *= map.scale;
    d.normal = map.newNormal;
    return Acad::eOk;
  }
  if (auto* e = AcDbEllipse::cast(entity)) {
    AcDbEllipse::Data& d = entData(e);
    const PlaneMap map(m, d.normal);
    d.center.transformBy(m);
    // The major axis is transformed as a vector, so its length carries the scale.
    d.majorAxis = m * d.majorAxis;
    d.normal = map.newNormal;
    if (map.mirrored && !e->isClosed()) {
      // The minor axis turns over, so the parameters run the other way.
      const double start = d.startParam;
      // Example: parameters 0 to π/2 become 3π/2 to 2π.
      d.startParam = 2.0 * std::numbers::pi - d.endParam;
      d.endParam = 2.0 * std::numbers::pi - start;
    }
    return Acad::eOk;
  }
  if (auto* e = AcDbPoint::cast(entity)) {
    entData(e).position.transformBy(m);
    entData(e).normal = (m * entData(e).normal).normal();
    return Acad::eOk;
  }
  if (auto* e = AcDbText::cast(entity)) return transformText(entData(e), m);
  if (auto* e = AcDbMText::cast(entity)) {
    AcDbMText::Data& d = entData(e);
    const PlaneMap map(m, d.normal);
    d.location.transformBy(m);
    d.rotation = map.angle(d.rotation);
    d.textHeight *= map.scale;
    d.width *= map.scale;
    d.normal = map.newNormal;
    return Acad::eOk;
  }
  if (auto* e = AcDbBlockReference::cast(entity)) return transformReference(e, m);
  if (auto* e = AcDbPolyline::cast(entity)) return transformPolyline(entData(e), m);
  if (auto* e = AcDbMline::cast(entity)) {
    for (AcGePoint3d& p : entData(e).vertices) p.transformBy(m);
    entData(e).normal = (m * entData(e).normal).normal();
    return Acad::eOk;
  }
  if (auto* e = AcDb3dPolyline::cast(entity)) {
    ownedSubents(e).forEachWritable([&](AcDbEntity& sub) {
      // Only vertex sub-entities are moved; anything else the polyline owns is left as it is.
      if (auto* v = AcDb3dPolylineVertex::cast(&sub)) entData(v).transformBy(m);
    });
    return Acad::eOk;
  }
  // Reached for unlisted classes, after write access has already been asserted.
  return Acad::eNotApplicable;
}

}  // namespace AcDbEntHost
