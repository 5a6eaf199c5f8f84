/*
 * Keeps every live kernel object in one mutex-guarded map keyed by the object's own address, which
 * also serves as its HANDLE. The map owns each object from addHandle until removeHandle.
 * findHandle hands out raw pointers that stay valid only until that handle is removed.
 */
#include "handles.h"

#include <map>
#include <mutex>

namespace host::win {

namespace {

struct Table {
  std::mutex mutex;
  std::map<HANDLE, std::unique_ptr<KernelObject>> objects;
};

// Never destroyed: handles are used during static initialisation and teardown.
Table& table() {
  static Table* t = new Table;
  return *t;
}

}  // namespace

HANDLE addHandle(std::unique_ptr<KernelObject> object) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  HANDLE h = object.get();
  t.objects.emplace(h, std::move(object));
  return h;
}

KernelObject* findHandle(HANDLE h) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const auto it = t.objects.find(h);
  return it == t.objects.end() ? nullptr : it->second.get();
}

bool removeHandle(HANDLE h) {
  // Holding the object here lets its destructor run after the locked block ends. A destructor that
  // calls back into the table would otherwise try to retake the non-recursive mutex.
  std::unique_ptr<KernelObject> doomed;
  {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    const auto it = t.objects.find(h);
    if (it == t.objects.end()) return false;
    doomed = std::move(it->second);
    t.objects.erase(it);
  }
  return true;  // destroyed outside the table's lock
}

// `isKind` runs while the lock is held, so it must not call back into the table.
std::size_t countHandles(bool (*isKind)(const KernelObject*)) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  std::size_t n = 0;
  for (const auto& [h, o] : t.objects)
    if (isKind(o.get())) ++n;
  return n;
}

}  // namespace host::win
