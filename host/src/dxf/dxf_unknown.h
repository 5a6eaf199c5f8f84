#pragma once
// Entities and objects of DXF types the host does not model. They keep the record as it
// was read, so that saving writes it back unchanged.
#include "dbentity.h"
#include "dbobject.h"
#include "dxf_tag.h"

namespace dxf {

class DxfUnknownObject : public AcDbObject {
  ACRX_DECLARE_MEMBERS(DxfUnknownObject);

 public:
  DxfUnknownObject() = default;
  AcRxObject* clone() const override { return new DxfUnknownObject(*this); }
  const std::string& dxfType() const { return type_; }
  void setDxfType(std::string type) { type_ = std::move(type); }

 private:
  DxfUnknownObject(const DxfUnknownObject&) = default;
  std::string type_;
};

class DxfUnknownEntity : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(DxfUnknownEntity);

 public:
  DxfUnknownEntity() = default;
  AcRxObject* clone() const override { return new DxfUnknownEntity(*this); }
  const std::string& dxfType() const { return type_; }
  void setDxfType(std::string type) { type_ = std::move(type); }

 private:
  DxfUnknownEntity(const DxfUnknownEntity&) = default;
  std::string type_;
};

}  // namespace dxf
