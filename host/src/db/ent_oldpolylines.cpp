// Old-style polylines and polyface meshes with their vertex sub-entities.
#include <cmath>

#include "ent_common.h"
#include "ent_explode.h"
#include "ent_members.h"
#include "ent_polylines.h"
#include "ent_subent_properties.h"

using ent_detail::dxfCode;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

ENT_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex)
ENT_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex)
ENT_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex)
ENT_DEFINE_MEMBERS(AcDbFaceRecord, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbSequenceEnd, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve)
ENT_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve)
ENT_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity)

ENT_DEFINE_SUBENT_PROPERTIES(AcDb2dPolyline, AcDbCurve, vertices_)
ENT_DEFINE_SUBENT_PROPERTIES(AcDb3dPolyline, AcDbCurve, vertices_)
ENT_DEFINE_SUBENT_PROPERTIES(AcDbPolyFaceMesh, AcDbEntity, subents_)

// ---- vertices ----------------------------------------------------------------------------

// Vertex flags of the format: 8 a 3D polyline vertex, 64 a polyface mesh vertex, 128 a
// polyface vertex or face record.
namespace {
// Returns the filer status so a vertex's dxfOutFields can return the result directly.
Acad::ErrorStatus writeVertexFlags(AcDbDxfFiler* filer, Adesk::Int16 flags) {
  filer->writeInt16(dxfCode(70), flags);
  return filer->filerStatus();
}
// A width must be zero or more and finite; NaN fails the negated test.
Acad::ErrorStatus checkedWidth(AcDbObject* obj, double& field, double width) {
  if (!(width >= 0.0) || !std::isfinite(width)) return Acad::eInvalidInput;
  return setChecked(obj, field, width);
}
}  // namespace

Acad::ErrorStatus AcDbVertex::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return writeMarker(filer, L"AcDbVertex");
}

// Negative widths, and NaN, are clamped to 0 here. The bulge is stored unchecked, unlike in
// setBulge.
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth) {
  d_.position = position;
  d_.bulge = bulge;
  d_.startWidth = startWidth > 0.0 ? startWidth : 0.0;
  d_.endWidth = endWidth > 0.0 ? endWidth : 0.0;
}

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& p) { return setChecked(this, d_.position, p); }

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
  if (!std::isfinite(bulge)) return Acad::eInvalidInput;
  return setChecked(this, d_.bulge, bulge);
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double w) { return checkedWidth(this, d_.startWidth, w); }
Acad::ErrorStatus AcDb2dVertex::setEndWidth(double w) { return checkedWidth(this, d_.endWidth, w); }

Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDb2dVertex");
  filer->writePoint3d(dxfCode(10), d_.position);
  // Zero widths and a zero bulge are left out of the output.
  if (d_.startWidth != 0.0) filer->writeDouble(dxfCode(40), d_.startWidth);
  if (d_.endWidth != 0.0) filer->writeDouble(dxfCode(41), d_.endWidth);
  if (d_.bulge != 0.0) filer->writeDouble(dxfCode(42), d_.bulge);
  return writeVertexFlags(filer, 0);
}

Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& p) { return setChecked(this, position_, p); }

Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDb3dPolylineVertex");
  filer->writePoint3d(dxfCode(10), position_);
  return writeVertexFlags(filer, 32);
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::setPosition(const AcGePoint3d& p) { return setChecked(this, position_, p); }

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbPolyFaceMeshVertex");
  filer->writePoint3d(dxfCode(10), position_);
  // A polyface mesh vertex carries both flags, 64|128 = 192.
  return writeVertexFlags(filer, 64 | 128);
}

AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 v0, Adesk::Int16 v1, Adesk::Int16 v2, Adesk::Int16 v3)
    : indices_{v0, v1, v2, v3} {}

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vertexIndex) const {
  if (faceIndex > 3) return Acad::eInvalidIndex;
  vertexIndex = indices_[faceIndex];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexIndex) {
  if (faceIndex > 3) return Acad::eInvalidIndex;
  return setChecked(this, indices_[faceIndex], vertexIndex);
}

// The status of writeVertexFlags is ignored here, and only the final filer status is returned.
// Indices 0..3 go to groups 71..74, and zero indices are left out.
Acad::ErrorStatus AcDbFaceRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbFaceRecord");
  filer->writePoint3d(dxfCode(10), AcGePoint3d::kOrigin);
  writeVertexFlags(filer, 128);
  for (int i = 0; i < 4; ++i)
    if (indices_[i] != 0) filer->writeInt16(dxfCode(71 + i), indices_[i]);
  return filer->filerStatus();
}

// ---- AcDb2dPolyline ----------------------------------------------------------------------

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation, bool closed,
                               double defaultStartWidth, double defaultEndWidth, const AcGeDoubleArray* bulges) {
  d_.polyType = type;
  d_.elevation = elevation;
  d_.closed = closed;
  d_.defaultStartWidth = defaultStartWidth;
  d_.defaultEndWidth = defaultEndWidth;
  // Each point's z is replaced by the elevation. A missing or short bulge array gives bulge 0 to
  // the remaining vertices, and each vertex starts with the default widths.
  for (int i = 0; i < vertices.length(); ++i) {
    const double bulge = bulges && i < bulges->length() ? (*bulges)[i] : 0.0;
    const AcGePoint3d& p = vertices[i];
    appendVertex(new AcDb2dVertex(AcGePoint3d(p.x, p.y, elevation), bulge, defaultStartWidth, defaultEndWidth));
  }
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) { return vertices_.append(this, vertex); }

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex) {
  return vertices_.append(this, vertex, &id);
}

const AcDbObjectIdArray& AcDb2dPolyline::vertexIds() {
  vertices_.makeResident(this);
  return vertices_.ids();
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() { return setChecked(this, d_.closed, true); }
Acad::ErrorStatus AcDb2dPolyline::makeOpen() { return setChecked(this, d_.closed, false); }
Acad::ErrorStatus AcDb2dPolyline::setElevation(double z) { return setChecked(this, d_.elevation, z); }

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
  return ent_detail::setUnitVector(this, d_.normal, normal);
}

// Only AcDb2dVertex sub-entities contribute. Their x and y form the plane points, while the
// plane's height comes from the elevation. The result is always eOk.
Acad::ErrorStatus AcDb2dPolyline::explode(AcDbVoidPtrArray& entitySet) const {
  std::vector<ent_detail::PlanarVertex> vertices;
  vertices_.forEach([&](const AcDbEntity& e) {
    if (const AcDb2dVertex* v = AcDb2dVertex::cast(&e))
      vertices.push_back({AcGePoint2d(v->position().x, v->position().y), v->bulge()});
  });
  ent_detail::explodePlanar(*this, vertices, d_.closed, d_.elevation, d_.normal, entitySet);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDb2dPolyline");
  filer->writePoint3d(dxfCode(10), AcGePoint3d(0, 0, d_.elevation));
  if (d_.thickness != 0.0) filer->writeDouble(dxfCode(39), d_.thickness);
  // Bit 1 is closed, 2 a fit curve, 4 either spline type and 128 linetype generation. For example,
  // a closed cubic spline polyline gives 1|4 = 5, with group 75 set to 6.
  Adesk::Int16 flags = d_.closed ? 1 : 0;
  if (d_.polyType != AcDb::k2dSimplePoly) flags |= d_.polyType == AcDb::k2dFitCurvePoly ? 2 : 4;
  if (d_.linetypeGeneration) flags |= 128;
  filer->writeInt16(dxfCode(70), flags);
  if (d_.defaultStartWidth != 0.0) filer->writeDouble(dxfCode(40), d_.defaultStartWidth);
  if (d_.defaultEndWidth != 0.0) filer->writeDouble(dxfCode(41), d_.defaultEndWidth);
  if (d_.polyType == AcDb::k2dQuadSplinePoly || d_.polyType == AcDb::k2dCubicSplinePoly)
    filer->writeInt16(dxfCode(75), d_.polyType == AcDb::k2dQuadSplinePoly ? 5 : 6);
  writeNormal(filer, d_.normal);
  return filer->filerStatus();
}

// ---- AcDb3dPolyline ----------------------------------------------------------------------

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed) {
  d_.polyType = type;
  d_.closed = closed;
  for (const AcGePoint3d& p : vertices) appendVertex(new AcDb3dPolylineVertex(p));
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) { return vertices_.append(this, vertex); }

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex) {
  return vertices_.append(this, vertex, &id);
}

const AcDbObjectIdArray& AcDb3dPolyline::vertexIds() {
  vertices_.makeResident(this);
  return vertices_.ids();
}

Acad::ErrorStatus AcDb3dPolyline::setClosed(bool closed) { return setChecked(this, d_.closed, closed); }

// The points of the AcDb3dPolylineVertex sub-entities become lines between neighbours; the result
// is always eOk.
Acad::ErrorStatus AcDb3dPolyline::explode(AcDbVoidPtrArray& entitySet) const {
  std::vector<AcGePoint3d> points;
  vertices_.forEach([&](const AcDbEntity& e) {
    if (const AcDb3dPolylineVertex* v = AcDb3dPolylineVertex::cast(&e)) points.push_back(v->position());
  });
  ent_detail::explodeToLines(*this, points, d_.closed, entitySet);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDb3dPolyline");
  filer->writePoint3d(dxfCode(10), AcGePoint3d::kOrigin);
  // Flag 8 is always present, so a closed 3D polyline writes 9. Any non-simple type other than
  // quadratic is written as 6.
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>(8 | (d_.closed ? 1 : 0)));
  if (d_.polyType != AcDb::k3dSimplePoly)
    filer->writeInt16(dxfCode(75), d_.polyType == AcDb::k3dQuadSplinePoly ? 5 : 6);
  return filer->filerStatus();
}

// ---- AcDbPolyFaceMesh --------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex) {
  // Every vertex must come before the first face record; once a face exists, eVertexAfterFace is
  // returned.
  if (numFaces() > 0) return Acad::eVertexAfterFace;
  return subents_.append(this, vertex);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face) { return subents_.append(this, face); }

// Both counts walk all sub-entities and test each one's type, on every call.
Adesk::Int16 AcDbPolyFaceMesh::numVertices() const {
  Adesk::Int16 n = 0;
  subents_.forEach([&](const AcDbEntity& e) { n += AcDbPolyFaceMeshVertex::cast(&e) ? 1 : 0; });
  return n;
}

Adesk::Int16 AcDbPolyFaceMesh::numFaces() const {
  Adesk::Int16 n = 0;
  subents_.forEach([&](const AcDbEntity& e) { n += AcDbFaceRecord::cast(&e) ? 1 : 0; });
  return n;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbPolyFaceMesh");
  filer->writePoint3d(dxfCode(10), AcGePoint3d::kOrigin);
  // Flag 64 marks the polyface mesh. The counts in 71 and 72 are recomputed at write time.
  filer->writeInt16(dxfCode(70), 64);
  filer->writeInt16(dxfCode(71), numVertices());
  filer->writeInt16(dxfCode(72), numFaces());
  return filer->filerStatus();
}
