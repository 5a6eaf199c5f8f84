#include "dbsymtable.h"

#include "dbfiler.h"
#include "dbimpl.h"

ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

AcDbObjectId AcDbSymbolTable::findRecord(const ACHAR* name, bool includeErased) const {
  if (!name) return AcDbObjectId::kNull;
  for (AcDbObjectId id : records_) {
    const auto* rec = dbimpl::objectAs<AcDbSymbolTableRecord>(id);
    if (!rec || (!includeErased && rec->isErased())) continue;
    if (dbimpl::equalNoCase(rec->name(), name)) return id;
  }
  return AcDbObjectId::kNull;
}

bool AcDbSymbolTable::has(const ACHAR* name) const { return !findRecord(name, false).isNull(); }

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  for (AcDbObjectId rec : records_)
    if (rec == id) return !id.isErased();
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErased) const {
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
  if (has(rec->name())) return Acad::eDuplicateRecordName;
  return db->impl()->addObject(rec, objectId(), id, [this](AcDbObjectId added) { records_.push_back(added); });
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning,
                                               bool skipDeleted) const {
  it = new AcDbSymbolTableIterator(objectId(), atBeginning, skipDeleted);
  return Acad::eOk;
}

int AcDbSymbolTable::numRecords(bool includeErased) const {
  int count = 0;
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
  return table ? &table->recordIds() : nullptr;
}

void AcDbSymbolTableIterator::skip(bool forward, bool skipDeleted) {
  const auto* list = records();
  if (!list) return;
  long size = static_cast<long>(list->size());
  while (index_ >= 0 && index_ < size) {
    AcDbObjectId id = (*list)[static_cast<size_t>(index_)];
    if (!id.isNull() && id.isValid() && !(skipDeleted && id.isErased())) return;
    index_ += forward ? 1 : -1;
  }
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  const auto* list = records();
  index_ = atBeginning || !list ? 0 : static_cast<long>(list->size()) - 1;
  skip(atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const {
  const auto* list = records();
  return !list || index_ < 0 || index_ >= static_cast<long>(list->size());
}

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  if (done()) return;
  index_ += forward ? 1 : -1;
  skip(forward, skipDeleted);
}

AcDbObjectId AcDbSymbolTableIterator::current() const {
  return done() ? AcDbObjectId::kNull : (*records())[static_cast<size_t>(index_)];
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  id = current();
  return id.isNull() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  rec = nullptr;
  AcDbObjectId id = current();
  return id.isNull() ? Acad::eInvalidIndex : acdbOpenObject(rec, id, mode, openErased);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
  const auto* list = records();
  if (!list) return Acad::eInvalidIndex;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i] == id) {
      index_ = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}
