/*
 * Keeps a heap cell per database holding the id of its dictionary named ODDictionaryName, created
 * on first request. It also keeps a cell per working database holding that database pointer, and
 * hands out pointers to these cells. A single process-wide cache, guarded by a Win32 mutex,
 * registers itself as a reactor on each database it caches. When a database is destroyed, its
 * cells are nulled and kept rather than freed. getCurrentODDictionaryId chains the
 * working-database lookup into the dictionary lookup.
 */
#include "engine/odstore/ODDictionaryCache.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "acdocman.h"
#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbreactor.h"
#include "engine/drawing/DocumentLock.h"
#include "engine/odstore/ODStoredTable.h"
#include "winbase.h"

namespace {

// Holds the mutex for one scope.
class MutexHold {
 public:
  // Waits with no timeout. A Win32 mutex can be reacquired by the thread that owns it.
  explicit MutexHold(HANDLE mutex) : mutex_(mutex) { WaitForSingleObject(mutex_, INFINITE); }
  ~MutexHold() { ReleaseMutex(mutex_); }
  MutexHold(const MutexHold&) = delete;
  MutexHold& operator=(const MutexHold&) = delete;

 private:
  HANDLE mutex_;
};

// The "ODEMUDATA" id of a database, created when absent; null on any failure.
AcDbObjectId findOrCreateODDictionary(AcDbDatabase* database) {
  AcDbObjectPointer<AcDbDictionary> namedObjects(database->namedObjectsDictionaryId(),
                                                 AcDb::kForRead);
  if (!namedObjects) return {};
  AcDbObjectId id;
  const Acad::ErrorStatus found = odDictionaryIn(*namedObjects, id);
  // Only a missing key goes on to creation; any other result returns the id the lookup produced.
  if (found != Acad::eKeyNotFound) return id;

  // A database without a document (a side database) needs no lock.
  AcApDocument* document = acDocManager ? acDocManager->document(database) : nullptr;
  DocumentLock lock(document, AcAp::kXWrite, false);
  // Adding the entry needs the named-objects dictionary open for write, which needs the document
  // lock when there is a document.
  if ((document && !lock.locked()) || namedObjects->upgradeOpen() != Acad::eOk) return {};
  AcDbObjectPointer<AcDbDictionary> created;
  AcDbDictionary* fresh = new AcDbDictionary;
  // acquire gives ownership to the pointer, so the new dictionary is deleted if setAt fails.
  created.acquire(fresh);
  if (namedObjects->setAt(ODDictionaryName, created.object(), id) != Acad::eOk) return {};
  // Once setAt succeeds the dictionary belongs to the database, so it is closed rather than
  // deleted.
  created.close();
  namedObjects->downgradeOpen();
  return id;
}

class ODDictionaryCache : public AcDbDatabaseReactor {
 public:
  ODDictionaryCache() : mutex_(CreateMutexW(nullptr, FALSE, nullptr)) {}
  ~ODDictionaryCache() override {
    // Detaches from every database still watched, so no callback reaches a destroyed cache.
    for (AcDbDatabase* database : watched_) database->removeReactor(this);
    CloseHandle(mutex_);
  }

  int dictionaryId(AcDbDatabase* database, AcDbObjectId*& out) {
    MutexHold hold(mutex_);
    auto found = dictionaryIds_.find(database);
    if (found == dictionaryIds_.end()) {
      const AcDbObjectId id = database ? findOrCreateODDictionary(database) : AcDbObjectId();
      if (id.isNull()) {
        // Failures are not cached, so the next call tries again. out points at the shared null
        // noDictionary_.
        out = &noDictionary_;
        return 0;
      }
      // The unique_ptr keeps the cell's address fixed as the map changes, so handed-out pointers
      // stay valid.
      found = dictionaryIds_.emplace(database, std::make_unique<AcDbObjectId>(id)).first;
      watch(database);
    }
    out = found->second.get();
    return 1;
  }

  int workingDatabase(AcDbDatabase**& out) {
    MutexHold hold(mutex_);
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    auto found = workingDatabases_.find(database);
    if (found == workingDatabases_.end()) {
      // A null working database is cached too, but no reactor is added for it.
      found = workingDatabases_.emplace(database, std::make_unique<AcDbDatabase*>(database)).first;
      if (database) watch(database);
    }
    out = found->second.get();
    return 1;
  }

  // The entries of a database that goes away are retired, not freed: pointers handed out
  // earlier then read a null id or database.
  void databaseToBeDestroyed(AcDbDatabase* database) override {
    MutexHold hold(mutex_);
    if (auto found = dictionaryIds_.find(database); found != dictionaryIds_.end()) {
      *found->second = AcDbObjectId::kNull;
      // Retired cells live as long as the cache itself, so a stale pointer reads a null id rather
      // than freed memory.
      retiredIds_.push_back(std::move(found->second));
      dictionaryIds_.erase(found);
    }
    if (auto found = workingDatabases_.find(database); found != workingDatabases_.end()) {
      *found->second = nullptr;
      retiredDatabases_.push_back(std::move(found->second));
      workingDatabases_.erase(found);
    }
    watched_.erase(database);
    database->removeReactor(this);
  }

 private:
  void watch(AcDbDatabase* database) {
    if (watched_.insert(database).second) database->addReactor(this);
  }

  HANDLE mutex_;
  std::map<AcDbDatabase*, std::unique_ptr<AcDbObjectId>> dictionaryIds_;
  std::map<AcDbDatabase*, std::unique_ptr<AcDbDatabase*>> workingDatabases_;
  std::vector<std::unique_ptr<AcDbObjectId>> retiredIds_;
  std::vector<std::unique_ptr<AcDbDatabase*>> retiredDatabases_;
  std::set<AcDbDatabase*> watched_;
  AcDbObjectId noDictionary_;
};

ODDictionaryCache& cache() {
  // A function-local static, constructed on first use and destroyed at program exit.
  static ODDictionaryCache instance;
  return instance;
}

}  // namespace

int getODDictionaryId(AcDbDatabase* database, AcDbObjectId*& dictionaryId) {
  return cache().dictionaryId(database, dictionaryId);
}

int getWorkingDatabaseEntry(AcDbDatabase**& database) { return cache().workingDatabase(database); }

AcDbObjectId* getCurrentODDictionaryId() {
  AcDbDatabase** database = nullptr;
  getWorkingDatabaseEntry(database);
  AcDbObjectId* id = nullptr;
  // When the working database is null, this yields the pointer to the null noDictionary_, so the
  // result is never a null pointer.
  getODDictionaryId(*database, id);
  return id;
}
