#include "engine/ODStoredTableCache.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "dbdatabase.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbopen.h"
#include "dbreactor.h"
#include "dbxrecord.h"
#include "engine/ODStoredTable.h"
#include "engine/ResbufChain.h"

namespace {

StoredTableLookup readLookup(AcDbObjectId odDictionaryId, const std::wstring& tableName) {
  StoredTableLookup lookup;
  AcDbObjectId id;
  std::wstring storedName = tableName;
  {
    AcDbObjectPointer<AcDbDictionary> dict(odDictionaryId, AcDb::kForRead);
    if (!dict) return lookup;
    if (dict->getAt(tableName.c_str(), id) != Acad::eOk || id.isNull()) return lookup;
    ACHAR* key = nullptr;
    if (dict->nameAt(id, key) == Acad::eOk && key) storedName = key;
    acutDelString(key);
  }
  lookup.exists = true;
  AcDbObjectPointer<AcDbXrecord> definition(id, AcDb::kForRead);
  if (!definition) return lookup;
  auto table = std::make_shared<ODStoredTable>();
  table->name = storedName;
  table->id = id;
  ResbufChain chain = chainOf(*definition);
  table->columns = columnsOfDefinition(chain.get());
  lookup.table = std::move(table);
  return lookup;
}

// What was read of one database.
struct DatabaseEntry {
  bool odDictionaryKnown = false;
  AcDbObjectId namedObjects;
  AcDbObjectId odDictionary;
  // Per "ODEMUDATA" dictionary id (callers may hold an id other than the current one).
  std::map<AcDbObjectId, std::unordered_map<std::wstring, StoredTableLookup>> tables;
};

class StoredTableCache : public AcDbDatabaseReactor {
 public:
  ~StoredTableCache() override {
    for (auto& [database, entry] : databases_) database->removeReactor(this);
  }

  StoredTableLookup lookUp(AcDbObjectId odDictionaryId, const std::wstring& tableName) {
    AcDbDatabase* database = odDictionaryId.database();
    if (database == nullptr) return readLookup(odDictionaryId, tableName);
    std::lock_guard<std::mutex> hold(mutex_);
    auto& tables = entryOf(database).tables[odDictionaryId];
    auto found = tables.find(tableName);
    if (found == tables.end()) {
      StoredTableLookup lookup = readLookup(odDictionaryId, tableName);
      // A dictionary that cannot be opened is not remembered: it may open later.
      if (!lookup.exists && !opens(odDictionaryId)) return lookup;
      found = tables.emplace(tableName, std::move(lookup)).first;
    }
    return found->second;
  }

  AcDbObjectId odDictionary(AcDbDatabase* database) {
    if (database == nullptr) return {};
    std::lock_guard<std::mutex> hold(mutex_);
    DatabaseEntry& entry = entryOf(database);
    if (!entry.odDictionaryKnown) {
      entry.odDictionary = findODDictionary(database);
      entry.namedObjects = database->namedObjectsDictionaryId();
      entry.odDictionaryKnown = true;
    }
    return entry.odDictionary;
  }

  void objectAppended(const AcDbDatabase* db, const AcDbObject* obj) override { changed(db, obj); }
  void objectModified(const AcDbDatabase* db, const AcDbObject* obj) override { changed(db, obj); }
  void objectErased(const AcDbDatabase* db, const AcDbObject* obj, Adesk::Boolean) override {
    changed(db, obj);
  }

  void databaseToBeDestroyed(AcDbDatabase* database) override {
    std::lock_guard<std::mutex> hold(mutex_);
    databases_.erase(database);
    database->removeReactor(this);
  }

 private:
  static bool opens(AcDbObjectId id) {
    AcDbObjectPointer<AcDbDictionary> dict(id, AcDb::kForRead);
    return static_cast<bool>(dict);
  }

  DatabaseEntry& entryOf(AcDbDatabase* database) {
    auto [found, added] = databases_.try_emplace(database);
    if (added) database->addReactor(this);
    return found->second;
  }

  // Drops what the change may have made stale: the dictionaries themselves, or anything
  // they own (a definition, a new or erased entry).
  void changed(const AcDbDatabase* db, const AcDbObject* obj) {
    std::lock_guard<std::mutex> hold(mutex_);
    auto found = databases_.find(const_cast<AcDbDatabase*>(db));
    if (found == databases_.end() || obj == nullptr) return;
    DatabaseEntry& entry = found->second;
    const AcDbObjectId id = obj->objectId();
    const AcDbObjectId owner = obj->ownerId();
    const auto concerns = [&](AcDbObjectId dictionary) {
      return !dictionary.isNull() && (id == dictionary || owner == dictionary);
    };
    if (entry.odDictionaryKnown && (concerns(entry.namedObjects) || concerns(entry.odDictionary)))
      entry.odDictionaryKnown = false;
    std::erase_if(entry.tables, [&](const auto& tables) { return concerns(tables.first); });
  }

  std::mutex mutex_;
  std::map<AcDbDatabase*, DatabaseEntry> databases_;
};

StoredTableCache& cache() {
  static StoredTableCache instance;
  return instance;
}

}  // namespace

StoredTableLookup lookUpStoredTable(AcDbObjectId odDictionaryId, const std::wstring& tableName) {
  return cache().lookUp(odDictionaryId, tableName);
}

AcDbObjectId cachedODDictionary(AcDbDatabase* database) { return cache().odDictionary(database); }
