#pragma once
// The base of the symbol tables (blocks, layers, linetypes, text and dimension styles):
// records by name, ignoring case, in creation order.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbsymrecord.h"

namespace vtx {
class TextPositions;
}
class AcDbSymbolTableIterator;

class AcDbSymbolTable : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

 public:
  AcDbSymbolTable();
  ~AcDbSymbolTable() override;

  // Names are compared without regard to case; erased records are not found unless asked.
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  // The table must be open for write and in a database. An invalid name gives eInvalidInput,
  // an existing one eDuplicateRecordName; the record then stays in no database.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true, bool skipDeleted = true) const;
  int numRecords(bool includeErased = false) const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Host internal: every record in creation order, erased ones included.
  const std::vector<AcDbObjectId>& recordIds() const { return records_; }
  // Host internal: the record whose name matches (ignoring case), or kNull.
  AcDbObjectId findRecord(const ACHAR* name, bool includeErased) const;
  // Host internal: a record of the table was given a new name (its old one given).
  void recordRenamed(AcDbObjectId id, const ACHAR* oldName);

 protected:
  // The record class the table holds; add refuses others with eWrongObjectType.
  virtual AcRxClass* recordClass() const { return AcDbSymbolTableRecord::desc(); }
  // A record joined the table or was renamed in it: the name it has now.
  virtual void recordNamed(AcDbObjectId /*id*/, const AcDbSymbolTableRecord& /*record*/) {}

 private:
  std::vector<AcDbObjectId> records_;
  // Positions in records_ by record name (listed under its folded hash) and by id, so that
  // lookups do not walk every record.
  std::unique_ptr<vtx::TextPositions> byName_;
  std::unordered_map<Adesk::IntPtr, std::size_t> byId_;
};

// Walks a table's records in creation order. The table may be closed meanwhile; records
// added later are seen.
class AcDbSymbolTableIterator {
 public:
  AcDbSymbolTableIterator(AcDbObjectId tableId, bool atBeginning, bool skipDeleted);
  virtual ~AcDbSymbolTableIterator() = default;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode = AcDb::kForRead,
                              bool openErased = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);

 protected:
  AcDbObjectId current() const;

 private:
  const std::vector<AcDbObjectId>* records() const;

  AcDbObjectId tableId_;
  long index_ = 0;
};

// Typed access shared by the concrete tables and iterators.
template <class Rec>
class AcDbSymbolTableIteratorOf : public AcDbSymbolTableIterator {
 public:
  using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
  using AcDbSymbolTableIterator::getRecord;
  Acad::ErrorStatus getRecord(Rec*& rec, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) const;
};

template <class Rec, class It>
class AcDbSymbolTableOf : public AcDbSymbolTable {
 public:
  using AcDbSymbolTable::add;
  using AcDbSymbolTable::getAt;
  using AcDbSymbolTable::newIterator;
  Acad::ErrorStatus getAt(const ACHAR* name, Rec*& rec, AcDb::OpenMode mode, bool openErased = false) const;
  Acad::ErrorStatus add(Rec* rec) { return AcDbSymbolTable::add(static_cast<AcDbSymbolTableRecord*>(rec)); }
  Acad::ErrorStatus add(AcDbObjectId& id, Rec* rec) {
    return AcDbSymbolTable::add(id, static_cast<AcDbSymbolTableRecord*>(rec));
  }
  Acad::ErrorStatus newIterator(It*& it, bool atBeginning = true, bool skipDeleted = true) const {
    it = new It(objectId(), atBeginning, skipDeleted);
    return Acad::eOk;
  }

 protected:
  AcRxClass* recordClass() const override { return Rec::desc(); }
};

#include "dbopen.h"

template <class Rec>
Acad::ErrorStatus AcDbSymbolTableIteratorOf<Rec>::getRecord(Rec*& rec, AcDb::OpenMode mode, bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getRecordId(id);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}

template <class Rec, class It>
Acad::ErrorStatus AcDbSymbolTableOf<Rec, It>::getAt(const ACHAR* name, Rec*& rec, AcDb::OpenMode mode,
                                                    bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}
