/*
 * Gives the file layer direct access to a database's internals, so that reading a file can build a
 * drawing without opening objects through the usual interface. Most functions forward to the
 * database implementation (`impl()`) or to the entity helpers. `ensureRoots` creates whichever
 * symbol tables and named-objects dictionary are still missing. `allObjects` lists ids only for
 * stubs that hold an object. `WriteScope` ties an `InternalWrite` to its own lifetime, so an
 * object is open for writing exactly as long as the scope lives.
 */
#include "dxf_dbaccess.h"

#include "../db/dbimpl.h"
#include "../db/ent_explode.h"
#include "dbblocktable.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbtextstyletable.h"

namespace dxf::dbaccess {

namespace {
// Leaves a filled slot untouched, so calling it again never replaces an existing root. A new
// object is added with a null owner. On success its id goes into the slot and the object is
// closed; if adding fails, the object is deleted and the slot stays null.
template <class T>
void ensure(AcDbDatabaseImpl& impl, AcDbObjectId& slot) {
  if (!slot.isNull()) return;
  T* obj = new T;
  AcDbObjectId id;
  if (impl.addObject(obj, AcDbObjectId::kNull, id) == Acad::eOk) {
    slot = id;
    obj->close();
  } else {
    delete obj;
  }
}
}  // namespace

// Each of the six roots is created only if its slot is null.
void ensureRoots(AcDbDatabase* db) {
  AcDbDatabaseImpl& impl = *db->impl();
  ensure<AcDbBlockTable>(impl, impl.blockTable);
  ensure<AcDbLayerTable>(impl, impl.layerTable);
  ensure<AcDbLinetypeTable>(impl, impl.linetypeTable);
  ensure<AcDbTextStyleTable>(impl, impl.textStyleTable);
  ensure<AcDbDimStyleTable>(impl, impl.dimStyleTable);
  ensure<AcDbDictionary>(impl, impl.namedObjects);
}

AcDbObject* object(AcDbObjectId id) { return dbimpl::objectOf(id); }

std::vector<AcDbObjectId> allObjects(const AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  // Reserves room for every stub, which is an upper bound; stubs without an object are skipped
  // below.
  ids.reserve(db->impl()->stubs.size());
  for (AcDbStub* stub : db->impl()->stubs)
    if (stub->object) ids.emplace_back(stub);
  return ids;
}

std::uint64_t nextHandle(const AcDbDatabase* db) { return db->impl()->nextHandle; }

Acad::ErrorStatus addObject(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id) {
  return db->impl()->addObject(obj, owner, id);
}

void copyCommonProperties(const AcDbEntity& from, AcDbEntity& to) { ent_detail::copyCommonProperties(from, to); }

// The unique_ptr ties the write access to this scope, and the defaulted destructor ends it.
WriteScope::WriteScope(AcDbObject* obj) : scope_(std::make_unique<InternalWrite>(obj)) {}
WriteScope::~WriteScope() = default;

}  // namespace dxf::dbaccess
