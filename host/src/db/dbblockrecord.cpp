/*
 * A block table record keeps its entities as ids in append order, adding each through the
 * database's addObject and listing it from the callback. unerasedEnd_ caches how many leading
 * entries can hold the last live entity. Appends extend it, and lastUnerasedEntity shrinks it
 * lazily and resets it when the database's un-erase counter changes. Iterators keep only the block
 * id and look the list up again on every call, and the sort-order table lives in the record's
 * extension dictionary, created on request.
 */
#include "dbblockrecord.h"

#include <cwchar>

#include "dbdict.h"
#include "dbentity.h"
#include "dbfiler.h"
#include "dbhost.h"
#include "dbidcursor.h"
#include "dbimpl.h"
#include "dbsortents.h"
#include "ent_subents.h"
#include "entaccess.h"
#include "wcrt.h"

ACRX_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord)

namespace {
const ACHAR* const kSortentsKey = L"ACAD_SORTENTS";
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

// id is cleared first, and the checks run before anything changes, so a rejected entity stays
// outside the database.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
  id = AcDbObjectId::kNull;
  if (!entity) return Acad::eNullEntityPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  if (!entity->isNewObject()) return Acad::eAlreadyInDb;
  // Properties the entity never had come from the drawing's current values.
  if (!AcDbObjectAccess::everResident(entity)) applyMissingDefaults(entity, db);
  assertWriteEnabled();
  // The callback lists the new id last and moves unerasedEnd_ to the end, since the newest entity
  // is the last unerased one.
  const Acad::ErrorStatus es = db->impl()->addObject(entity, objectId(), id, [this](AcDbObjectId added) {
    entities_.push_back(added);
    unerasedEnd_ = entities_.size();
  });
  // Attributes and vertices given before the append join the drawing right after their owner.
  if (es == Acad::eOk) AcDbEntHost::appendOwnedSubents(entity);
  return es;
}

// For example, with entities a, b, c and c erased, the scan steps unerasedEnd_ from 3 to 2 and
// returns b. If c is later un-erased the counter differs, the end resets to 3 and c is found
// again.
AcDbObjectId AcDbBlockTableRecord::lastUnerasedEntity() const {
  // An un-erase anywhere in the drawing may have brought back one of the entities at the end.
  if (const AcDbDatabase* db = database(); db && db->impl()->unerasures != unerasuresSeen_) {
    unerasuresSeen_ = db->impl()->unerasures;
    unerasedEnd_ = entities_.size();
  }
  while (unerasedEnd_ > 0 && !dbimpl::isLiveAndUnerased(entities_[unerasedEnd_ - 1])) --unerasedEnd_;
  return unerasedEnd_ > 0 ? entities_[unerasedEnd_ - 1] : AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  // The iterator is allocated here and handed to the caller, who owns it.
  it = new AcDbBlockTableRecordIterator(objectId(), atBeginning, skipDeleted);
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isModelSpace() const { return dbimpl::equalNoCase(name(), ACDB_MODEL_SPACE); }

bool AcDbBlockTableRecord::isLayout() const {
  static const size_t kPaperLength = std::wcslen(ACDB_PAPER_SPACE);
  // Model space counts, and so does any name starting with ACDB_PAPER_SPACE, ignoring case; the
  // prefix length is computed once.
  return isModelSpace() || _wcsnicmp(name(), ACDB_PAPER_SPACE, kPaperLength) == 0;
}

bool AcDbBlockTableRecord::isAnonymous() const { return name()[0] == L'*' && !isLayout(); }

Acad::ErrorStatus AcDbBlockTableRecord::setBlockScaling(BlockScaling scaling) {
  // Input is checked before write access, so a bad value reports eInvalidInput even when the
  // record is not open for write.
  if (scaling != kAny && scaling != kUniform) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  scaling_ = scaling;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setBlockInsertUnits(AcDb::UnitsValue units) {
  if (units < AcDb::kUnitsUndefined || units > AcDb::kUnitsMax) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  insertUnits_ = units;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  origin_ = origin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(const ACHAR*& text) const {
  // The pointer refers to comments_ and is valid only until the comments change or the record goes
  // away.
  text = comments_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // A null text clears the comments.
  comments_ = text ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  layoutId_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode,
                                                         bool createIfNecessary) {
  table = nullptr;
  if (AcDbHost::consumeSortentsFailure()) return Acad::eNotApplicable;
  if (!database()) return Acad::eNoDatabase;
  auto* xdict = dbimpl::objectAs<AcDbDictionary>(extensionDictionary());
  AcDbObjectId tableId;
  // An existing table is opened in the requested mode. createIfNecessary matters only when none
  // exists, and creating one needs the record open for write.
  if (xdict && xdict->getAt(kSortentsKey, tableId) == Acad::eOk) return acdbOpenObject(table, tableId, mode);
  if (!createIfNecessary) return Acad::eKeyNotFound;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (Acad::ErrorStatus es = createExtensionDictionary(); es != Acad::eOk) return es;
  xdict = dbimpl::objectAs<AcDbDictionary>(extensionDictionary());
  if (!xdict) return Acad::eNotApplicable;
  auto* created = new AcDbSortentsTable;
  created->setBlockId(objectId());
  Acad::ErrorStatus es;
  {
    InternalWrite scope(xdict);
    es = xdict->setAt(kSortentsKey, created, tableId);
  }
  // If the dictionary did not take the table it never joined the database, so it is deleted here.
  if (es != Acad::eOk) {
    delete created;
    return es;
  }
  // The new table starts open for write and is downgraded when the caller asked for another mode.
  if (mode != AcDb::kForWrite) created->downgradeOpen();
  table = created;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  // Base fields are written first and a base failure stops here; the writes below are not checked
  // one by one, and filerStatus reports any failure.
  if (Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockTableRecord");
  filer->writeString(AcDb::kDxfSymbolTableName, name());
  filer->writeObjectId(AcDb::kDxfHardPointerId, layoutId_);
  filer->writeInt16(static_cast<AcDb::DxfCode>(70), static_cast<Adesk::Int16>(insertUnits_));
  filer->writeInt8(static_cast<AcDb::DxfCode>(280), 1);
  filer->writeInt8(static_cast<AcDb::DxfCode>(281), static_cast<Adesk::Int8>(scaling_));
  return filer->filerStatus();
}

// Iterator.

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectId blockId, bool atBeginning, bool skipDeleted)
    : blockId_(blockId) {
  start(atBeginning, skipDeleted);
}

// The block is looked up on every call, so when objectAs finds no block the cursor functions get a
// null list.
const std::vector<AcDbObjectId>* AcDbBlockTableRecordIterator::entities() const {
  const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockId_);
  return block ? &block->entityIds() : nullptr;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  dbimpl::cursorStart(entities(), index_, atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const { return dbimpl::cursorDone(entities(), index_); }

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  dbimpl::cursorStep(entities(), index_, forward, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  id = dbimpl::cursorCurrent(entities(), index_);
  // A null current id is reported as eInvalidIndex.
  return id.isNull() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode,
                                                          bool openErased) const {
  ent = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getEntityId(id);
  // The entity is opened only when the cursor is on one.
  return es == Acad::eOk ? acdbOpenObject(ent, id, mode, openErased) : es;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) {
  return dbimpl::cursorSeek(entities(), index_, id);
}
