#include "dbid.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "dbhost.h"
#include "dbimpl.h"
#include "large_pages.h"

const AcDbObjectId AcDbObjectId::kNull;

namespace {
// The stubs of the session sit in a table of fixed chunks, and an id's value holds its
// stub's slot in the table, so that an id finds its stub in two indexed loads, with no map
// from serial numbers to stubs (which cost a node per object and rehashed while a drawing
// was read). A stub never goes back to the heap (an id must stay harmless after its
// database died); the stubs of a destroyed database serve later objects under new serial
// numbers, so ids of the old ones no longer match them.
constexpr int kSlotBits = 28;  // up to 268 million live objects
constexpr Adesk::IntPtr kSlotMask = (Adesk::IntPtr{1} << kSlotBits) - 1;
// The serial number fills the rest of a positive value: 34 billion objects a session.
constexpr Adesk::IntPtr kLastSerial = (Adesk::IntPtr{1} << (63 - kSlotBits)) - 1;
// A chunk fills one 2 MB large page where the system grants them: a large drawing's stubs
// then fault in a large page at a time instead of 512 small ones, each fault costing about
// the same.
constexpr int kChunkBits = 16;
constexpr size_t kChunkSize = size_t{1} << kChunkBits;
constexpr size_t kChunks = size_t{1} << (kSlotBits - kChunkBits);
static_assert(kChunkSize * sizeof(AcDbStub) == host::kLargePage);

// Chunks are created under the arena's lock and never move or go away; lookups read them
// without the lock. Zero-initialised static storage: the untouched part costs no memory.
std::atomic<AcDbStub*> g_chunks[kChunks];

struct StubArena {
  std::mutex mutex;
  // The released stubs, last released first, linked through their handle fields (which a
  // stub serving no id never shows): each holds the next one's slot + 1, 0 ending the list.
  // Releasing a large drawing's stubs then allocates nothing.
  std::uint64_t released = 0;  // the first one's slot + 1, or 0
  std::uint32_t slots = 0;     // slots handed out so far
  Adesk::IntPtr lastSerial = 0;
};
StubArena& arena() {
  static StubArena* const instance = new StubArena;
  return *instance;
}

[[noreturn]] void exhausted(const char* what) {
  std::fprintf(stderr, "fatal: the session ran out of %s for database objects\n", what);
  std::abort();
}

AcDbStub* newChunk() {
  void* memory = ::operator new (host::kLargePage, std::align_val_t{host::kLargePage});
  host::preferLargePages(memory, host::kLargePage);  // before the first write
  auto* chunk = static_cast<AcDbStub*>(memory);
  std::uninitialized_default_construct_n(chunk, kChunkSize);
  return chunk;
}

AcDbStub* stubAt(Adesk::IntPtr slot) {
  AcDbStub* chunk = g_chunks[static_cast<size_t>(slot) >> kChunkBits].load(std::memory_order_acquire);
  return chunk ? chunk + (static_cast<size_t>(slot) & (kChunkSize - 1)) : nullptr;
}

// Every open goes through here: kept local so that the callers in this file inline it.
inline AcDbStub* stubOfKey(Adesk::IntPtr key) {
  if (key <= 0) return nullptr;
  AcDbStub* stub = stubAt(key & kSlotMask);
  return stub && stub->key == key ? stub : nullptr;
}

inline AcDbObject* objectOfKey(Adesk::IntPtr key) {
  AcDbStub* stub = stubOfKey(key);
  return stub && stub->db ? stub->object() : nullptr;
}
}  // namespace

AcDbStub* dbimpl::newStub(AcDbDatabase* db, AcDbHandle handle) {
  StubArena& a = arena();
  std::lock_guard<std::mutex> lock(a.mutex);
  if (a.lastSerial == kLastSerial) exhausted("serial numbers");
  std::uint32_t slot;
  if (a.released) {
    slot = static_cast<std::uint32_t>(a.released - 1);
    a.released = stubAt(slot)->handle.value();
  } else {
    if (a.slots > static_cast<std::uint32_t>(kSlotMask)) exhausted("stubs");
    slot = a.slots++;
    if ((slot & (kChunkSize - 1)) == 0) g_chunks[slot >> kChunkBits].store(newChunk(), std::memory_order_release);
  }
  AcDbStub* stub = stubAt(slot);
  *stub = AcDbStub{};
  stub->key = (++a.lastSerial << kSlotBits) | static_cast<Adesk::IntPtr>(slot);
  stub->db = db;
  stub->handle = handle;
  return stub;
}

void dbimpl::releaseStubs(const std::vector<AcDbStub*>& stubs) {
  StubArena& a = arena();
  std::lock_guard<std::mutex> lock(a.mutex);
  for (AcDbStub* stub : stubs) {
    const auto slot = static_cast<std::uint64_t>(stub->key & kSlotMask);
    *stub = AcDbStub{};
    stub->handle = AcDbHandle(a.released);
    a.released = slot + 1;
  }
}

AcDbStub* dbimpl::stubFromKey(Adesk::IntPtr key) { return stubOfKey(key); }

AcDbObjectId::AcDbObjectId(AcDbStub* stub) : value_(stub ? stub->key : 0) {}

AcDbStub* AcDbObjectId::stub() const { return stubOfKey(value_); }

AcDbObject* dbimpl::objectOf(AcDbObjectId id) { return objectOfKey(id.asOldId()); }

bool dbimpl::isLiveAndUnerased(AcDbObjectId id) {
  const AcDbStub* stub = stubOfKey(id.asOldId());
  return stub && stub->db && stub->object() && !stub->erased();
}

bool AcDbObjectId::isValid() const { return objectOfKey(value_) != nullptr; }

bool AcDbObjectId::isErased() const {
  const AcDbStub* stub = stubOfKey(value_);
  return stub && stub->db && stub->object() && stub->erased();
}

AcDbDatabase* AcDbObjectId::database() const {
  const AcDbStub* s = stubOfKey(value_);
  return s ? s->db : nullptr;
}

AcRxClass* AcDbObjectId::objectClass() const {
  AcDbObject* obj = objectOfKey(value_);
  return obj ? obj->isA() : nullptr;
}

AcDbHandle AcDbObjectId::handle() const {
  const AcDbStub* s = stubOfKey(value_);
  return s ? s->handle : AcDbHandle();
}

AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntPtr oldId) {
  *this = AcDbObjectId(dbimpl::stubFromKey(oldId));
  return *this;
}

AcDbHandle::AcDbHandle(const ACHAR* hex) {
  if (!hex || !*hex) return;
  Adesk::UInt64 value = 0;
  int digits = 0;
  for (const ACHAR* p = hex; *p; ++p) {
    int d;
    if (*p >= L'0' && *p <= L'9')
      d = *p - L'0';
    else if (*p >= L'a' && *p <= L'f')
      d = *p - L'a' + 10;
    else if (*p >= L'A' && *p <= L'F')
      d = *p - L'A' + 10;
    else
      return;
    if (++digits > 16) return;
    value = value * 16 + static_cast<Adesk::UInt64>(d);
  }
  value_ = value;
}

void AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t size) const {
  if (!buffer || size == 0) return;
  swprintf(buffer, size, L"%llX", static_cast<unsigned long long>(value_));
}

Adesk::UInt64 AcDbHost::serialOf(AcDbObjectId id) { return static_cast<Adesk::UInt64>(id.asOldId() >> kSlotBits); }
