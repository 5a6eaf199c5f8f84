#pragma once
// A cursor over the Object Data records one entity carries. The records of a table live in
// one XRecord of the entity's extension dictionary, under the table's stored name, back to
// back: one item per column, record k starting at item k × n (n the table's column count).
// Entries whose key is no table of "ODEMUDATA" belong to other applications and are neither
// read nor changed.
//
// Calling order: start, then for each record getRecord, the work, then next, until done.
// After removeRecord, go on with getRecord at the same position while atEnd() is false (the
// following record has moved into it) and with next when it is true.
//
// A table's records are read once, when the cursor reaches its entry, so a walk costs time
// linear in the records the entity carries; writes through the cursor keep that copy in step.
// Entries that hold nothing readable (a table without columns, an entry that is not an
// XRecord) are passed over, so every walk ends.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbid.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODStoredTableCache.h"
#include "engine/odstore/ResbufChain.h"

class AcDbObject;
struct ODStoredTable;

// Where a record lies: its table's XRecord and the index of its first item there, with the
// table's column count.
struct ODRecordPlace {
  AcDbObjectId xrecord;
  std::uint32_t offset = 0;
  std::uint32_t columnCount = 0;
};

class ODRecordIterator {
 public:
  ODRecordIterator();
  // A cursor that visits only the entry whose key equals the filter exactly.
  explicit ODRecordIterator(const std::wstring& tableFilter);
  ~ODRecordIterator();
  ODRecordIterator(const ODRecordIterator&) = delete;
  ODRecordIterator& operator=(const ODRecordIterator&) = delete;

  // Positions the cursor on the entity's first record: 0; 18 when the entity cannot be
  // opened; 11 when it has no extension dictionary, it cannot be opened, or it holds no OD
  // table entry. A filtered start that finds no entry of its table returns 0 and is done.
  int start(AcDbObjectId entity);
  // start for an entity the caller holds open, which is not opened again. For reading: a
  // removal of the entity's last record could not release its extension dictionary while
  // the entity is held open.
  int start(const AcDbObject& entity);
  bool done() const;
  // Reads the current record: 0, or 3 when there is none to read. Columns beyond the end of
  // a damaged, short record are None.
  int getRecord(ODRecord& record);
  // Moves to the following record; always 0.
  int next();
  // Rewrites the current record's values in place, each item keeping its group code: 0;
  // 11 when the record's column count is not the table's or the XRecord cannot be opened for
  // writing (nothing is written then). Conversions that fail throw AcMap::EErrCode and
  // write nothing.
  int updateRecord(const ODRecord& record);
  // Removes the current record: 0; 11 when nothing could be removed. Removing a table's last
  // record removes its entry and, when nothing else is left, the extension dictionary.
  int removeRecord();
  // The current record is the last one of its table.
  bool atEnd() const { return atEnd_; }
  // Where the current record lies.
  ODRecordPlace place() const { return {entryRecord_, offset_, columnCount_}; }

 private:
  // start once the entity's extension dictionary id is known (null for none).
  int startAt(AcDbObjectId extensionDictionary);
  void clearEntry();
  // Reads the current entry; false when it is not one this cursor visits.
  bool loadEntry();
  // Moves from the current entry on to the first entry loadEntry accepts.
  void seekReadableEntry();
  void setItems(ResbufChain items);

  // The extension dictionary's entries as they were when the walk started; the position is
  // held by index, so it survives the removal of the current entry and of the dictionary.
  // Its stored table is looked up once, by start or when the cursor reaches it. The
  // storage is kept from one start to the next, so a cursor that walks many entities
  // allocates only for keys longer than before.
  struct Entry {
    std::wstring key;
    AcDbObjectId id;
    bool looked = false;
    StoredTableLookup lookup;
  };
  bool entryDone() const { return entryIndex_ >= entryCount_; }
  const StoredTableLookup& lookupOf(Entry& entry);

  AcDbObjectId extensionDictionary_;
  std::vector<Entry> entries_;
  std::size_t entryCount_ = 0;  // entries_ beyond it are storage kept for the next start
  std::size_t entryIndex_ = 0;
  std::uint32_t offset_ = 0;       // index of the current record's first item
  std::uint32_t columnCount_ = 0;  // items per record of the current table
  bool atEnd_ = false;
  std::optional<std::wstring> tableFilter_;

  // The current entry, read when the cursor reached it.
  AcDbObjectId odDictionary_;
  const std::wstring* entryKey_ = nullptr;  // the key of entries_[entryIndex_]
  AcDbObjectId entryRecord_;
  std::shared_ptr<const ODStoredTable> definition_;
  ResbufChain items_;
  const resbuf* current_ = nullptr;  // the item at offset_
};

// A cursor that visits only the records of the stored table.
std::unique_ptr<ODRecordIterator> createODRecordIteratorForTable(const ODStoredTable& table);

// updateRecord for the record at the place, without a walk to it; the XRecord's items as
// written go to `written`.
int updateRecordAt(const ODRecordPlace& place, const ODRecord& record, ResbufChain& written);
// The values of a record's columns read from its first item on (None past the chain's end);
// the item after them, or nullptr.
const resbuf* readRecordValues(const resbuf* item, ODRecord& record);
