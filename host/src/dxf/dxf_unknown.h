#pragma once
// Entities and objects of DXF types the host does not model. They keep the record as it
// was read, so that saving writes it back unchanged; a copy writes the record it copies.
#include "dbentity.h"
#include "dbobject.h"
#include "dxf_tag.h"

namespace dxf {

class DxfUnknownObject : public AcDbObject {
  ACRX_DECLARE_MEMBERS(DxfUnknownObject);

 public:
  DxfUnknownObject() = default;
  // A copy is written with the record of the object read, which it has not of its own.
  AcRxObject* clone() const override {
    auto* copy = new DxfUnknownObject(*this);
    copy->source_ = source_.isNull() ? objectId() : source_;
    return copy;
  }
  const std::string& dxfType() const { return type_; }
  void setDxfType(std::string type) { type_ = std::move(type); }
  // The object read that this one copies, or kNull.
  AcDbObjectId sourceId() const { return source_; }

 private:
  DxfUnknownObject(const DxfUnknownObject&) = default;
  std::string type_;
  AcDbObjectId source_;
};

class DxfUnknownEntity : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(DxfUnknownEntity);

 public:
  DxfUnknownEntity() = default;
  // A copy is written with the record of the object read, which it has not of its own.
  AcRxObject* clone() const override {
    auto* copy = new DxfUnknownEntity(*this);
    copy->source_ = source_.isNull() ? objectId() : source_;
    return copy;
  }
  const std::string& dxfType() const { return type_; }
  void setDxfType(std::string type) { type_ = std::move(type); }
  // The object read that this one copies, or kNull.
  AcDbObjectId sourceId() const { return source_; }

 private:
  DxfUnknownEntity(const DxfUnknownEntity&) = default;
  std::string type_;
  AcDbObjectId source_;
};

}  // namespace dxf
