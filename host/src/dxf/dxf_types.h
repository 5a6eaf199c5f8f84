#pragma once
// DXF record types and the host classes that model them, and the readers that fill a
// host object's own fields from its record. Writing uses the objects' dxfOutFields.
#include <functional>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

#include "adsdef.h"
#include "dbid.h"
#include "dxf_structure.h"

class AcDbDatabase;
class AcDbObject;
class AcDbEntity;
class AcRxClass;

namespace dxf {

// Resolves names and file handles while a record is read.
class ReadScope {
 public:
  virtual ~ReadScope() = default;
  virtual AcDbDatabase* database() = 0;
  virtual AcDbObjectId layerNamed(std::string_view name) = 0;     // made when missing
  virtual AcDbObjectId linetypeNamed(std::string_view name) = 0;  // kNull when missing
  virtual AcDbObjectId textStyleNamed(std::string_view name) = 0;
  virtual AcDbObjectId dimStyleNamed(std::string_view name) = 0;
  virtual AcDbObjectId blockNamed(std::string_view name) = 0;
  virtual AcDbObjectId mlineStyleNamed(std::string_view name) = 0;
  virtual AcDbObjectId idOfHandle(std::string_view handle) = 0;  // kNull when unknown
  // Runs a step about an object once every record is read (links to objects read later);
  // the step is dropped when the host refuses the object.
  virtual void later(const AcDbObject* about, std::function<void()> step) = 0;
};

// The host class of a DXF type ("LINE" -> AcDbLine), or nullptr when the host has none.
AcRxClass* hostClassOf(std::string_view dxfType, const Record& record);
// The DXF type of a host object ("" when the host class has none).
std::string dxfTypeOf(const AcDbObject* obj);

// Fills the object's own fields from its record; common entity properties included.
void readFields(AcDbObject* obj, const Record& record, ReadScope& scope);

// The class's own fields of an entity (after the common properties).
void readEntityFields(AcDbEntity* ent, const Record& record, ReadScope& scope);

// Makes the data of XRecords, read from their records, into resbuf chains (what
// setFromRbChain copies). A chain lives in the builder's memory until the next one is
// built: a drawing may hold hundreds of thousands of XRecords, and their chains need no
// memory of their own each.
class XrecordChainBuilder {
 public:
  // The chain of the record (loaded); nullptr when the XRecord holds no data.
  const ::resbuf* build(const Record& record, ReadScope& scope);
  // Whether the chain built last names objects (by handle): those a reader has not read
  // yet come out null, and the chain is built again once every object exists.
  bool namedObjects() const { return namedObjects_; }

 private:
  bool namedObjects_ = false;

  std::vector<const Tag*> picked_;
  std::vector<::resbuf> items_;
  std::vector<std::pair<size_t, size_t>> texts_;   // (item, place in text_) of strings
  std::vector<std::pair<size_t, size_t>> chunks_;  // (item, place in bytes_) of binary chunks
  std::wstring text_;
  std::string bytes_;
};

}  // namespace dxf
