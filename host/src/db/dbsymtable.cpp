/*
 * A symbol table keeps three structures whose positions agree: records_ holds record ids in the
 * order they were added, byName_ holds their names at the same positions, and byId_ maps an id to
 * its position. Name lookup ignores case and returns the earliest matching position. Adding goes
 * through the database, which fills all three in its callback. Renaming replaces the text at the
 * record's position. The iterator holds only the table id and an index, and resolves the record
 * list on each call.
 */
#include "dbsymtable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/FlatIndex.h"
#include "dbfiler.h"
#include "dbidcursor.h"
#include "dbimpl.h"

ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

AcDbSymbolTable::AcDbSymbolTable() : byName_(std::make_unique<vtx::TextPositions>()) {}

AcDbSymbolTable::~AcDbSymbolTable() = default;

AcDbObjectId AcDbSymbolTable::findRecord(const ACHAR* name, bool includeErased) const {
  if (!name) return AcDbObjectId::kNull;
  // The first record made of that name (ignoring case) that the stubs tell is wanted.
  const std::wstring_view wanted(name);
  std::uint32_t found = vtx::FlatPositions::kNone;
  byName_->forEach(dbimpl::foldedHash(wanted), [&](std::uint32_t at) {
    // Matches may come in any order, so a position at or past the best found is skipped. For
    // example, with "Dash" erased at 2 and "DASH" live at 5, a live-only search returns 5, while
    // includeErased returns 2.
    if (at >= found || !dbimpl::equalNoCase(byName_->text(at), wanted)) return;
    const AcDbObjectId id = records_[at];
    // With includeErased, any record that still resolves to an object counts; otherwise only live,
    // unerased ones count.
    if (includeErased ? dbimpl::objectOf(id) != nullptr : dbimpl::isLiveAndUnerased(id)) found = at;
  });
  return found == vtx::FlatPositions::kNone ? AcDbObjectId::kNull : records_[found];
}

// The new name is read from the record, so it must already be set. Ids not in this table, or not
// resolvable, are ignored, and the old name is not used.
void AcDbSymbolTable::recordRenamed(AcDbObjectId id, const ACHAR* /*oldName*/) {
  auto position = byId_.find(id.asOldId());
  const auto* rec = dbimpl::objectAs<AcDbSymbolTableRecord>(id);
  if (position == byId_.end() || !rec) return;
  const std::wstring_view name(rec->name());
  byName_->replace(static_cast<std::uint32_t>(position->second), dbimpl::foldedHash(name), name);
  recordNamed(id, *rec);
}

bool AcDbSymbolTable::has(const ACHAR* name) const { return !findRecord(name, false).isNull(); }

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  // byId_ keeps erased records too, so erasure is checked separately.
  return !id.isNull() && byId_.count(id.asOldId()) != 0 && !id.isErased();
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErased) const {
  // A live record is preferred; only with getErased does the search fall back to an erased one of
  // that name.
  id = findRecord(name, false);
  if (id.isNull() && getErased) id = findRecord(name, true);
  return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id, openErased);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec) {
  id = AcDbObjectId::kNull;
  if (!rec) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  if (!rec->isNewObject()) return Acad::eAlreadyInDb;
  if (!rec->isKindOf(recordClass())) return Acad::eWrongObjectType;
  if (!rec->acceptsName(rec->name())) return Acad::eInvalidInput;
  // Only live records block the name, so a new record may reuse the name of an erased one.
  if (has(rec->name())) return Acad::eDuplicateRecordName;
  // The callback appends the new id, name and position together, so index i means the same record
  // in records_, byName_ and byId_.
  return db->impl()->addObject(rec, objectId(), id, [this, rec](AcDbObjectId added) {
    records_.push_back(added);
    const std::wstring_view name(rec->name());
    byName_->add(dbimpl::foldedHash(name), name);
    byId_.emplace(added.asOldId(), records_.size() - 1);
    recordNamed(added, *rec);
  });
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const {
  // The iterator is allocated here and returned to the caller, who deletes it.
  it = new AcDbSymbolTableIterator(objectId(), atBeginning, skipDeleted);
  return Acad::eOk;
}

int AcDbSymbolTable::numRecords(bool includeErased) const {
  int count = 0;
  // Each call walks every record, counting erased ones only when asked.
  for (AcDbObjectId id : records_)
    if (includeErased || !id.isErased()) ++count;
  return count;
}

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTable");
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(numRecords()));
  return filer->filerStatus();
}

// Iterator.

AcDbSymbolTableIterator::AcDbSymbolTableIterator(AcDbObjectId tableId, bool atBeginning, bool skipDeleted)
    : tableId_(tableId) {
  start(atBeginning, skipDeleted);
}

const std::vector<AcDbObjectId>* AcDbSymbolTableIterator::records() const {
  const auto* table = dbimpl::objectAs<AcDbSymbolTable>(tableId_);
  // Resolved on each call, so the iterator sees records added after it was made. It gets null when
  // the table no longer resolves.
  return table ? &table->recordIds() : nullptr;
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  dbimpl::cursorStart(records(), index_, atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const { return dbimpl::cursorDone(records(), index_); }

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  dbimpl::cursorStep(records(), index_, forward, skipDeleted);
}

AcDbObjectId AcDbSymbolTableIterator::current() const { return dbimpl::cursorCurrent(records(), index_); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  id = current();
  // A null id at the current position, such as past the end, gives eInvalidIndex.
  return id.isNull() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  rec = nullptr;
  AcDbObjectId id = current();
  return id.isNull() ? Acad::eInvalidIndex : acdbOpenObject(rec, id, mode, openErased);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) { return dbimpl::cursorSeek(records(), index_, id); }
