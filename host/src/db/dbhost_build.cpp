// The host-internal door for layers that build drawings (see dbhost.h).
#include "dbblocktable.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbhost.h"
#include "dbimpl.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbtextstyletable.h"

namespace {
template <class T>
void ensureRoot(AcDbDatabaseImpl& impl, AcDbObjectId& slot) {
  if (!slot.isNull()) return;
  auto* obj = new T;
  AcDbObjectId id;
  if (impl.addObject(obj, AcDbObjectId::kNull, id) != Acad::eOk) {
    delete obj;
    return;
  }
  slot = id;
  obj->close();
}
}  // namespace

void AcDbHost::ensureStandardRoots(AcDbDatabase* db) {
  if (!db) return;
  AcDbDatabaseImpl& impl = *db->impl();
  ensureRoot<AcDbBlockTable>(impl, impl.blockTable);
  ensureRoot<AcDbLayerTable>(impl, impl.layerTable);
  ensureRoot<AcDbLinetypeTable>(impl, impl.linetypeTable);
  ensureRoot<AcDbTextStyleTable>(impl, impl.textStyleTable);
  ensureRoot<AcDbDimStyleTable>(impl, impl.dimStyleTable);
  ensureRoot<AcDbDictionary>(impl, impl.namedObjects);
}

AcDbObject* AcDbHost::objectOf(AcDbObjectId id) { return dbimpl::objectOf(id); }

std::vector<AcDbObjectId> AcDbHost::allObjects(const AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  if (!db) return ids;
  for (AcDbStub* stub : db->impl()->stubs)
    if (stub->object) ids.emplace_back(stub);
  return ids;
}

Adesk::UInt64 AcDbHost::nextHandle(const AcDbDatabase* db) { return db ? db->impl()->nextHandle : 0; }

Acad::ErrorStatus AcDbHost::addObject(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (!db) return Acad::eNoDatabase;
  return db->impl()->addObject(obj, owner, id);
}

AcDbHost::WriteScope::WriteScope(AcDbObject* obj) : obj_(obj), wasWriter_(obj && AcDbObjectAccess::writer(obj)) {
  if (obj_) AcDbObjectAccess::writer(obj_) = true;
}

AcDbHost::WriteScope::~WriteScope() {
  if (obj_) AcDbObjectAccess::writer(obj_) = wasWriter_;
}
