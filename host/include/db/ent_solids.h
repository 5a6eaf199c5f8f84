#pragma once
// Solids, surfaces, subdivision meshes, raster images and wipeouts. The host keeps no geometry
// for them: commands and fixtures create them so that their class can be tested.
#include <vector>

#include "dbentity.h"
#include "gearrays.h"

class AcDb3dSolid : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDb3dSolid);

 public:
  AcDb3dSolid() = default;
  AcRxObject* clone() const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDb3dSolid(const AcDb3dSolid&) = default;
};

class AcDbSurface : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbSurface);

 public:
  AcDbSurface() = default;
  AcRxObject* clone() const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbSurface(const AcDbSurface&) = default;
};

class AcDbExtrudedSurface : public AcDbSurface {
  ACRX_DECLARE_MEMBERS(AcDbExtrudedSurface);

 public:
  AcDbExtrudedSurface() = default;
  AcRxObject* clone() const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbExtrudedSurface(const AcDbExtrudedSurface&) = default;
};

class AcDbSubDMesh : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbSubDMesh);

 public:
  struct Data {
    AcGePoint3dArray vertices;
    AcArray<Adesk::Int32> faces;  // per face: its vertex count, then the vertex indices
  };

  AcDbSubDMesh() = default;
  AcRxObject* clone() const override;
  Acad::ErrorStatus setSubDMesh(const AcGePoint3dArray& vertices, const AcArray<Adesk::Int32>& faces,
                                int subDLevel = 0);
  Acad::ErrorStatus numOfVertices(int& count) const;
  Acad::ErrorStatus numOfFaces(int& count) const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbSubDMesh(const AcDbSubDMesh&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

class AcDbRasterImage : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbRasterImage);

 public:
  struct Data {
    AcGePoint3d origin;
    AcGeVector3d u = AcGeVector3d::kXAxis;  // one pixel along the width
    AcGeVector3d v = AcGeVector3d::kYAxis;  // one pixel along the height
    double width = 1.0;                     // in pixels
    double height = 1.0;
    AcGePoint2dArray clipBoundary;  // in pixel coordinates; empty: the whole image
  };

  AcDbRasterImage() = default;
  AcRxObject* clone() const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbRasterImage(const AcDbRasterImage&) = default;
  void writeImageFields(AcDbDxfFiler* filer) const;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

// A wipeout: an image without pixels that masks what lies under its boundary. Its class
// comes from an enabler the host always loads.
class AcDbWipeout : public AcDbRasterImage {
  ACRX_DECLARE_MEMBERS(AcDbWipeout);

 public:
  AcDbWipeout() = default;
  AcRxObject* clone() const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbWipeout(const AcDbWipeout&) = default;
};
