/*
 * Walks an entity's extension dictionary entry by entry and, inside each XRecord whose key names a
 * stored table, record by record, n items at a time. startAt snapshots the dictionary's keys and
 * ids into entries_. seekReadableEntry then calls loadEntry on each entry until one yields items,
 * and loadEntry copies that XRecord's chain into items_. getRecord reads from this copy without
 * touching the drawing, and next steps through it or on to the following entry. updateRecord and
 * removeRecord rewrite the XRecord and replace items_ with the chain written, so the copy keeps
 * matching the drawing.
 */
#include "engine/odstore/ODRecordIterator.h"

#include "acmap.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/odstore/ODStoredTable.h"
#include "engine/odstore/ODStoredTableCache.h"
#include "model/TextUtil.h"

ODRecordIterator::ODRecordIterator() = default;

ODRecordIterator::ODRecordIterator(const std::wstring& tableFilter) : tableFilter_(tableFilter) {}

ODRecordIterator::~ODRecordIterator() = default;

// Resets every per-entry field; offset_ returns to 0 so a newly loaded entry starts at its first
// record.
void ODRecordIterator::clearEntry() {
  entryKey_ = nullptr;
  entryRecord_ = AcDbObjectId::kNull;
  definition_.reset();
  items_.reset();
  current_ = nullptr;
  offset_ = 0;
  columnCount_ = 0;
  atEnd_ = false;
}

// offset_ is kept, so after a rewrite current_ points again at the same position in the new chain.
void ODRecordIterator::setItems(ResbufChain items) {
  items_ = std::move(items);
  current_ = advanceItems(items_.get(), offset_);
  atEnd_ = !current_ || !advanceItems(current_, columnCount_);
}

// The looked flag makes the probe in startAt and the later loadEntry share one lookup per entry.
const StoredTableLookup& ODRecordIterator::lookupOf(Entry& entry) {
  if (!entry.looked) {
    entry.lookup = lookUpStoredTable(odDictionary_, entry.key);
    entry.looked = true;
  }
  return entry.lookup;
}

bool ODRecordIterator::loadEntry() {
  clearEntry();
  Entry& entry = entries_[entryIndex_];
  // The filter is tested before the lookup, so filtered-out entries are never looked up.
  if (tableFilter_ && !equalsNoCase(*tableFilter_, entry.key)) return false;
  const StoredTableLookup& definition = lookupOf(entry);
  // Skipping tables without columns keeps columnCount_ above 0, so next always advances.
  if (!definition.table || definition.table->columns.empty()) return false;
  // The XRecord is closed when this returns; the cursor works on the copied chain.
  AcDbObjectPointer<AcDbXrecord> record(entry.id, AcDb::kForRead);
  if (!record) return false;
  ResbufChain items = chainOf(*record);
  if (!items) return false;
  entryKey_ = &entry.key;
  entryRecord_ = record->objectId();
  definition_ = definition.table;
  columnCount_ = static_cast<std::uint32_t>(definition_->columns.size());
  setItems(std::move(items));
  return true;
}

void ODRecordIterator::seekReadableEntry() {
  while (!entryDone() && !loadEntry()) ++entryIndex_;
  // Past the last entry, current_ is cleared so getRecord and the writes report that nothing is
  // there.
  if (entryDone()) clearEntry();
}

int ODRecordIterator::start(AcDbObjectId entity) {
  AcDbObjectId extensionDictionary;
  {
    AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
    if (!object) {
      // Resets the cursor so done() holds after a failed start.
      startAt(AcDbObjectId::kNull);
      return AcMap::kErrEntityOpen;
    }
    extensionDictionary = object->extensionDictionary();
  }
  return startAt(extensionDictionary);
}

int ODRecordIterator::start(const AcDbObject& entity) {
  return startAt(entity.extensionDictionary());
}

int ODRecordIterator::startAt(AcDbObjectId extensionDictionary) {
  // Reset before any check, so every failing return leaves a done cursor.
  entryCount_ = 0;
  entryIndex_ = 0;
  clearEntry();
  odDictionary_ = AcDbObjectId::kNull;
  extensionDictionary_ = extensionDictionary;
  if (extensionDictionary_.isNull()) return AcMap::kErrNotFound;

  AcDbObjectPointer<AcDbDictionary> dict(extensionDictionary_, AcDb::kForRead);
  if (!dict) return AcMap::kErrNotFound;
  odDictionary_ = cachedODDictionary(dict->database());
  std::size_t count = 0;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next()) {
    const ACHAR* name = it->name();
    if (!name) continue;
    // Slots beyond entries_'s size are added only when needed; earlier slots and their string
    // storage are reused.
    if (count == entries_.size()) entries_.emplace_back();
    Entry& entry = entries_[count++];
    entry.key.assign(name);
    entry.id = it->objectId();
    entry.looked = false;
    entry.lookup = {};
  }
  // Iterator and dictionary are closed before lookups and loadEntry open other objects.
  it.reset();
  dict.close();

  bool anyTable = false;
  // Stops at the first key that is a stored table; the remaining lookups wait until the cursor
  // reaches their entries.
  for (std::size_t i = 0; !anyTable && i < count; ++i) anyTable = lookupOf(entries_[i]).exists;
  if (!anyTable) return AcMap::kErrNotFound;

  // Set only after the probe succeeds, so on kErrNotFound done() is true.
  entryCount_ = count;
  seekReadableEntry();
  return AcMap::kOk;
}

bool ODRecordIterator::done() const { return entryDone(); }

int ODRecordIterator::getRecord(ODRecord& record) {
  if (done() || !current_) return AcMap::kErrOpenFailed;
  record.tableName = *entryKey_;
  // The record's columns are overwritten in place, so a walk that reads into one record
  // allocates only when a table has longer names or texts than the records before.
  const std::vector<ODColumn>& columns = definition_->columns;
  record.columns.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Only the name is taken from the definition: the value is overwritten below.
    if (record.columns[i].name() != columns[i].name()) record.columns[i] = columns[i];
  }
  // atEnd_ is true when no item follows the record's columns.
  atEnd_ = !readRecordValues(current_, record);
  return AcMap::kOk;
}

// Consumes one item per column; columns past the chain's end read as None, so a short record still
// fills every column.
const resbuf* readRecordValues(const resbuf* item, ODRecord& record) {
  for (ODColumn& column : record.columns) {
    if (item) {
      column.value() = valueOfItem(*item);
      item = item->rbnext;
    } else {
      column.value() = ODValue(ODValueType::None);
    }
  }
  return item;
}

int ODRecordIterator::next() {
  if (done()) return AcMap::kOk;
  if (!atEnd_ && current_) {
    // With three columns, offset_ goes from 0 to 3, the next record's first item.
    offset_ += columnCount_;
    current_ = advanceItems(current_, columnCount_);
    atEnd_ = !current_ || !advanceItems(current_, columnCount_);
    return AcMap::kOk;
  }
  // The last record of an entry, or an entry with nothing left, moves the cursor on; loadEntry
  // resets offset_.
  ++entryIndex_;
  seekReadableEntry();
  return AcMap::kOk;
}

int ODRecordIterator::updateRecord(const ODRecord& record) {
  if (done() || !current_) return AcMap::kErrNotFound;
  ResbufChain updated;
  const int result = updateRecordAt(place(), record, updated);
  if (result == AcMap::kOk) setItems(std::move(updated));
  return result;
}

int updateRecordAt(const ODRecordPlace& place, const ODRecord& record, ResbufChain& written) {
  // The count is checked before anything is opened, so a mismatch writes nothing.
  if (record.columns.size() != place.columnCount) return AcMap::kErrNotFound;
  AcDbObjectPointer<AcDbXrecord> xrecord(place.xrecord, AcDb::kForWrite);
  if (!xrecord) return AcMap::kErrNotFound;
  ResbufChain old = chainOf(*xrecord);

  ResbufChainBuilder builder;
  // Items before the record are copied unchanged.
  builder.takeItems(old, place.offset);
  for (std::uint32_t i = 0; old && i < place.columnCount; ++i) {
    ResbufChain item = takeFirst(old);
    // An item of no value type is kept as it is; any other item gets the record's value under its
    // own group code.
    if (valueTypeOfRestype(item->restype) == ODValueType::None)
      builder.append(std::move(item));
    else
      builder.append(newItemOfRestype(item->restype, record.columns[i].value()));
  }
  // If the chain ran short, the loop above stops early, and what follows the record is kept.
  builder.takeRest(old);
  ResbufChain updated = builder.release();
  if (!updated) return AcMap::kErrNotFound;
  xrecord->setFromRbChain(*updated);
  written = std::move(updated);
  return AcMap::kOk;
}

int ODRecordIterator::removeRecord() {
  if (done() || !current_) return AcMap::kErrNotFound;
  AcDbObjectPointer<AcDbXrecord> xrecord(entryRecord_, AcDb::kForWrite);
  if (!xrecord) return AcMap::kErrNotFound;
  ResbufChain old = chainOf(*xrecord);

  ResbufChainBuilder builder;
  builder.takeItems(old, offset_);
  // With three columns, nine items and offset_ 3, items 0–2 and 6–8 remain, and the former third
  // record now starts at item 3.
  for (std::uint32_t i = 0; old && i < columnCount_; ++i) takeFirst(old);  // the record's items go
  builder.takeRest(old);
  ResbufChain remaining = builder.release();
  if (remaining) {
    xrecord->setFromRbChain(*remaining);
    setItems(std::move(remaining));
    // The following record, if any, now stands at this position and is read next.
    atEnd_ = !current_;
    return AcMap::kOk;
  }

  // The table's last record: its entry goes, and the extension dictionary with it when
  // nothing else is left in it.
  AcDbObjectId owner;
  {
    AcDbObjectPointer<AcDbDictionary> dict(extensionDictionary_, AcDb::kForWrite);
    // The entry is removed by the XRecord's id; the dictionary's owner is the entity.
    if (!dict || dict->remove(entryRecord_) != Acad::eOk) return AcMap::kErrNotFound;
    owner = dict->ownerId();
  }
  AcDbObjectPointer<AcDbObject> entity(owner, AcDb::kForWrite);
  // ObjectARX refuses to release a dictionary that still holds entries, so in that case it stays.
  if (entity) entity->releaseExtensionDictionary();
  entity.close();
  // The XRecord is still open for write from the start of removeRecord.
  xrecord->erase();
  items_.reset();
  current_ = nullptr;
  // entryIndex_ is unchanged and entries_ still holds the snapshot, so next's increment moves on
  // to the following entry.
  atEnd_ = true;
  return AcMap::kOk;
}

std::unique_ptr<ODRecordIterator> createODRecordIteratorForTable(const ODStoredTable& table) {
  // The filter is the stored key, which loadEntry compares ignoring case.
  return std::make_unique<ODRecordIterator>(table.name);
}
