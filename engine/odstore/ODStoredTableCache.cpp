#include "engine/odstore/ODStoredTableCache.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "common/FlatIndex.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbopen.h"
#include "dbreactor.h"
#include "dbxrecord.h"
#include "engine/odstore/ODStoredTable.h"
#include "engine/odstore/ResbufChain.h"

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

// Tables of one layout tend to be stored one after another (a description that gives each
// object a table of its own with the same fields): a table whose columns are the very same as
// those of the table before holds that table's list rather than a copy.
// The list is made only for columns new to the recent ones, and it always holds a vector, so
// that a table without columns is told from one that could not be read.
SharedColumns sharedColumns(SharedColumns& recent, std::vector<ODColumn> columns) {
  if (recent.held() == nullptr || !identicalColumns(recent, columns))
    recent = SharedColumns(std::move(columns));
  return recent;
}

// The definition the key names; its columns shared with the recent ones when given.
StoredTableLookup readLookup(const KeyState& key, SharedColumns* recent = nullptr) {
  StoredTableLookup lookup;
  if (key.id.isNull()) return lookup;
  lookup.exists = true;
  AcDbObjectPointer<AcDbXrecord> definition(key.id, AcDb::kForRead);
  if (!definition) return lookup;
  auto table = std::make_shared<ODStoredTable>();
  table->name = key.storedName;
  table->id = key.id;
  ResbufChain chain = chainOf(*definition);
  std::vector<ODColumn> columns = columnsOfDefinition(chain.get());
  table->columns = recent != nullptr ? sharedColumns(*recent, std::move(columns))
                                     : SharedColumns(std::move(columns));
  lookup.table = std::move(table);
  return lookup;
}

// One answer as it was read, of a key that names an entry (a missing key is not remembered).
// A table asked by the name it is stored under, as most are, keeps that name once: in its
// definition.
struct CachedLookup {
  std::shared_ptr<const ODStoredTable> table;  // the definition; null when not an XRecord
  AcDbObjectId id;                             // the entry's object
  std::uint64_t nameHash = 0;
  std::uint64_t checkedAt = 0;  // the dictionary's generation when the key was last read
  // The name as asked; null when it is the definition's own name.
  std::unique_ptr<std::wstring> asked;
  // The key as stored, when there is no definition to hold it.
  std::unique_ptr<std::wstring> entryName;

  CachedLookup(const std::wstring& name, std::uint64_t hash, const KeyState& key,
               StoredTableLookup lookup, std::uint64_t generation)
      : table(std::move(lookup.table)), id(key.id), nameHash(hash), checkedAt(generation) {
    if (table == nullptr || table->name != name) asked = std::make_unique<std::wstring>(name);
    if (table == nullptr) entryName = std::make_unique<std::wstring>(key.storedName);
  }

  const std::wstring& askedName() const { return asked ? *asked : table->name; }
  const std::wstring& storedName() const { return table ? table->name : *entryName; }
  StoredTableLookup answer() const { return {true, table}; }
};

std::uint64_t hashOfName(const std::wstring& name) { return std::hash<std::wstring>()(name); }

std::uint64_t hashOfId(AcDbObjectId id) { return static_cast<std::uint64_t>(id.asOldId()); }

// What was read of one "ODEMUDATA" dictionary.
struct DictionaryEntries {
  // Counts the changes that may have added, removed or renamed a key of the dictionary. An
  // answer read before the latest one has its key read again before it is given; its
  // definition is reused while the key still names the same object by the same spelling.
  std::uint64_t generation = 0;
  std::vector<CachedLookup> answers;
  vtx::FlatPositions byName;
  // The answers given by each entry object, so that a change of that object drops only its
  // own answers. It is made when a change first asks for it: a run of new definitions, each
  // answered as it is written, changes no object answered before.
  vtx::FlatPositions byId;
  bool idsIndexed = false;

  // The answer to the name; null when there is none.
  CachedLookup* find(const std::wstring& name, std::uint64_t hash) {
    const std::uint32_t at = byName.find(
        hash, [&](std::uint32_t position) { return answers[position].askedName() == name; });
    return at == vtx::FlatPositions::kNone ? nullptr : &answers[at];
  }

  // Drops every answer read from the object.
  void forget(AcDbObjectId id) {
    if (answers.empty()) return;
    if (!idsIndexed) {
      for (std::uint32_t at = 0; at < answers.size(); ++at) byId.add(hashOfId(answers[at].id), at);
      idsIndexed = true;
    }
    const std::uint64_t hash = hashOfId(id);
    for (;;) {
      const std::uint32_t at =
          byId.find(hash, [&](std::uint32_t position) { return answers[position].id == id; });
      if (at == vtx::FlatPositions::kNone) return;
      drop(at);
    }
  }

  // Drops one answer; the last one takes its place.
  void drop(const CachedLookup& answer) {
    drop(static_cast<std::uint32_t>(&answer - answers.data()));
  }

  void drop(std::uint32_t at) {
    byName.erase(answers[at].nameHash, at);
    if (idsIndexed) byId.erase(hashOfId(answers[at].id), at);
    const auto last = static_cast<std::uint32_t>(answers.size() - 1);
    if (at != last) {
      byName.renumber(answers[last].nameHash, last, at);
      if (idsIndexed) byId.renumber(hashOfId(answers[last].id), last, at);
      answers[at] = std::move(answers[last]);
    }
    answers.pop_back();
  }

  // Keeps an answer read (or written) just now under the asked name, in place of any earlier
  // answer of that name.
  StoredTableLookup remember(const std::wstring& name, std::uint64_t hash, const KeyState& key,
                             StoredTableLookup lookup) {
    if (const CachedLookup* earlier = find(name, hash)) drop(*earlier);
    const auto at = static_cast<std::uint32_t>(answers.size());
    const CachedLookup& added =
        answers.emplace_back(name, hash, key, std::move(lookup), generation);
    byName.add(hash, at);
    if (idsIndexed) byId.add(hashOfId(added.id), at);
    return added.answer();
  }
};

// What was read of one database.
struct DatabaseEntry {
  bool odDictionaryKnown = false;
  AcDbObjectId namedObjects;
  AcDbObjectId odDictionary;
  // Per "ODEMUDATA" dictionary id (callers may hold an id other than the current one).
  std::map<AcDbObjectId, DictionaryEntries> tables;
  // The object appended last while no answer has been read from it: its changes (a new
  // definition is written right after it is added) have nothing to drop.
  AcDbObjectId unanswered;
  // The columns of the definition read or written last.
  SharedColumns recentColumns;

  void answered(AcDbObjectId id) {
    if (id == unanswered) unanswered = AcDbObjectId::kNull;
  }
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
    DatabaseEntry& entry = entryOf(database);
    DictionaryEntries& entries = entry.tables[odDictionaryId];
    const std::uint64_t hash = hashOfName(tableName);
    CachedLookup* found = entries.find(tableName, hash);
    if (found && found->checkedAt == entries.generation) return found->answer();
    KeyState key = readKey(odDictionaryId, tableName);
    if (found) {
      if (found->id == key.id && found->storedName() == key.storedName) {
        found->checkedAt = entries.generation;
        return found->answer();
      }
      entries.drop(*found);
    }
    // A missing key is not remembered: the dictionary's own index answers it as fast, and a
    // key added later cannot meet a stale answer. Nor is a dictionary that cannot be opened:
    // it may open later.
    if (key.id.isNull()) return readLookup(key);
    StoredTableLookup lookup = readLookup(key, &entry.recentColumns);
    entry.answered(key.id);
    return entries.remember(tableName, hash, key, std::move(lookup));
  }

  SharedColumns sharedWithRecent(AcDbObjectId odDictionaryId, std::vector<ODColumn> columns) {
    AcDbDatabase* database = odDictionaryId.database();
    if (database == nullptr) return columns;
    std::lock_guard<std::mutex> hold(mutex_);
    return sharedColumns(entryOf(database).recentColumns, std::move(columns));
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
    if (change == Change::Appended) entry.unanswered = id;
    const bool mayHaveAnswers = change != Change::Appended && id != entry.unanswered;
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
      // A dictionary is never an entry of its own.
      if (mayHaveAnswers && id != dictionary) entries.forget(id);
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

SharedColumns sharedWithRecentColumns(AcDbObjectId odDictionaryId, std::vector<ODColumn> columns) {
  return cache().sharedWithRecent(odDictionaryId, std::move(columns));
}

AcDbObjectId cachedODDictionary(AcDbDatabase* database) { return cache().odDictionary(database); }
