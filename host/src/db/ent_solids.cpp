/*
 * Writes the DXF fields of solids, surfaces, subdivision meshes, raster images and wipeouts, and
 * stores a mesh's vertices and face list. Each dxfOutFields writes its base class fields first and
 * stops on a failing status, so the extruded surface and the wipeout add only their own marker
 * after the parent's groups. The mesh face list is one flat array in which each face is its vertex
 * count followed by that many vertex indices; setSubDMesh validates this layout and numOfFaces
 * walks it.
 */
#include "ent_solids.h"

#include "ent_common.h"
#include "ent_members.h"

using ent_detail::dxfCode;
using ent_detail::setChecked;
using ent_detail::writeMarker;

// AcDbExtrudedSurface derives from AcDbSurface and AcDbWipeout from AcDbRasterImage, which is why
// their dxfOutFields call the parent's version.
ENT_DEFINE_MEMBERS(AcDb3dSolid, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbSurface, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbExtrudedSurface, AcDbSurface)
ENT_DEFINE_MEMBERS(AcDbSubDMesh, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbRasterImage, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbWipeout, AcDbRasterImage)

// Solids and surfaces share the modeler-geometry group layout of the format.
Acad::ErrorStatus AcDb3dSolid::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbModelerGeometry");
  // Solid output holds only the two markers and this fixed value.
  filer->writeInt16(dxfCode(70), 1);
  writeMarker(filer, L"AcDb3dSolid");
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSurface::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbModelerGeometry");
  filer->writeInt16(dxfCode(70), 1);
  writeMarker(filer, L"AcDbSurface");
  // Groups 71 and 72 are written with fixed values.
  filer->writeInt16(dxfCode(71), 6);
  filer->writeInt16(dxfCode(72), 6);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbExtrudedSurface::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbSurface::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // The marker's own status becomes the result.
  return writeMarker(filer, L"AcDbExtrudedSurface");
}

Acad::ErrorStatus AcDbSubDMesh::setSubDMesh(const AcGePoint3dArray& vertices, const AcArray<Adesk::Int32>& faces,
                                            int subDLevel) {
  // Each face: a count of at least 3, then that many indices of existing vertices.
  if (subDLevel < 0) return Acad::eInvalidInput;
  // E.g. faces {3,0,1,2, 4,...}: at i = 0 the count 3 covers faces[1..3], then i moves to 4 for
  // the next face.
  for (int i = 0; i < faces.length();) {
    const int count = faces[i];
    // i + count is the index of the face's last vertex index, so it must stay below the length; a
    // trailing count without all its indices is refused.
    if (count < 3 || i + count >= faces.length()) return Acad::eInvalidInput;
    for (int k = 1; k <= count; ++k)
      if (faces[i + k] < 0 || faces[i + k] >= vertices.length()) return Acad::eInvalidInput;
    i += count + 1;
  }
  // Validation comes before write access, so invalid input leaves the stored mesh unchanged.
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.vertices = vertices;
  d_.faces = faces;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::numOfVertices(int& count) const {
  count = d_.vertices.length();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::numOfFaces(int& count) const {
  count = 0;
  // The walk trusts the layout that setSubDMesh checked; each count skips itself plus its indices.
  for (int i = 0; i < d_.faces.length(); i += d_.faces[i] + 1) ++count;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbSubDMesh");
  filer->writeInt16(dxfCode(71), 2);
  filer->writeInt16(dxfCode(72), 0);
  filer->writeInt32(dxfCode(91), 0);
  filer->writeInt32(dxfCode(92), d_.vertices.length());
  for (const AcGePoint3d& p : d_.vertices) filer->writePoint3d(dxfCode(10), p);
  // Group 93 is the total length of the face array, counts included, not the number of faces.
  filer->writeInt32(dxfCode(93), d_.faces.length());
  for (Adesk::Int32 v : d_.faces) filer->writeInt32(dxfCode(90), v);
  return filer->filerStatus();
}

void AcDbRasterImage::writeImageFields(AcDbDxfFiler* filer) const {
  filer->writeInt32(dxfCode(90), 0);
  filer->writePoint3d(dxfCode(10), d_.origin);
  filer->writeVector3d(dxfCode(11), d_.u);
  filer->writeVector3d(dxfCode(12), d_.v);
  // Width and height travel together as one 2D point in group 13.
  filer->writePoint2d(dxfCode(13), AcGePoint2d(d_.width, d_.height));
  filer->writeInt16(dxfCode(70), 7);
  // Group 280 is 1 only when a clip boundary has points.
  filer->writeInt16(dxfCode(280), d_.clipBoundary.isEmpty() ? 0 : 1);
  filer->writeInt16(dxfCode(71), 2);
  filer->writeInt32(dxfCode(91), d_.clipBoundary.length());
  for (const AcGePoint2d& p : d_.clipBoundary) filer->writePoint2d(dxfCode(14), p);
}

Acad::ErrorStatus AcDbRasterImage::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbRasterImage");
  writeImageFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbWipeout::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbRasterImage::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return writeMarker(filer, L"AcDbWipeout");
}
