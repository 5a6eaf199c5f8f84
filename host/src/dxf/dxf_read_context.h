#pragma once
// What the readers of a drawing's sections share while records become host objects: the
// file, the database and its store, the warnings, the look-ups of records by name and of
// objects by file handle, the records bound, and the steps left until every object exists.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbid.h"
#include "dxf_dbaccess.h"
#include "dxf_store.h"
#include "dxf_structure.h"
#include "dxf_types.h"

class AcDbDatabase;
class AcDbDictionary;
class AcDbObject;
class AcDbSortentsTable;
class AcDbXrecord;

namespace dxf {

// Empties a container and gives back its memory (`c = {}` keeps a vector's capacity).
template <class C>
void freeAll(C& c) {
  C().swap(c);
}

std::string_view handleOf(const Record& r);

class ReadContext final : public ReadScope {
 public:
  ReadContext(DxfFile& file, AcDbDatabase* db, std::vector<std::string>& warnings);

  // ReadScope
  AcDbDatabase* database() override { return db; }
  AcDbObjectId layerNamed(std::string_view name) override;
  AcDbObjectId linetypeNamed(std::string_view name) override;
  AcDbObjectId textStyleNamed(std::string_view name) override;
  AcDbObjectId dimStyleNamed(std::string_view name) override;
  AcDbObjectId blockNamed(std::string_view name) override;
  AcDbObjectId mlineStyleNamed(std::string_view name) override;
  AcDbObjectId idOfHandle(std::string_view handle) override {
    const AcDbObjectId* id = store->byFileHandle.find(parseHandle(handle));
    return id ? *id : AcDbObjectId::kNull;
  }
  void later(const AcDbObject* about, std::function<void()> step) override {
    fixups_.emplace_back(about, std::move(step));
  }
  // Runs the steps left for later, once every object is read.
  void runLaterSteps();

  // Deletes an object the host refused, with the steps that were to complete it.
  void discard(AcDbObject* obj);
  void warn(long line, const std::string& what) {
    warnings_.push_back((line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + what);
  }

  // "$MODEL_SPACE" and "*MODEL_SPACE" (any case) name the model space block; the same for paper.
  static std::wstring layoutBlockName(const std::wstring& name);

  template <class Table>
  AcDbObjectId findRecord(AcDbObjectId tableId, const std::wstring& name) {
    auto* table = dbaccess::objectAs<Table>(tableId);
    return table && !name.empty() ? table->findRecord(name.c_str(), false) : AcDbObjectId::kNull;
  }

  // Adds the record to the table; a refused record is deleted.
  template <class Table, class Rec>
  bool addRecord(AcDbObjectId tableId, Rec* rec, AcDbObjectId& id) {
    auto* table = dbaccess::objectAs<Table>(tableId);
    if (!table) {
      discard(rec);
      return false;
    }
    dbaccess::WriteScope scope(table);
    if (table->add(id, rec) != Acad::eOk) {
      discard(rec);
      return false;
    }
    rec->close();
    return true;
  }

  // Records what was read for an object: its record (and those of its sub-entities, the
  // tail) and the file handle that names it. The record is kept as the object's record
  // when reading ends (keepRecords): until then other readers may still need it.
  void bind(AcDbObjectId id, Record& r, std::string type, const Tags* tail = nullptr);
  // The extension dictionary and reactors named in a record's head, made or linked once
  // every object is read.
  void readHeadLinks(AcDbObjectId id, const Record& r);
  // The records bound so far (a mark for keepRecords).
  size_t recordsBound() const { return pending_.size(); }
  // Moves the records bound since the mark into their objects' records of the store (a
  // record bound twice to one object: the later one is kept).
  void keepRecords(size_t from = 0) {
    for (size_t i = from; i < pending_.size(); ++i) pending_[i].first->keep(std::move(*pending_[i].second));
    pending_.resize(from);
  }
  void linkReactors();
  // The extension dictionaries named by records read so far, not yet made: (owner, handle).
  std::deque<std::pair<AcDbObjectId, std::uint64_t>>& pendingXdicts() { return pendingXdicts_; }

  // The handle the file says its next object takes (0 when it does not say).
  std::uint64_t handleSeed() const;
  // Objects keep the handles of the file; of two records with one handle, the later keeps
  // it and the earlier is given a new one, which a warning names.
  void keepFileHandles();
  // What only reading needed, freed before the drawing's last steps.
  void releaseReadingState();

  DxfFile& file;
  AcDbDatabase* const db;
  DrawingStore* const store;

 private:
  std::vector<std::string>& warnings_;
  std::deque<std::pair<AcDbObjectId, std::uint64_t>> pendingXdicts_;
  std::vector<std::pair<AcDbObjectId, std::vector<std::uint64_t>>> pendingReactors_;
  std::vector<std::pair<const AcDbObject*, std::function<void()>>> fixups_;
  std::vector<std::pair<ObjectRecord*, Record*>> pending_;  // records bound, not yet kept
  // An object whose handle a later record took: the object, the handle, the later's line.
  struct Renumbered {
    AcDbObjectId id;
    std::string handle;
    long keptAt;
  };
  std::vector<Renumbered> renumbered_;
  // Records kept without an object of their own whose handle an object or an earlier
  // record took get a new one from `next` on.
  void renumberKeptRecords(std::uint64_t& next);
  // Gives the record `next` when an object or a record met before (`taken`) has its handle.
  bool renumberIfTaken(Tags& tags, long line, HandleTable<bool>& taken, std::uint64_t& next);
  void reportRenumbered();
  std::map<std::string, AcDbObjectId, std::less<>> layers_, linetypes_;  // by the names entities give
};

// The sections, in the order they are read.

// The modelled tables (linetypes first: layers name them); the others are kept as read.
void readTables(ReadContext& c);
// Every block record of the BLOCKS section, made before any entity is read (references may
// come first); kNull for a block the host refuses.
std::vector<AcDbObjectId> makeBlocks(ReadContext& c);
// Files of older versions (or careless writers) may lack records every drawing has.
void ensureStandardRecords(ReadContext& c);
// The entities of the blocks, then those of the ENTITIES section; their records are let go.
void readEntities(ReadContext& c, const std::vector<AcDbObjectId>& blockIds);

// The OBJECTS section: the named-objects dictionary, the dictionaries below it and the
// objects they hold, extension dictionaries, then the objects no dictionary holds.
class ObjectReader {
 public:
  explicit ObjectReader(ReadContext& c) : c_(c) {}
  void read();
  // The index of the file's objects is no longer needed.
  void releaseIndex();
  // The data of XRecords naming objects, once every object exists and their records are kept.
  void readXrecordData();

 private:
  void readPendingXdicts();
  AcDbObject* newObject(Record& r, const std::wstring& key);
  void readObjectFields(AcDbObject* obj, Record& r, const std::wstring& key);
  void readXrecordDataOf(AcDbObjectId id, const Record& r);
  void setXrecordData(AcDbXrecord* xr, const resbuf* chain);
  bool addCaseTwin(Record& r, const std::wstring& key, AcDbObjectId dictId, AcDbObjectId& id);
  void readDrawOrder(AcDbSortentsTable* table, const Record& own);
  void readEntries(Record& dictRecord, AcDbObjectId dictId);
  void readEntriesOf(const Record& dictRecord, AcDbObjectId dictId,
                     std::vector<std::pair<Record*, AcDbObjectId>>& work);
  static void readHardOwnership(const Record& dictRecord, AcDbDictionary* dict);
  void indexObjects();
  void readRootDictionary();
  bool readUnlistedObjects();

  // The place in file.objects of the object of a handle; kNone when none has it.
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t objectAt(std::uint64_t handle) const;

  ReadContext& c_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> objectIndex_;  // sorted
  static constexpr std::uint32_t kNoObject = UINT32_MAX;
  std::vector<std::uint32_t> denseIndex_;  // by handle - lowestHandle_, when the handles are dense
  std::uint64_t lowestHandle_ = 0;
  std::vector<bool> bound_;
  XrecordChainBuilder xrecordChains_;
  std::vector<AcDbObjectId> laterXrecords_;  // XRecords whose data names objects
};

// The dictionaries and objects every drawing has (and a drawing without layouts, its two).
void ensureStandardObjects(ReadContext& c);
// The header variables the host models, into the database's system variables.
void readHeader(ReadContext& c);

}  // namespace dxf
