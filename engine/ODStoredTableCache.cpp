#include "engine/ODStoredTableCache.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "dbdatabase.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbopen.h"
#include "dbreactor.h"
#include "dbxrecord.h"
#include "engine/ODStoredTable.h"
#include "engine/ResbufChain.h"

namespace {

// What the dictionary holds under a key right now, without reading the entry's object.
struct KeyState {
  bool opened = false;      // the dictionary could be opened
  AcDbObjectId id;          // the entry's object; null when the key names no entry
  std::wstring storedName;  // the key as stored; empty when there is no entry
};

KeyState readKey(AcDbObjectId odDictionaryId, const std::wstring& tableName) {
  KeyState state;
  AcDbObjectPointer<AcDbDictionary> dict(odDictionaryId, AcDb::kForRead);
  if (!dict) return state;
  state.opened = true;
  AcDbObjectId id;
  if (dict->getAt(tableName.c_str(), id) != Acad::eOk || id.isNull()) return state;
  state.id = id;
  state.storedName = tableName;
  ACHAR* key = nullptr;
  if (dict->nameAt(id, key) == Acad::eOk && key) state.storedName = key;
  acutDelString(key);
  return state;
}

StoredTableLookup readLookup(const KeyState& key) {
  StoredTableLookup lookup;
  if (key.id.isNull()) return lookup;
  lookup.exists = true;
  AcDbObjectPointer<AcDbXrecord> definition(key.id, AcDb::kForRead);
  if (!definition) return lookup;
  auto table = std::make_shared<ODStoredTable>();
  table->name = key.storedName;
  table->id = key.id;
  ResbufChain chain = chainOf(*definition);
  table->columns = columnsOfDefinition(chain.get());
  lookup.table = std::move(table);
  return lookup;
}

// One answer as it was read.
struct CachedLookup {
  KeyState key;
  StoredTableLookup lookup;
  std::uint64_t checkedAt = 0;  // the dictionary's generation when the key was last read
};

// What was read of one "ODEMUDATA" dictionary.
struct DictionaryEntries {
  // Counts the changes that may have added, removed or renamed a key of the dictionary. An
  // answer read before the latest one has its key read again before it is given; its
  // definition is reused while the key still names the same object by the same spelling.
  std::uint64_t generation = 0;
  std::unordered_map<std::wstring, CachedLookup> byName;
  // The asked names answered by each entry object (by its session number), so that a change
  // of that object drops only its own answers. The names are the keys in byName, whose
  // nodes stay put.
  std::unordered_multimap<Adesk::IntPtr, const std::wstring*> namesById;

  void forget(AcDbObjectId id) {
    auto [first, last] = namesById.equal_range(id.asOldId());
    if (first == last) return;
    std::vector<std::wstring> names;
    for (auto it = first; it != last; ++it) names.push_back(*it->second);
    namesById.erase(first, last);
    for (const std::wstring& name : names) byName.erase(name);
  }

  void forgetName(const std::wstring& name, AcDbObjectId id) {
    auto [first, last] = namesById.equal_range(id.asOldId());
    for (auto it = first; it != last; ++it) {
      if (*it->second == name) {
        namesById.erase(it);
        return;
      }
    }
  }
};

// What was read of one database.
struct DatabaseEntry {
  bool odDictionaryKnown = false;
  AcDbObjectId namedObjects;
  AcDbObjectId odDictionary;
  // Per "ODEMUDATA" dictionary id (callers may hold an id other than the current one).
  std::map<AcDbObjectId, DictionaryEntries> tables;
};

class StoredTableCache : public AcDbDatabaseReactor {
 public:
  ~StoredTableCache() override {
    for (auto& [database, entry] : databases_) database->removeReactor(this);
  }

  StoredTableLookup lookUp(AcDbObjectId odDictionaryId, const std::wstring& tableName) {
    AcDbDatabase* database = odDictionaryId.database();
    if (database == nullptr) return readLookup(readKey(odDictionaryId, tableName));
    std::lock_guard<std::mutex> hold(mutex_);
    DictionaryEntries& entries = entryOf(database).tables[odDictionaryId];
    auto found = entries.byName.find(tableName);
    if (found != entries.byName.end() && found->second.checkedAt == entries.generation)
      return found->second.lookup;
    KeyState key = readKey(odDictionaryId, tableName);
    if (found != entries.byName.end()) {
      if (found->second.key.id == key.id && found->second.key.storedName == key.storedName) {
        found->second.checkedAt = entries.generation;
        return found->second.lookup;
      }
      entries.forgetName(tableName, found->second.key.id);
      entries.byName.erase(found);
    }
    // A missing key is not remembered: the dictionary's own index answers it as fast, and a
    // key added later cannot meet a stale answer. Nor is a dictionary that cannot be opened:
    // it may open later.
    if (key.id.isNull()) return readLookup(key);
    StoredTableLookup lookup = readLookup(key);
    return remember(entries, tableName, std::move(key), std::move(lookup));
  }

  void rememberWritten(AcDbObjectId odDictionaryId, std::shared_ptr<const ODStoredTable> table) {
    AcDbDatabase* database = odDictionaryId.database();
    if (database == nullptr || !table || table->id.isNull()) return;
    std::lock_guard<std::mutex> hold(mutex_);
    DictionaryEntries& entries = entryOf(database).tables[odDictionaryId];
    KeyState key;
    key.opened = true;
    key.id = table->id;
    key.storedName = table->name;
    StoredTableLookup lookup;
    lookup.exists = true;
    lookup.table = std::move(table);
    const std::wstring& name = lookup.table->name;
    remember(entries, name, std::move(key), std::move(lookup));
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

  void objectAppended(const AcDbDatabase* db, const AcDbObject* obj) override {
    changed(db, obj, Change::Appended);
  }
  void objectModified(const AcDbDatabase* db, const AcDbObject* obj) override {
    changed(db, obj, Change::Modified);
  }
  void objectErased(const AcDbDatabase* db, const AcDbObject* obj, Adesk::Boolean) override {
    changed(db, obj, Change::Erased);
  }

  void databaseToBeDestroyed(AcDbDatabase* database) override {
    std::lock_guard<std::mutex> hold(mutex_);
    databases_.erase(database);
    database->removeReactor(this);
  }

 private:
  // Keeps an answer read (or written) just now under the asked name, in place of any earlier
  // answer of that name.
  static const StoredTableLookup& remember(DictionaryEntries& entries,
                                           const std::wstring& tableName, KeyState key,
                                           StoredTableLookup lookup) {
    auto [added, isNew] = entries.byName.try_emplace(tableName);
    CachedLookup& cached = added->second;
    if (!isNew) entries.forgetName(tableName, cached.key.id);
    cached.lookup = std::move(lookup);
    cached.key = std::move(key);
    cached.checkedAt = entries.generation;
    entries.namesById.emplace(cached.key.id.asOldId(), &added->first);
    return cached.lookup;
  }

  DatabaseEntry& entryOf(AcDbDatabase* database) {
    auto [found, added] = databases_.try_emplace(database);
    if (added) database->addReactor(this);
    return found->second;
  }

  enum class Change { Appended, Modified, Erased };

  // Drops only what the change may have made stale. The keys of a dictionary change with the
  // dictionary itself, with a new object in it and with an entry erased or unerased: its
  // answers are then checked again before they are given. A changed or erased object drops
  // the answers read from it, wherever it is listed now.
  void changed(const AcDbDatabase* db, const AcDbObject* obj, Change change) {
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
    for (auto it = entry.tables.begin(); it != entry.tables.end();) {
      auto& [dictionary, entries] = *it;
      // An erased dictionary answers nothing until it is unerased: nothing of it is kept.
      if (id == dictionary && change == Change::Erased) {
        it = entry.tables.erase(it);
        continue;
      }
      const bool keysMayDiffer =
          id == dictionary || (owner == dictionary && change != Change::Modified);
      if (keysMayDiffer) ++entries.generation;
      if (change != Change::Appended) entries.forget(id);
      ++it;
    }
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

void rememberStoredTable(AcDbObjectId odDictionaryId, std::shared_ptr<const ODStoredTable> table) {
  cache().rememberWritten(odDictionaryId, std::move(table));
}

AcDbObjectId cachedODDictionary(AcDbDatabase* database) { return cache().odDictionary(database); }
