// The host-internal door for layers that build drawings (see dbhost.h).
#include <algorithm>
#include <vector>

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
    if (stub->object()) ids.emplace_back(stub);
  return ids;
}

Adesk::UInt64 AcDbHost::nextHandle(const AcDbDatabase* db) { return db ? db->impl()->nextHandle : 0; }

void AcDbHost::reserveObjects(AcDbDatabase* db, size_t more) {
  if (!db) return;
  AcDbDatabaseImpl& impl = *db->impl();
  impl.stubs.reserve(impl.stubs.size() + more);
  impl.byHandle.reserve(impl.byHandle.size() + more);
}

void AcDbHost::adoptFileHandles(AcDbDatabase* db, const HandlePairs& pairs, Adesk::UInt64 above) {
  if (!db) return;
  AcDbDatabaseImpl& impl = *db->impl();
  // The index is built anew: the old one goes first (at a large drawing's peak of memory).
  impl.byHandle = StubsByHandle();
  StubsByHandle byHandle;
  byHandle.reserve(impl.stubs.size());  // every stub is listed once at most
  // A stub is adopted once it is listed under its own (new) handle.
  auto adopted = [&](AcDbStub* stub) { return byHandle.find(stub->handle.value()) == stub; };
  Adesk::UInt64 top = std::max<Adesk::UInt64>(above, 1);
  auto adopt = [&](AcDbStub* stub, Adesk::UInt64 h) {
    stub->handle = AcDbHandle(h);
    byHandle.insert(stub);
    top = std::max(top, h + 1);
  };
  auto ours = [&](AcDbObjectId id, Adesk::UInt64 h) {
    AcDbStub* stub = id.stub();
    return stub && stub->db == db && h != 0 ? stub : nullptr;
  };
  // Pairs come in any order; an object named twice, the lower handle later, is rare (a
  // damaged file): then the pairs are taken again, lowest handle first.
  bool lowerLater = false;
  pairs([&](AcDbObjectId id, Adesk::UInt64 h) {
    AcDbStub* stub = ours(id, h);
    if (!stub) return;
    if (!adopted(stub))
      adopt(stub, h);
    else if (h < stub->handle.value())
      lowerLater = true;
  });
  if (lowerLater) {
    std::vector<std::pair<AcDbStub*, Adesk::UInt64>> wanted;
    pairs([&](AcDbObjectId id, Adesk::UInt64 h) {
      if (AcDbStub* stub = ours(id, h)) wanted.emplace_back(stub, h);
    });
    std::sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    byHandle = StubsByHandle();
    byHandle.reserve(impl.stubs.size());
    top = std::max<Adesk::UInt64>(above, 1);
    for (const auto& [stub, h] : wanted)
      if (!byHandle.contains(h) && !adopted(stub)) adopt(stub, h);
  }
  // What the host made itself keeps its handle unless a read object takes it or it lies
  // below the file's handles (the file's own records without objects may use those).
  std::vector<AcDbStub*> moved;
  for (AcDbStub* stub : impl.stubs) {
    const AcDbStub* listed = byHandle.find(stub->handle.value());
    if (listed == stub) continue;  // adopted
    if (stub->object() || listed) {
      moved.push_back(stub);
    } else {
      byHandle.insert(stub);  // a placeholder of a handle to come
      top = std::max(top, stub->handle.value() + 1);
    }
  }
  for (AcDbStub* stub : moved) {
    while (byHandle.contains(top)) ++top;
    stub->handle = AcDbHandle(top++);
    byHandle.insert(stub);
  }
  impl.byHandle = std::move(byHandle);
  impl.nextHandle = top;
}

Acad::ErrorStatus AcDbHost::addObject(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (!db) return Acad::eNoDatabase;
  return db->impl()->addObject(obj, owner, id);
}

AcDbHost::WriteScope::WriteScope(AcDbObject* obj) : obj_(obj), wasWriter_(obj && AcDbObjectAccess::writer(obj)) {
  if (obj_ && !wasWriter_) willWrite(obj_);
  if (obj_) AcDbObjectAccess::setOpens(obj_, AcDbObjectAccess::readers(obj_), true);
}

AcDbHost::WriteScope::~WriteScope() {
  if (obj_) AcDbObjectAccess::setOpens(obj_, AcDbObjectAccess::readers(obj_), wasWriter_);
}
