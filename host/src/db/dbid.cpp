#include "dbid.h"

#include <cwchar>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "dbimpl.h"

const AcDbObjectId AcDbObjectId::kNull;

namespace {
// The stubs of the session. A stub never goes back to the heap (an id must stay harmless
// after its database died); the stubs of a destroyed database serve later objects under new
// serial numbers, so ids of the old ones no longer match them.
struct StubArena {
  std::mutex mutex;
  std::deque<AcDbStub> stubs;
  std::vector<AcDbStub*> unused;
  std::unordered_map<Adesk::IntPtr, AcDbStub*> bySerial;
  Adesk::IntPtr lastSerial = 0;
};
StubArena& arena() {
  static StubArena* const instance = new StubArena;
  return *instance;
}
}  // namespace

AcDbStub* dbimpl::newStub(AcDbDatabase* db, AcDbHandle handle) {
  StubArena& a = arena();
  std::lock_guard<std::mutex> lock(a.mutex);
  AcDbStub* stub;
  if (a.unused.empty()) {
    stub = &a.stubs.emplace_back();
  } else {
    stub = a.unused.back();
    a.unused.pop_back();
  }
  stub->serial = ++a.lastSerial;
  stub->db = db;
  stub->object = nullptr;
  stub->handle = handle;
  a.bySerial[stub->serial] = stub;
  return stub;
}

void dbimpl::releaseStubs(const std::vector<AcDbStub*>& stubs) {
  StubArena& a = arena();
  std::lock_guard<std::mutex> lock(a.mutex);
  for (AcDbStub* stub : stubs) {
    a.bySerial.erase(stub->serial);
    *stub = AcDbStub{};
    a.unused.push_back(stub);
  }
  if (a.bySerial.empty()) a.bySerial = {};  // the table's buckets go back as well
}

AcDbStub* dbimpl::stubFromSerial(Adesk::IntPtr serial) {
  StubArena& a = arena();
  std::lock_guard<std::mutex> lock(a.mutex);
  const auto it = a.bySerial.find(serial);
  return it == a.bySerial.end() ? nullptr : it->second;
}

AcDbObjectId::AcDbObjectId(AcDbStub* stub) : stub_(stub), serial_(stub ? stub->serial : 0) {}

AcDbStub* AcDbObjectId::stub() const { return stub_ && stub_->serial == serial_ ? stub_ : nullptr; }

AcDbObject* dbimpl::objectOf(AcDbObjectId id) {
  AcDbStub* stub = id.stub();
  return stub && stub->db ? stub->object : nullptr;
}

bool AcDbObjectId::isValid() const { return dbimpl::objectOf(*this) != nullptr; }

bool AcDbObjectId::isErased() const {
  AcDbObject* obj = dbimpl::objectOf(*this);
  return obj && obj->isErased();
}

AcDbDatabase* AcDbObjectId::database() const {
  const AcDbStub* s = stub();
  return s ? s->db : nullptr;
}

AcRxClass* AcDbObjectId::objectClass() const {
  AcDbObject* obj = dbimpl::objectOf(*this);
  return obj ? obj->isA() : nullptr;
}

AcDbHandle AcDbObjectId::handle() const {
  const AcDbStub* s = stub();
  return s ? s->handle : AcDbHandle();
}

Adesk::IntPtr AcDbObjectId::asOldId() const { return serial_; }

AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntPtr oldId) {
  *this = AcDbObjectId(dbimpl::stubFromSerial(oldId));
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
