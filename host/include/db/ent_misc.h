/*
 * Declares point, 3D face, multiline, multileader and proxy entities. The first four each keep
 * their state in one private Data record, read through inline accessors and changed through
 * setters that return an error status; AcDbEntityAccess reaches the whole record through data().
 * The proxy instead holds two strings set at construction. Every class pairs a protected copy
 * constructor with a public clone() and overrides dxfOutFields, and the multiline and multileader
 * also override subSetDatabaseDefaults.
 */
#pragma once
// Points, 3D faces, multilines, multileaders and proxies.
#include <string>

#include "dbentity.h"
#include "gearrays.h"
#include "gepnt3d.h"
#include "gevec3d.h"

class AcDbPoint : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbPoint);

 public:
  struct Data {
    AcGePoint3d position;
    // The class has no accessor for thickness, so it is read or changed only through the friend's
    // data().
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbPoint() = default;
  explicit AcDbPoint(const AcGePoint3d& position);
  AcRxObject* clone() const override;
  AcGePoint3d position() const { return d_.position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbPoint(const AcDbPoint&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

class AcDbFace : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbFace);

 public:
  struct Data {
    // Four corners are stored even for a triangle, and edgeVisible starts with all four edges
    // visible.
    AcGePoint3d vertices[4];
    bool edgeVisible[4] = {true, true, true, true};
  };

  AcDbFace() = default;
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);  // a triangle
  AcRxObject* clone() const override;
  // The record holds four corners, so only indices 0 to 3 address a stored vertex.
  Acad::ErrorStatus getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbFace(const AcDbFace&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

namespace Mline {
// Numbered 0 to 2 in the order top, zero, bottom; a new AcDbMline starts at kTop.
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
}  // namespace Mline

class AcDbMline : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbMline);

 public:
  struct Data {
    AcDbObjectId style;
    Mline::MlineJustification justification = Mline::kTop;
    double scale = 1.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    bool closed = false;
    bool supressStartCaps = false;
    bool supressEndCaps = false;
    AcGePoint3dArray vertices;
  };

  AcDbMline() = default;
  AcRxObject* clone() const override;

  AcDbObjectId style() const { return d_.style; }
  Acad::ErrorStatus setStyle(AcDbObjectId style);
  Mline::MlineJustification justification() const { return d_.justification; }
  // Top, zero or bottom only.
  Acad::ErrorStatus setJustification(Mline::MlineJustification justification);
  double scale() const { return d_.scale; }
  Acad::ErrorStatus setScale(double scale);  // zero and non-finite refused
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  bool closedMline() const { return d_.closed; }
  Acad::ErrorStatus setClosedMline(bool closed);
  // The host's spelling.
  bool supressStartCaps() const { return d_.supressStartCaps; }
  Acad::ErrorStatus setSupressStartCaps(bool value);
  bool supressEndCaps() const { return d_.supressEndCaps; }
  Acad::ErrorStatus setSupressEndCaps(bool value);

  // Counts the entries of Data::vertices through the array's length().
  int numVertices() const { return d_.vertices.length(); }
  // The origin for an index out of range.
  AcGePoint3d vertexAt(int index) const;
  Acad::ErrorStatus appendSeg(const AcGePoint3d& point);
  Acad::ErrorStatus removeLastSeg(AcGePoint3d& lastPoint);
  Acad::ErrorStatus moveVertexAt(int index, const AcGePoint3d& point);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbMline(const AcDbMline&) = default;
  void subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) override;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

class AcDbMLeader : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbMLeader);

 public:
  struct Data {
    AcDbObjectId style;
    AcGePoint3dArray leaderPoints;  // from the arrow head to the landing
    std::wstring text;              // multiline-text contents
    AcGePoint3d textLocation;
  };

  AcDbMLeader() = default;
  AcRxObject* clone() const override;

  // Spelled with a capital M, like the setter that follows.
  AcDbObjectId MLeaderStyle() const { return d_.style; }
  Acad::ErrorStatus setMLeaderStyle(AcDbObjectId style);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbMLeader(const AcDbMLeader&) = default;
  void subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) override;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

// An entity of a class this host does not know, kept under the name of that class.
class AcDbProxyEntity : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);

 public:
  AcDbProxyEntity() = default;
  // The class name must be given and the DXF name is optional. No setter or friend exists, so both
  // stay as constructed.
  explicit AcDbProxyEntity(const ACHAR* originalClassName, const ACHAR* originalDxfName = L"");
  AcRxObject* clone() const override;

  // The class the proxy stands for (e.g. "AeccDbPoint"); valid while the proxy exists.
  const ACHAR* originalClassName() const { return className_.c_str(); }
  const ACHAR* originalDxfName() const { return dxfName_.c_str(); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbProxyEntity(const AcDbProxyEntity&) = default;

 private:
  // Unlike the other classes here, the proxy has no Data record: these two strings are its whole
  // state, and the const ACHAR* getters point into them.
  std::wstring className_;
  std::wstring dxfName_;
};
