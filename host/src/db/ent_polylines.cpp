/*
 * Stores a lightweight polyline as a list of vertices, each with a 2D point, bulge and start and
 * end widths, plus closed, elevation, thickness and normal values for the whole curve. Index
 * accessors other than addVertexAt validate through checkIndex before touching the vector, and
 * most mutators go through assertWriteEnabled or setChecked. 3D results place the 2D points in the
 * plane of the normal at the elevation. explode hands points and bulges to explodePlanar, and
 * dxfOutFields uses getConstantWidth to choose between one shared width and per-vertex widths.
 */
#include "ent_polylines.h"

#include <cmath>

#include "ent_common.h"
#include "ent_explode.h"
#include "ent_members.h"
#include "gemat3d.h"

using ent_detail::dxfCode;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

ENT_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve)

Acad::ErrorStatus AcDbPolyline::checkIndex(unsigned int index) const {
  // Valid indices are 0 to size minus one, so an empty polyline rejects every index.
  return index < d_.vertices.size() ? Acad::eOk : Acad::eInvalidIndex;
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth) {
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // Bad values are coerced rather than rejected: a non-finite bulge becomes 0, and a negative or
  // NaN width becomes 0 because the comparison with 0 is false.
  Vertex v{point, std::isfinite(bulge) ? bulge : 0.0, startWidth > 0.0 ? startWidth : 0.0,
           endWidth > 0.0 ? endWidth : 0.0};
  // An index past the end appends, e.g. index 7 on 3 vertices becomes vertex 3.
  if (index >= d_.vertices.size())
    d_.vertices.push_back(v);
  else
    d_.vertices.insert(d_.vertices.begin() + index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  // The index is checked before write access, so a bad index reports eInvalidIndex even on a
  // read-only object.
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.vertices.erase(d_.vertices.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  point = d_.vertices[index].point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const {
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  const AcGePoint2d& p = d_.vertices[index].point;
  // The 2D point gets the elevation as z in the polyline's own plane and is mapped to world
  // coordinates by the plane-to-world matrix of the normal.
  point = AcGeMatrix3d::planeToWorld(d_.normal) * AcGePoint3d(p.x, p.y, d_.elevation);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point) {
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  return setChecked(this, d_.vertices[index].point, point);
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  bulge = d_.vertices[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  // Unlike addVertexAt, a non-finite bulge is refused here instead of being zeroed.
  if (!std::isfinite(bulge)) return Acad::eInvalidInput;
  return setChecked(this, d_.vertices[index].bulge, bulge);
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  startWidth = d_.vertices[index].startWidth;
  endWidth = d_.vertices[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (const Acad::ErrorStatus es = checkIndex(index); es != Acad::eOk) return es;
  // The negated comparisons refuse negative widths and NaN, since NaN fails every comparison.
  if (!(startWidth >= 0.0) || !(endWidth >= 0.0)) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.vertices[index].startWidth = startWidth;
  d_.vertices[index].endWidth = endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed) { return setChecked(this, d_.closed, closed); }

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  // The segments are the vertices that start one: all of them when closed, all but the last
  // otherwise. A polyline without segments has the width of its first vertex (or 0).
  const size_t n = d_.vertices.size();
  // E.g. 4 vertices give 3 segments when open and 4 when closed, so an open polyline's last vertex
  // widths are not compared.
  const size_t segments = n < 2 ? 0 : (d_.closed ? n : n - 1);
  const double common = n == 0 ? 0.0 : d_.vertices[0].startWidth;
  for (size_t i = 0; i < segments; ++i)
    if (d_.vertices[i].startWidth != common || d_.vertices[i].endWidth != common) return Acad::eNotApplicable;
  width = common;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  // Negative, NaN and infinite widths are all refused.
  if (!(width >= 0.0) || !std::isfinite(width)) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  for (Vertex& v : d_.vertices) v.startWidth = v.endWidth = width;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setElevation(double z) { return setChecked(this, d_.elevation, z); }
Acad::ErrorStatus AcDbPolyline::setThickness(double t) { return setChecked(this, d_.thickness, t); }

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  return ent_detail::setUnitVector(this, d_.normal, normal);
}

bool AcDbPolyline::hasBulges() const {
  for (const Vertex& v : d_.vertices)
    if (v.bulge != 0.0) return true;
  return false;
}

bool AcDbPolyline::hasWidth() const {
  for (const Vertex& v : d_.vertices)
    if (v.startWidth != 0.0 || v.endWidth != 0.0) return true;
  return false;
}

// An empty polyline fails with eInvalidIndex through checkIndex.
Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const { return getPointAt(0, point); }

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const {
  if (d_.vertices.empty()) return Acad::eInvalidIndex;
  // A closed polyline ends where it starts, at vertex 0.
  return getPointAt(d_.closed ? 0 : numVerts() - 1, point);
}

Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const {
  std::vector<ent_detail::PlanarVertex> vertices;
  // Only points and bulges are passed; widths and thickness do not reach explodePlanar.
  for (const Vertex& v : d_.vertices) vertices.push_back({v.point, v.bulge});
  ent_detail::explodePlanar(*this, vertices, d_.closed, d_.elevation, d_.normal, entitySet);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbPolyline");
  filer->writeInt32(dxfCode(90), static_cast<Adesk::Int32>(d_.vertices.size()));
  // Group 70 packs bit 1 for closed and bit 128 for plinegen.
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>((d_.closed ? 1 : 0) | (d_.plinegen ? 128 : 0)));
  double width = 0.0;
  // A constant width is written once as group 43; otherwise each vertex carries groups 40 and 41.
  const bool constant = getConstantWidth(width) == Acad::eOk;
  if (constant) filer->writeDouble(dxfCode(43), width);
  // Zero elevation and thickness are left out of the output.
  if (d_.elevation != 0.0) filer->writeDouble(dxfCode(38), d_.elevation);
  if (d_.thickness != 0.0) filer->writeDouble(dxfCode(39), d_.thickness);
  for (const Vertex& v : d_.vertices) {
    filer->writePoint2d(dxfCode(10), v.point);
    if (!constant) {
      filer->writeDouble(dxfCode(40), v.startWidth);
      filer->writeDouble(dxfCode(41), v.endWidth);
    }
    if (v.bulge != 0.0) filer->writeDouble(dxfCode(42), v.bulge);
  }
  writeNormal(filer, d_.normal);
  // The filer's status reports failures from any of the individual writes above, whose results are
  // not checked.
  return filer->filerStatus();
}
