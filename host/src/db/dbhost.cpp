/*
 * Keeps one process-wide HostState that holds the pluggable callbacks (write check,
 * current-database provider, misuse reporter, write watcher, gone listeners), the list of live
 * databases and the parked storage of destroyed ones. Most list and flag changes take the
 * recursive mutex. The watcher and the gone listeners are fetched or copied under that lock and
 * then called after it is released. registerDatabase and unregisterDatabase track which databases
 * are alive; unregistering also drops the database from the watched list. releaseDatabase parks a
 * block in the graveyard, and allocateDatabase hands such a block back only while address reuse is
 * switched on.
 */
#include "dbhost.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <new>
#include <utility>

#include "dbapserv.h"
#include "dbimpl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DB_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define DB_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define DB_POISON(p, n) ((void)(p), (void)(n))
#define DB_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// Shared by every function below through state(); the vectors are plain lists searched linearly
// with std::find.
struct HostState {
  std::recursive_mutex mutex;
  AcDbHost::WriteCheck writeCheck;
  AcDbHost::CurrentDatabase currentDatabase;
  AcDbHost::MisuseReporter misuseReporter;
  std::vector<std::wstring> misuses;
  // registerDatabase appends without checking for duplicates; unregisterDatabase removes every
  // copy of a database.
  std::vector<AcDbDatabase*> live;
  std::vector<AcDbHost::DatabaseGone> goneListeners;
  // Storage of destroyed databases, never handed out again unless reuse is switched on.
  std::vector<std::pair<void*, size_t>> graveyard;
  bool reuseAddresses = false;
  bool failSortents = false;
  AcDbHost::WriteWatcher writeWatcher = nullptr;
  std::vector<const AcDbDatabase*> watched;
  std::atomic<size_t> watchedCount{0};  // read without the lock on every write
};
HostState& state() {
  // The heap instance is never deleted, so calls made while other statics are being destroyed
  // still find it.
  static HostState* const instance = new HostState;
  return *instance;
}
}  // namespace

void AcDbHost::setWriteCheck(WriteCheck check) { state().writeCheck = std::move(check); }

bool AcDbHost::mayWrite(const AcDbDatabase* db) {
  const WriteCheck& check = state().writeCheck;
  // With no check installed, every database may be written.
  return !check || check(db);
}

void AcDbHost::setWriteWatcher(WriteWatcher watcher) {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.writeWatcher = watcher;
}

void AcDbHost::watchWrites(const AcDbDatabase* db, bool watch) {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  auto it = std::find(s.watched.begin(), s.watched.end(), db);
  // A null database is never added, and a database already listed is not added again, so each
  // database appears at most once.
  if (watch && db && it == s.watched.end()) s.watched.push_back(db);
  if (!watch && it != s.watched.end()) s.watched.erase(it);
  // Mirrors the list size so that tellWatcher can return without locking when nothing is watched.
  s.watchedCount = s.watched.size();
}

namespace {
void tellWatcher(const AcDbObject* obj, bool erasing) {
  HostState& s = state();
  // The lock-free count check comes first, so a write costs one relaxed load while no database is
  // watched.
  if (!obj || s.watchedCount.load(std::memory_order_relaxed) == 0) return;
  const AcDbDatabase* db = obj->database();
  AcDbHost::WriteWatcher watcher = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // The watcher pointer is copied under the lock and called after it is released.
    if (db && std::find(s.watched.begin(), s.watched.end(), db) != s.watched.end()) watcher = s.writeWatcher;
  }
  if (watcher) watcher(obj, erasing);
}
}  // namespace

void AcDbHost::willWrite(const AcDbObject* obj) { tellWatcher(obj, false); }

void AcDbHost::willErase(const AcDbObject* obj) { tellWatcher(obj, true); }

void AcDbHost::setCurrentDatabaseProvider(CurrentDatabase provider) { state().currentDatabase = std::move(provider); }

AcDbDatabase* AcDbHost::currentDocumentDatabase() {
  const CurrentDatabase& provider = state().currentDatabase;
  // Without a provider, the working database of the host application services is used.
  return provider ? provider() : acdbHostApplicationServices()->workingDatabase();
}

void AcDbHost::setMisuseReporter(MisuseReporter reporter) { state().misuseReporter = std::move(reporter); }

void AcDbHost::reportMisuse(const std::wstring& message) {
  HostState& s = state();
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Recorded before the reporter runs and kept until takeMisuseReports collects it.
    s.misuses.push_back(message);
  }
  if (s.misuseReporter)
    s.misuseReporter(message);
  else
    std::fprintf(stderr, "database misuse: %ls\n", message.c_str());
}

std::vector<std::wstring> AcDbHost::takeMisuseReports() {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // Returns everything gathered so far and leaves the list empty, so each report is handed out
  // once.
  return std::exchange(s.misuses, {});
}

std::vector<AcDbDatabase*> AcDbHost::liveDatabases() {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // Returns a copy, so callers can iterate it without holding the lock.
  return s.live;
}

bool AcDbHost::isLiveDatabase(const AcDbDatabase* db) {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  return db && std::find(s.live.begin(), s.live.end(), db) != s.live.end();
}

std::vector<AcDbHost::OpenObject> AcDbHost::openObjects(const AcDbDatabase* db) {
  std::vector<OpenObject> result;
  for (AcDbDatabase* live : liveDatabases()) {
    // A null db selects every live database; databases whose open-object count is zero are skipped
    // without walking their stubs.
    if ((db && live != db) || live->impl()->openObjects == 0) continue;
    for (AcDbStub* stub : live->impl()->stubs) {
      const AcDbObject* obj = stub->object();
      if (!obj) continue;
      int readers = AcDbObjectAccess::readers(obj);
      bool writer = AcDbObjectAccess::writer(obj);
      if (readers > 0 || writer) result.push_back({obj->objectId(), obj->isA()->name(), readers, writer});
    }
  }
  return result;
}

std::vector<std::wstring> AcDbHost::describeOpenObjects(const AcDbDatabase* db) {
  std::vector<std::wstring> lines;
  for (const OpenObject& open : openObjects(db)) {
    std::wstring line = dbimpl::describe(dbimpl::objectOf(open.id));
    line += open.writer ? L" open for write" : L" open for read";
    // For example, three readers give "... open for read (3 readers)", while a single reader adds
    // nothing.
    if (open.readers > 1) line += L" (" + std::to_wstring(open.readers) + L" readers)";
    lines.push_back(line);
  }
  return lines;
}

void AcDbHost::setReuseDatabaseAddresses(bool reuse) {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.reuseAddresses = reuse;
}

void AcDbHost::failNextGetSortentsTable() { state().failSortents = true; }

// Reads and clears the flag in one step, so each failNextGetSortentsTable call makes exactly one
// lookup fail.
bool AcDbHost::consumeSortentsFailure() { return std::exchange(state().failSortents, false); }

void dbimpl::registerDatabase(AcDbDatabase* db) {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.live.push_back(db);
}

void dbimpl::unregisterDatabase(AcDbDatabase* db) {
  HostState& s = state();
  std::vector<AcDbHost::DatabaseGone> listeners;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.live.erase(std::remove(s.live.begin(), s.live.end(), db), s.live.end());
    s.watched.erase(std::remove(s.watched.begin(), s.watched.end(), db), s.watched.end());
    s.watchedCount = s.watched.size();
    // Copied so that the listeners run outside the lock and may themselves add listeners.
    listeners = s.goneListeners;
  }
  for (const auto& listener : listeners) listener(db);
}

void AcDbHost::addDatabaseGoneListener(DatabaseGone listener) {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.goneListeners.push_back(std::move(listener));
}

void* dbimpl::allocateDatabase(size_t size) {
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  if (s.reuseAddresses) {
    // Searches from the newest parked block for an exact size match; std::next(it).base() is the
    // forward iterator to that same element.
    for (auto it = s.graveyard.rbegin(); it != s.graveyard.rend(); ++it) {
      if (it->second != size) continue;
      void* p = it->first;
      s.graveyard.erase(std::next(it).base());
      // Unpoisoned before it is returned, so the new database may use it.
      DB_UNPOISON(p, size);
      return p;
    }
  }
  return ::operator new(size);
}

void dbimpl::releaseDatabase(void* p, size_t size) {
  // A null pointer is ignored.
  if (!p) return;
  // Kept, not freed: the address is not given to a later database (see above). The memory
  // of a database object is small; its content was released by the destructor.
  HostState& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // Poisoned under the address sanitizer, so a use of a destroyed database is still caught.
  DB_POISON(p, size);
  s.graveyard.emplace_back(p, size);
}
