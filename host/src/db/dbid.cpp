#include "dbid.h"

#include <cwchar>
#include <deque>
#include <mutex>

#include "dbimpl.h"

const AcDbObjectId AcDbObjectId::kNull;

namespace {
// Every stub of the session. Never freed: an id must stay harmless after its database died.
struct StubArena {
  std::mutex mutex;
  std::deque<AcDbStub> stubs;
};
StubArena& arena() {
  static StubArena* const instance = new StubArena;
  return *instance;
}
}  // namespace

AcDbStub* dbimpl::newStub(AcDbDatabase* db, AcDbHandle handle) {
  StubArena& a = arena();
  std::lock_guard<std::mutex> lock(a.mutex);
  AcDbStub& stub = a.stubs.emplace_back();
  stub.serial = static_cast<Adesk::IntPtr>(a.stubs.size());
  stub.db = db;
  stub.handle = handle;
  return &stub;
}

AcDbStub* dbimpl::stubFromSerial(Adesk::IntPtr serial) {
  StubArena& a = arena();
  std::lock_guard<std::mutex> lock(a.mutex);
  if (serial <= 0 || static_cast<size_t>(serial) > a.stubs.size()) return nullptr;
  return &a.stubs[static_cast<size_t>(serial - 1)];
}

AcDbObject* dbimpl::objectOf(AcDbObjectId id) {
  AcDbStub* stub = id.stub();
  return stub && stub->db ? stub->object : nullptr;
}

bool AcDbObjectId::isValid() const { return dbimpl::objectOf(*this) != nullptr; }

bool AcDbObjectId::isErased() const {
  AcDbObject* obj = dbimpl::objectOf(*this);
  return obj && obj->isErased();
}

AcDbDatabase* AcDbObjectId::database() const { return stub_ ? stub_->db : nullptr; }

AcRxClass* AcDbObjectId::objectClass() const {
  AcDbObject* obj = dbimpl::objectOf(*this);
  return obj ? obj->isA() : nullptr;
}

AcDbHandle AcDbObjectId::handle() const { return stub_ ? stub_->handle : AcDbHandle(); }

Adesk::IntPtr AcDbObjectId::asOldId() const { return stub_ ? stub_->serial : 0; }

AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntPtr oldId) {
  stub_ = dbimpl::stubFromSerial(oldId);
  return *this;
}

AcDbHandle::AcDbHandle(const ACHAR* hex) {
  if (!hex || !*hex) return;
  Adesk::UInt64 value = 0;
  int digits = 0;
  for (const ACHAR* p = hex; *p; ++p) {
    int d;
    if (*p >= L'0' && *p <= L'9') d = *p - L'0';
    else if (*p >= L'a' && *p <= L'f') d = *p - L'a' + 10;
    else if (*p >= L'A' && *p <= L'F') d = *p - L'A' + 10;
    else return;
    if (++digits > 16) return;
    value = value * 16 + static_cast<Adesk::UInt64>(d);
  }
  value_ = value;
}

void AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t size) const {
  if (!buffer || size == 0) return;
  swprintf(buffer, size, L"%llX", static_cast<unsigned long long>(value_));
}
