/*
 * A database owns an AcDbDatabaseImpl that holds the ids of its standard tables and named objects
 * dictionary, one stub per handle and the attached reactors. Objects join through addObject, which
 * gives each the next free handle, a stub, an owner and a reactor notification. Standard tables
 * and dictionaries are opened by id through acdbOpenObject. Destruction notifies reactors, then
 * detaches and deletes every object still resident before the stubs are released.
 */
#include "dbdatabase.h"

#include <algorithm>

#include "dbapserv.h"
#include "dbblocktable.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbhost.h"
#include "dbimpl.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbreactor.h"
#include "dbtextstyletable.h"

ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

namespace {
// Calls `notify` on every reactor attached when the dispatch began and still attached.
template <class Fn>
void dispatch(std::vector<AcDbDatabaseReactor*>& reactors, Fn notify) {
  // The list is copied so reactors may add or remove reactors while being notified; reactors added
  // during a dispatch are not called until the next one.
  const std::vector<AcDbDatabaseReactor*> snapshot = reactors;
  for (AcDbDatabaseReactor* reactor : snapshot) {
    if (std::find(reactors.begin(), reactors.end(), reactor) == reactors.end()) continue;
    notify(reactor);
  }
}
}  // namespace

// Databases are allocated and freed through dbimpl, with the size passed back on release.
void* AcDbDatabase::operator new(std::size_t size) { return dbimpl::allocateDatabase(size); }

void AcDbDatabase::operator delete(void* p, std::size_t size) noexcept { dbimpl::releaseDatabase(p, size); }

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool /*noDocument*/)
    : impl_(std::make_unique<AcDbDatabaseImpl>(this)) {
  // System variables are seeded and the database registered before the default drawing is built,
  // and modified is cleared last so a new database starts unmodified.
  impl_->seedSysVars();
  dbimpl::registerDatabase(this);
  if (buildDefaultDrawing) impl_->buildDefaultDrawing();
  impl_->modified = false;
}

AcDbDatabase::~AcDbDatabase() {
  // destroying is set first so addObject refuses new objects with eNoDatabase while reactors run
  // and objects are torn down.
  impl_->destroying = true;
  dispatch(impl_->reactors, [this](AcDbDatabaseReactor* r) { r->databaseToBeDestroyed(this); });
  dispatch(impl_->reactors, [this](AcDbDatabaseReactor* r) { r->goodbye(this); });
  // Objects still open are reported, but they are deleted with the rest below.
  if (size_t open = AcDbHost::openObjects(this).size())
    AcDbHost::reportMisuse(L"a database was destroyed with " + std::to_wstring(open) + L" objects still open");
  dbimpl::unregisterDatabase(this);
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  // The services must not keep pointing at a destroyed database.
  if (services->workingDatabase() == this) services->setWorkingDatabase(nullptr);
  for (AcDbStub* stub : impl_->stubs) {
    AcDbObject* obj = stub->object();
    // Each stub is cut from its object and database before the object is deleted, so ids that
    // outlive the database find neither.
    stub->setObject(nullptr);
    stub->db = nullptr;
    if (!obj) continue;
    AcDbObjectAccess::detach(obj);
    delete obj;
  }
  dbimpl::releaseStubs(impl_->stubs);
}

namespace {
template <class T>
Acad::ErrorStatus openStandard(T*& obj, AcDbObjectId id, AcDb::OpenMode mode) {
  obj = nullptr;
  // A null id, such as a missing named dictionary entry, reports eKeyNotFound without opening
  // anything.
  if (id.isNull()) return Acad::eKeyNotFound;
  return acdbOpenObject(obj, id, mode);
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode m) {
  return openStandard(t, impl_->blockTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode m) {
  return openStandard(t, impl_->layerTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) {
  return openStandard(t, impl_->linetypeTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) {
  return openStandard(t, impl_->textStyleTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbDimStyleTable*& t, AcDb::OpenMode m) {
  return openStandard(t, impl_->dimStyleTable, m);
}
Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) {
  return getSymbolTable(t, m);
}
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) {
  return getSymbolTable(t, m);
}
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& t, AcDb::OpenMode m) {
  return getSymbolTable(t, m);
}
AcDbObjectId AcDbDatabase::blockTableId() const { return impl_->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return impl_->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return impl_->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return impl_->textStyleTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return impl_->dimStyleTable; }

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return openStandard(d, impl_->namedObjects, m);
}
Acad::ErrorStatus AcDbDatabase::getLayoutDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return openStandard(d, layoutDictionaryId(), m);
}
Acad::ErrorStatus AcDbDatabase::getMLStyleDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return openStandard(d, mLStyleDictionaryId(), m);
}
Acad::ErrorStatus AcDbDatabase::getMLeaderStyleDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return openStandard(d, mleaderStyleDictionaryId(), m);
}
Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return openStandard(d, groupDictionaryId(), m);
}
Acad::ErrorStatus AcDbDatabase::getPlotSettingsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return openStandard(d, plotSettingsDictionaryId(), m);
}
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return impl_->namedObjects; }
// Each dictionary id is looked up by key in the named objects dictionary on every call, and is
// null when the key or the dictionary is missing.
AcDbObjectId AcDbDatabase::layoutDictionaryId() const { return impl_->namedDictionaryEntry(L"ACAD_LAYOUT"); }
AcDbObjectId AcDbDatabase::mLStyleDictionaryId() const { return impl_->namedDictionaryEntry(L"ACAD_MLINESTYLE"); }
AcDbObjectId AcDbDatabase::mleaderStyleDictionaryId() const {
  return impl_->namedDictionaryEntry(L"ACAD_MLEADERSTYLE");
}
AcDbObjectId AcDbDatabase::groupDictionaryId() const { return impl_->namedDictionaryEntry(L"ACAD_GROUP"); }
AcDbObjectId AcDbDatabase::plotSettingsDictionaryId() const {
  return impl_->namedDictionaryEntry(L"ACAD_PLOTSETTINGS");
}

AcDbObjectId AcDbDatabaseImpl::namedDictionaryEntry(const ACHAR* key) const {
  const auto* nod = dbimpl::objectAs<AcDbDictionary>(namedObjects);
  AcDbObjectId id;
  if (!nod || nod->getAt(key, id) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

namespace {
AcDbObjectId recordOf(AcDbObjectId tableId, const ACHAR* name) {
  const auto* table = dbimpl::objectAs<AcDbSymbolTable>(tableId);
  return table ? table->findRecord(name, false) : AcDbObjectId::kNull;
}
}  // namespace

AcDbObjectId AcDbDatabase::modelSpaceId() const { return recordOf(impl_->blockTable, ACDB_MODEL_SPACE); }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return recordOf(impl_->blockTable, ACDB_PAPER_SPACE); }
// A nonzero tilemode selects model space, otherwise paper space.
AcDbObjectId AcDbDatabase::currentSpaceId() const { return tilemode() ? modelSpaceId() : paperSpaceId(); }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return recordOf(impl_->linetypeTable, L"ByLayer"); }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return recordOf(impl_->linetypeTable, L"ByBlock"); }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return recordOf(impl_->linetypeTable, L"Continuous"); }
AcDbObjectId AcDbDatabase::layerZero() const { return recordOf(impl_->layerTable, L"0"); }

bool AcDbDatabase::isModified() const { return impl_->modified; }
void AcDbDatabase::setModified(bool modified) { impl_->modified = modified; }

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& path) const {
  path = impl_->filename.c_str();
  return Acad::eOk;
}
// A null path clears the filename.
void AcDbDatabase::setFilename(const ACHAR* path) { impl_->filename = path ? path : L""; }

Acad::ErrorStatus AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const {
  if (!reactor) return Acad::eNullObjectPointer;
  auto& list = impl_->reactors;
  // A reactor already attached is not added again, so each is notified once per event.
  if (std::find(list.begin(), list.end(), reactor) == list.end()) list.push_back(reactor);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const {
  auto& list = impl_->reactors;
  auto it = std::find(list.begin(), list.end(), reactor);
  // Removing a reactor that is not attached reports eKeyNotFound.
  if (it == list.end()) return Acad::eKeyNotFound;
  list.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
  // Objects added directly to the database have a null owner.
  return impl_->addObject(obj, AcDbObjectId::kNull, id);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj) {
  AcDbObjectId id;
  return addAcDbObject(id, obj);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                Adesk::UInt32 /*xRefId*/) {
  id = AcDbObjectId::kNull;
  if (handle.isNull()) return Acad::eNullHandle;
  // An unknown handle gives eUnknownHandle unless createIfNotFound makes a new stub for it.
  AcDbStub* stub = impl_->stubForHandle(handle, createIfNotFound);
  if (!stub) return Acad::eUnknownHandle;
  id = AcDbObjectId(stub);
  return Acad::eOk;
}

AcDbStub* AcDbDatabaseImpl::stubForHandle(AcDbHandle handle, bool create) {
  if (AcDbStub* listed = byHandle.find(handle.value())) return listed;
  if (!create) return nullptr;
  AcDbStub* stub = dbimpl::newStub(self, handle);
  stubs.push_back(stub);
  byHandle.insert(stub);
  // nextHandle is moved past any handle created explicitly, so addObject hands out only higher
  // handles. For example, making handle 0x50 while nextHandle is 0x20 sets nextHandle to 0x51.
  if (handle.value() >= nextHandle) nextHandle = handle.value() + 1;
  return stub;
}

Acad::ErrorStatus AcDbDatabaseImpl::addObject(AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id,
                                              const std::function<void(AcDbObjectId)>& listed) {
  id = AcDbObjectId::kNull;
  if (!obj) return Acad::eNullObjectPointer;
  if (!obj->isNewObject()) return Acad::eAlreadyInDb;
  // All checks come before a handle is taken, so a rejected object consumes none.
  if (destroying) return Acad::eNoDatabase;
  // Skip handles a file reader reserved for objects it has not created yet.
  while (byHandle.contains(nextHandle)) ++nextHandle;
  // The current nextHandle is used and then advanced.
  AcDbStub* stub = stubForHandle(AcDbHandle(nextHandle++), true);
  AcDbObjectAccess::makeResident(obj, stub);
  AcDbObjectAccess::setOwner(obj, owner);
  id = AcDbObjectId(stub);
  // The caller's callback runs before the database is marked modified and reactors hear of the
  // append, so an owner's list already holds the id when reactors are told.
  if (listed) listed(id);
  markModified();
  fireAppended(obj);
  return Acad::eOk;
}

void AcDbDatabaseImpl::fireAppended(const AcDbObject* obj) {
  dispatch(reactors, [&](AcDbDatabaseReactor* r) { r->objectAppended(self, obj); });
}

void AcDbDatabaseImpl::fireErased(const AcDbObject* obj, bool erased) {
  dispatch(reactors, [&](AcDbDatabaseReactor* r) { r->objectErased(self, obj, erased); });
}

void AcDbDatabaseImpl::fireModified(const AcDbObject* obj) {
  dispatch(reactors, [&](AcDbDatabaseReactor* r) { r->objectModified(self, obj); });
}

void AcDbDatabaseImpl::fireHeaderChanged(const ACHAR* name) {
  // The header change is always reported with true as the third argument.
  dispatch(reactors, [&](AcDbDatabaseReactor* r) { r->headerSysVarChanged(self, name, true); });
}
