/*
 * Declares the lightweight polyline, which keeps every vertex inline in a vector inside its Data,
 * and the old-style 2D and 3D polylines and polyface mesh. Those old-style types keep their
 * vertices, and in the mesh's case face records, as separate entities in an ent_detail::SubentList
 * through SubentOwner. Each owner's ownedSubents() calls makeResident before handing out its list,
 * so sub-entities appended before the owner joined a database are moved into it first. Face
 * records point at mesh vertices by 1-based Int16 index, and AcDbSequenceEnd is the entity that
 * ends such lists. Copy constructors are protected beside a public clone().
 */
#pragma once
// Polylines: the lightweight polyline, the old-style 2D and 3D polylines and the polyface
// mesh with their vertices, face records and sequence end.
#include <vector>

#include "ent_curves.h"
#include "ent_subents.h"
#include "gepnt2d.h"

// Lightweight polyline: vertices with bulge and widths in the plane of its normal.
class AcDbPolyline : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbPolyline);

 public:
  // The bulge belongs to the segment from this vertex to the next: 0 is straight, and 1 gives
  // tan(θ/4) = 1, so θ = 180° and the segment is a half circle.
  struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0;  // tan(included angle / 4) of the segment starting here
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  // Unlike the old-style polylines, every vertex sits inline in this vector, so copying the Data
  // copies the whole shape.
  struct Data {
    std::vector<Vertex> vertices;
    bool closed = false;
    bool plinegen = false;
    double elevation = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbPolyline() = default;
  // Only reserves capacity: numVerts() still returns 0 until vertices are added.
  explicit AcDbPolyline(unsigned int numVerts) { d_.vertices.reserve(numVerts); }
  AcRxObject* clone() const override;

  unsigned int numVerts() const { return static_cast<unsigned int>(d_.vertices.size()); }
  // An index past the end appends.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;  // world coordinates
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);

  bool isClosed() const override { return d_.closed; }
  Acad::ErrorStatus setClosed(bool closed);
  // eOk and the width only when every segment starts and ends with one same width; otherwise
  // eNotApplicable and `width` is left untouched.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);  // negative widths refused
  double elevation() const { return d_.elevation; }
  Acad::ErrorStatus setElevation(double elevation);
  double thickness() const { return d_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  bool hasBulges() const;
  bool hasWidth() const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  // One AcDbLine per straight segment and one AcDbArc per bulged one, with this entity's
  // common properties; zero-length segments are skipped.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbPolyline(const AcDbPolyline&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Acad::ErrorStatus checkIndex(unsigned int index) const;
  Data d_;
};

namespace AcDb {
// The spline numbers differ between these two enums: a quadratic spline is 2 in Poly2dType but 1
// in Poly3dType, and a cubic one is 3 against 2. A value must therefore be mapped, not cast, from
// one to the other.
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}  // namespace AcDb

// The common base of the three vertex kinds; it holds no data, so all vertex state lives in the
// subclasses.
class AcDbVertex : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbVertex);

 public:
  AcDbVertex() = default;
  AcRxObject* clone() const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbVertex(const AcDbVertex&) = default;
};

class AcDb2dVertex : public AcDbVertex {
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);

 public:
  struct Data {
    AcGePoint3d position;  // in the polyline's plane; z is the polyline's elevation
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    // Neither the constructor nor any setter sets the vertex type, so it stays k2dVertex unless
    // changed through the friend's data().
    AcDb::Vertex2dType vertexType = AcDb::k2dVertex;
  };

  AcDb2dVertex() = default;
  // The widths default to 0.0 here, whereas AcDbPolyline::addVertexAt defaults them to -1.0.
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0);
  AcRxObject* clone() const override;

  AcGePoint3d position() const { return d_.position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double bulge() const { return d_.bulge; }
  Acad::ErrorStatus setBulge(double bulge);
  double startWidth() const { return d_.startWidth; }
  Acad::ErrorStatus setStartWidth(double width);  // negative refused
  double endWidth() const { return d_.endWidth; }
  Acad::ErrorStatus setEndWidth(double width);
  AcDb::Vertex2dType vertexType() const { return d_.vertexType; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDb2dVertex(const AcDb2dVertex&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

// Position-only vertices (3D polylines and polyface meshes).
class AcDb3dPolylineVertex : public AcDbVertex {
  ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);

 public:
  AcDb3dPolylineVertex() = default;
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position) : position_(position) {}
  AcRxObject* clone() const override;
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDb3dPolylineVertex(const AcDb3dPolylineVertex&) = default;

 private:
  friend struct AcDbEntityAccess;
  // A bare point rather than a Data record: data() returns the position itself, and only as a
  // mutable reference.
  AcGePoint3d& data() { return position_; }
  AcGePoint3d position_;
};

// Same shape as AcDb3dPolylineVertex but a distinct type, so AcDbPolyFaceMesh::appendVertex and
// AcDb3dPolyline::appendVertex each accept only their own vertex kind.
class AcDbPolyFaceMeshVertex : public AcDbVertex {
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);

 public:
  AcDbPolyFaceMeshVertex() = default;
  explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : position_(position) {}
  AcRxObject* clone() const override;
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbPolyFaceMeshVertex(const AcDbPolyFaceMeshVertex&) = default;

 private:
  friend struct AcDbEntityAccess;
  AcGePoint3d& data() { return position_; }
  AcGePoint3d position_;
};

// A face of a polyface mesh: up to four 1-based vertex indices (negative: invisible edge).
class AcDbFaceRecord : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbFaceRecord);

 public:
  AcDbFaceRecord() = default;
  AcDbFaceRecord(Adesk::Int16 v0, Adesk::Int16 v1, Adesk::Int16 v2, Adesk::Int16 v3);
  AcRxObject* clone() const override;
  // faceIndex picks one of the four slots, and vertexIndex is the 1-based mesh vertex stored
  // there, negated for an invisible edge. Because indices are 1-based, the initial 0 in every slot
  // names no vertex.
  Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vertexIndex) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexIndex);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbFaceRecord(const AcDbFaceRecord&) = default;

 private:
  friend struct AcDbEntityAccess;
  Adesk::Int16* data() { return indices_; }
  Adesk::Int16 indices_[4] = {0, 0, 0, 0};
};

// Ends the vertex or attribute list of its owner.
class AcDbSequenceEnd : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbSequenceEnd);

 public:
  // Carries no data and does not override dxfOutFields.
  AcDbSequenceEnd() = default;
  AcRxObject* clone() const override;

 protected:
  AcDbSequenceEnd(const AcDbSequenceEnd&) = default;
};

// Old-style 2D polyline, made of AcDb2dVertex sub-entities.
class AcDb2dPolyline : public AcDbCurve, public ent_detail::SubentOwner {
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);

 public:
  // Holds only the polyline-wide settings. The vertex entities are kept apart in vertices_, so
  // data() and the friend never reach them through this record.
  struct Data {
    AcDb::Poly2dType polyType = AcDb::k2dSimplePoly;
    bool closed = false;
    bool linetypeGeneration = false;
    double elevation = 0.0;
    double thickness = 0.0;
    double defaultStartWidth = 0.0;
    double defaultEndWidth = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDb2dPolyline() = default;
  // The points arrive as an AcGePoint3dArray and the elevation as its own argument; bulges are
  // passed by pointer and default to nullptr.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0, bool closed = false,
                 double defaultStartWidth = 0.0, double defaultEndWidth = 0.0, const AcGeDoubleArray* bulges = nullptr);
  AcRxObject* clone() const override;
  ENT_DECLARE_SUBENT_PROPERTIES;

  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  // Like the first overload, but with an id out-parameter.
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex);
  const AcDbObjectIdArray& vertexIds();
  AcDb::Poly2dType polyType() const { return d_.polyType; }
  bool isClosed() const override { return d_.closed; }
  // With makeOpen, this is the way to change closure here; unlike AcDb3dPolyline, this class
  // declares no setClosed(bool).
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  double elevation() const { return d_.elevation; }
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // Lines and arcs, as for AcDbPolyline.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDb2dPolyline(const AcDb2dPolyline&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  // Moves sub-entities held from before the owner became resident into its database first.
  ent_detail::SubentList& ownedSubents() override {
    vertices_.makeResident(this);
    return vertices_;
  }
  Data d_;
  ent_detail::SubentList vertices_;
};

class AcDb3dPolyline : public AcDbCurve, public ent_detail::SubentOwner {
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);

 public:
  struct Data {
    AcDb::Poly3dType polyType = AcDb::k3dSimplePoly;
    bool closed = false;
  };

  AcDb3dPolyline() = default;
  // Takes no elevation or widths: every point carries its own z.
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
  AcRxObject* clone() const override;
  ENT_DECLARE_SUBENT_PROPERTIES;

  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex);
  const AcDbObjectIdArray& vertexIds();
  AcDb::Poly3dType polyType() const { return d_.polyType; }
  bool isClosed() const override { return d_.closed; }
  // Both spellings exist: setClosed(bool), and the host's makeClosed()/makeOpen().
  Acad::ErrorStatus setClosed(bool closed);
  Acad::ErrorStatus makeClosed() { return setClosed(true); }
  Acad::ErrorStatus makeOpen() { return setClosed(false); }
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;  // lines

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDb3dPolyline(const AcDb3dPolyline&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  // Moves sub-entities held from before the owner became resident into its database first.
  ent_detail::SubentList& ownedSubents() override {
    vertices_.makeResident(this);
    return vertices_;
  }
  Data d_;
  ent_detail::SubentList vertices_;
};

// Has no Data record; its only member is subents_, one list for the sub-entities added by
// appendVertex and appendFaceRecord.
class AcDbPolyFaceMesh : public AcDbEntity, public ent_detail::SubentOwner {
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);

 public:
  AcDbPolyFaceMesh() = default;
  AcRxObject* clone() const override;
  ENT_DECLARE_SUBENT_PROPERTIES;

  Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
  // The counts are Adesk::Int16, as are the face records' indices, so at most 32767 vertices can
  // be referenced.
  Adesk::Int16 numVertices() const;
  Adesk::Int16 numFaces() const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbPolyFaceMesh(const AcDbPolyFaceMesh&) = default;

 private:
  friend struct AcDbEntityAccess;
  // Moves sub-entities held from before the owner became resident into its database first.
  ent_detail::SubentList& ownedSubents() override {
    subents_.makeResident(this);
    return subents_;
  }
  ent_detail::SubentList subents_;
};
