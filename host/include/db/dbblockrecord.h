#pragma once
// Block definitions and the layout blocks (model and paper spaces): entities in append order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "acdb.h"
#include "dbsymtable.h"
#include "gepnt3d.h"

// Block names of the layout blocks.
#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"

class AcDbEntity;
class AcDbSortentsTable;
namespace host::db {
struct BlockIterators;
}  // namespace host::db
class AcDbBlockTableRecordIterator;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

 public:
  enum BlockScaling { kAny = 0, kUniform = 1 };

  AcDbBlockTableRecord() = default;
  ~AcDbBlockTableRecord() override = default;
  AcRxObject* clone() const override { return new AcDbBlockTableRecord(*this); }

  // The record must be open for write and in a database; the entity must be in none. The
  // entity becomes resident, gets the drawing's defaults for the properties it never had,
  // stays open for write (the caller closes it) and objectAppended fires before the return.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;

  // "*U...", "*D...", "*X...", "*T..." and the like.
  bool isAnonymous() const;
  // *Model_Space and *Paper_Space...
  bool isLayout() const;
  bool isModelSpace() const;
  BlockScaling blockScaling() const { return scaling_; }
  Acad::ErrorStatus setBlockScaling(BlockScaling scaling);
  AcDb::UnitsValue blockInsertUnits() const { return insertUnits_; }
  Acad::ErrorStatus setBlockInsertUnits(AcDb::UnitsValue units);
  AcGePoint3d origin() const { return origin_; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  Acad::ErrorStatus comments(const ACHAR*& text) const;
  Acad::ErrorStatus setComments(const ACHAR* text);
  AcDbObjectId getLayoutId() const { return layoutId_; }
  Acad::ErrorStatus setLayoutId(AcDbObjectId id);

  // The draw-order table, kept in the record's extension dictionary. With
  // createIfNecessary the record must be open for write; without it and without a table
  // the result is eKeyNotFound.
  Acad::ErrorStatus getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode, bool createIfNecessary = false);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Host internal: the entities in append order, erased ones included.
  const std::vector<AcDbObjectId>& entityIds() const { return entities_; }
  // Host internal: the last entity appended that is not erased, or kNull.
  AcDbObjectId lastUnerasedEntity() const;

 private:
  AcDbBlockTableRecord(const AcDbBlockTableRecord&) = default;

  std::vector<AcDbObjectId> entities_;
  // The entities from this position on are erased, as far as known when the drawing had
  // un-erased objects that many times: the last unerased one is found from there, looking
  // back over the erased ones once.
  mutable std::size_t unerasedEnd_ = 0;
  mutable std::uint64_t unerasuresSeen_ = 0;
  BlockScaling scaling_ = kAny;
  AcDb::UnitsValue insertUnits_ = AcDb::kUnitsUndefined;
  AcGePoint3d origin_;
  std::wstring comments_;
  AcDbObjectId layoutId_;
};

// Walks a block's entities in append order; entities appended meanwhile are seen.
// Made by AcDbBlockTableRecord::newIterator; the caller deletes it.
class AcDbBlockTableRecordIterator {
 public:
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);
  AcDbObjectId blockTableRecord() const { return blockId_; }

 private:
  friend class AcDbBlockTableRecord;
  friend struct host::db::BlockIterators;
  AcDbBlockTableRecordIterator(AcDbObjectId blockId, bool atBeginning, bool skipDeleted);
  const std::vector<AcDbObjectId>* entities() const;

  AcDbObjectId blockId_;
  long index_ = 0;
};
