/*
 * Maps keys, compared without regard to case, to object ids, keeping the entries in the order they
 * were set inside a DictionaryEntries list. Lookups by key or by id go through that list's per-key
 * or per-id visitors and take the smallest position of a live entry. Entries whose objects are
 * erased or gone stay listed but are skipped by find, numEntries, the iterators and DXF output;
 * setAt drops such entries only for the key it sets. Iterators work on a key-sorted snapshot taken
 * when they are made, and they re-check every entry against the dictionary as they move.
 */
#include "dbdict.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>

#include "adsdef.h"
#include "dbdict_entries.h"
#include "dbfiler.h"
#include "dbimpl.h"
#include "dbopen.h"

ACRX_DEFINE_MEMBERS(AcDbDictionary, AcDbObject)

namespace {

using Entry = dbimpl::DictionaryEntries::Entry;

// An id counts as live only if objectOf resolves it to an object that is not erased.
bool isLive(AcDbObjectId id) {
  const AcDbObject* obj = dbimpl::objectOf(id);
  return obj && !obj->isErased();
}

// The key's live entry (-1: none) and whether entries of it whose objects are gone are still
// listed, from one probe.
struct KeyProbe {
  // Holds the smallest position of a live entry for the key, or -1 when the key has none.
  int live = -1;
  bool dead = false;
};

}  // namespace

dbimpl::EntryKey::EntryKey(const ACHAR* text) {
  // The length includes the terminating null, so a 10-character key such as "ACAD_GROUP" takes 11
  // ACHARs.
  const std::size_t length = std::wcslen(text) + 1;
  text_ = std::make_unique_for_overwrite<ACHAR[]>(length);
  std::wmemcpy(text_.get(), text, length);
}

// No index exists until the list grows past kSearchedInPlace (8). The ninth append builds the
// index through reindex, and later appends enter only their own position.
void dbimpl::DictionaryEntries::append(const ACHAR* key, AcDbObjectId id) {
  list_.push_back({EntryKey(key), id});
  if (index_)
    enter(list_.size() - 1);
  else if (list_.size() > kSearchedInPlace)
    reindex();
}

void dbimpl::DictionaryEntries::setId(std::size_t at, AcDbObjectId id) {
  const auto position = static_cast<std::uint32_t>(at);
  // The per-object table is touched only once it has been built; until then it will be rebuilt
  // from the list on first use.
  if (index_ && index_->idsIndexed) {
    index_->byId.erase(hashOf(list_[at].id), position);
    index_->byId.add(hashOf(id), position);
  }
  list_[at].id = id;
}

void dbimpl::DictionaryEntries::setKey(std::size_t at, const ACHAR* key) {
  const auto position = static_cast<std::uint32_t>(at);
  if (index_) {
    // The old key's hash has to be erased before list_[at].key is replaced, since it is computed
    // from the text still stored there.
    index_->byKey.erase(dbimpl::foldedHash(list_[at].key.c_str()), position);
    index_->byKey.add(dbimpl::foldedHash(key), position);
  }
  list_[at].key = EntryKey(key);
}

void dbimpl::DictionaryEntries::eraseAt(std::size_t at) {
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(at));
  // Erasing shifts every later position down by one, so the index is rebuilt in full rather than
  // patched.
  reindex();
}

void dbimpl::DictionaryEntries::enter(std::size_t at) {
  index_->byKey.add(dbimpl::foldedHash(list_[at].key.c_str()), static_cast<std::uint32_t>(at));
  if (index_->idsIndexed) index_->byId.add(hashOf(list_[at].id), static_cast<std::uint32_t>(at));
}

// Although it is const, this fills the mutable per-object table, and only on the first lookup by
// object after each reindex.
void dbimpl::DictionaryEntries::indexIds() const {
  if (index_->idsIndexed) return;
  index_->byId.reserve(2 * list_.size());
  for (std::size_t at = 0; at < list_.size(); ++at)
    index_->byId.add(hashOf(list_[at].id), static_cast<std::uint32_t>(at));
  index_->idsIndexed = true;
}

void dbimpl::DictionaryEntries::reindex() {
  index_.reset();
  // Once the list shrinks to 8 or fewer entries, the index is dropped and lookups scan the list.
  if (list_.size() <= kSearchedInPlace) return;
  index_ = std::make_unique<Index>();
  // Room for twice the entries: the dictionary may double before the index grows.
  index_->byKey.reserve(2 * list_.size());
  for (std::size_t at = 0; at < list_.size(); ++at) enter(at);
}

AcDbDictionary::AcDbDictionary() : entries_(std::make_unique<dbimpl::DictionaryEntries>()) {}

// The copy gets its own entries and rebuilds its own index from them; the hard-ownership flag is
// copied too.
AcDbDictionary::AcDbDictionary(const AcDbDictionary& other)
    : AcDbObject(other), hard_(other.hard_), entries_(std::make_unique<dbimpl::DictionaryEntries>(*other.entries_)) {}

AcDbDictionary::~AcDbDictionary() = default;

namespace {

KeyProbe probeKey(const dbimpl::DictionaryEntries& entries, const ACHAR* key) {
  KeyProbe probe;
  // A null key finds nothing and reports no dead entries.
  if (!key) return probe;
  // Positions come in no order: every entry of the key is looked at, the smallest live wins.
  std::size_t live = SIZE_MAX;
  entries.forEachOfKey(key, [&](std::size_t at) {
    if (!isLive(entries.list()[at].id)) {
      probe.dead = true;
    } else if (at < live) {
      live = at;
    }
  });
  probe.live = live == SIZE_MAX ? -1 : static_cast<int>(live);
  return probe;
}

}  // namespace

int AcDbDictionary::find(const ACHAR* key) const { return probeKey(*entries_, key).live; }

// A null or non-live id returns -1 without a scan. Otherwise the smallest position holding the id
// wins.
int AcDbDictionary::find(AcDbObjectId id) const {
  if (id.isNull() || !isLive(id)) return -1;
  std::size_t first = SIZE_MAX;
  entries_->forEachOfId(id, [&](std::size_t at) { first = std::min(first, at); });
  return first == SIZE_MAX ? -1 : static_cast<int>(first);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(key, id);
  // Key lookup errors are returned as they are. Only a found key leads to an open, whose status is
  // then returned; obj stays null on any failure.
  return es == Acad::eOk ? acdbOpenAcDbObject(obj, id, mode) : es;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
  int i = find(key);
  id = i < 0 ? AcDbObjectId::kNull : entries_->list()[static_cast<size_t>(i)].id;
  return i < 0 ? Acad::eKeyNotFound : Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* key) const { return find(key) >= 0; }

bool AcDbDictionary::has(AcDbObjectId id) const { return find(id) >= 0; }

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const {
  key = nullptr;
  int i = find(id);
  if (i < 0) return Acad::eKeyNotFound;
  // The caller owns the string that acutNewString allocates.
  acutNewString(entries_->list()[static_cast<size_t>(i)].key.c_str(), key);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, AcString& key) const {
  int i = find(id);
  if (i < 0) return Acad::eKeyNotFound;
  key = entries_->list()[static_cast<size_t>(i)].key.c_str();
  return Acad::eOk;
}

int AcDbDictionary::numEntries() const {
  const auto& list = entries_->list();
  // Counts only live entries, so the result can be smaller than the length of the list.
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Entry& e) { return isLive(e.id); }));
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id) {
  // id is reset before every check, so each failing return leaves it null. The checks run in a
  // fixed order: null object, empty key, write access, database, self-reference.
  id = AcDbObjectId::kNull;
  if (!obj) return Acad::eNullObjectPointer;
  if (!key || !*key) return Acad::eInvalidKey;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  if (obj == this) return Acad::eSelfReference;

  // One probe gives both the key's live entry and whether entries of it whose objects are
  // gone are still listed; nothing changes the entries before the object is listed.
  // The key and its probe are reached through one reference, so that the listing below is
  // small enough for the function that takes it to hold it without an allocation.
  const struct {
    const ACHAR* key;
    KeyProbe probe;
  } probed{key, probeKey(*entries_, key)};
  const int existing = probed.probe.live;
  // The id under the key before this call; it is erased at the end if it is replaced.
  AcDbObjectId oldId = existing >= 0 ? entries_->list()[static_cast<size_t>(existing)].id : AcDbObjectId::kNull;
  // Lists the new id under the key. For a new object, addObject receives this as a callback; for
  // an existing object, it is called directly.
  auto list = [this, &probed](AcDbObjectId added) {
    // Drop entries of the key whose objects are gone, then keep the first spelling.
    // Only the key's own entries are looked at, so that filling a dictionary stays linear.
    const ACHAR* const key = probed.key;
    int i = probed.probe.live;
    if (probed.probe.dead) {
      entries_->eraseIf([&](const Entry& e) { return !isLive(e.id) && dbimpl::equalNoCase(e.key.c_str(), key); });
      // Erasing moves positions, so the live entry's position from the probe no longer holds and
      // is looked up again.
      i = find(key);
    }
    if (i >= 0) {
      // An existing entry keeps its key text: setAt("STANDARD") over an entry named "Standard"
      // leaves the spelling "Standard".
      entries_->setId(static_cast<size_t>(i), added);
    } else {
      entries_->append(key, added);
    }
  };
  if (obj->isNewObject()) {
    Acad::ErrorStatus es = db->impl()->addObject(obj, objectId(), id, list);
    if (es != Acad::eOk) return es;
  } else {
    if (obj->database() != db) return Acad::eWrongDatabase;
    id = obj->objectId();
    // Setting an object under the key it already has changes nothing and returns eOk.
    if (id == oldId) return Acad::eOk;
    int other = find(id);
    if (other >= 0) return Acad::eDuplicateKey;  // the object is already listed under another key
    list(id);
    // The owner is set only after the entry is listed, and only on this existing-object path.
    AcDbObjectAccess::setOwner(obj, objectId());
  }
  assertWriteEnabled();
  // The replaced object is erased, as the host does.
  if (AcDbObject* old = dbimpl::objectOf(oldId); old && old != obj) AcDbObjectAccess::setErased(old, true);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
  AcDbObjectId id;
  return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Resolves the key to its live entry's id, then removes by id.
  int i = find(key);
  if (i < 0) return Acad::eKeyNotFound;
  id = entries_->list()[static_cast<size_t>(i)].id;
  return remove(id);
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  int i = find(id);
  if (i < 0) return Acad::eKeyNotFound;
  entries_->eraseAt(static_cast<size_t>(i));
  // Clears the owner only when this dictionary owns the object. The object itself is not erased,
  // unlike a replacement in setAt.
  if (AcDbObject* obj = dbimpl::objectOf(id); obj && obj->ownerId() == objectId())
    AcDbObjectAccess::setOwner(obj, AcDbObjectId::kNull);
  assertWriteEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldKey, const ACHAR* newKey) {
  if (!newKey || !*newKey) return Acad::eInvalidKey;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  int i = find(oldKey);
  if (i < 0) return Acad::eKeyNotFound;
  int other = find(newKey);
  // Renaming to the same key in another case is allowed, because find returns the entry's own
  // position: "Layout1" can become "LAYOUT1".
  if (other >= 0 && other != i) return Acad::eDuplicateKey;
  const size_t at = static_cast<size_t>(i);
  entries_->setKey(at, newKey);
  assertWriteEnabled();
  return Acad::eOk;
}

namespace {

// An entry as a snapshot holds it.
struct SnapshotEntry {
  std::wstring key;
  AcDbObjectId id;
};

// Walks a fixed vector of entries. Positions that have become stale are skipped lazily through
// current(), so the reported position may lie past index_.
class SnapshotIterator : public AcDbDictionaryIterator {
 public:
  SnapshotIterator(AcDbObjectId dictId, std::vector<SnapshotEntry> snapshot)
      : dictId_(dictId), entries_(std::move(snapshot)) {}

  const ACHAR* name() const override {
    size_t i = current();
    return i < entries_.size() ? entries_[i].key.c_str() : nullptr;
  }
  AcDbObjectId objectId() const override {
    size_t i = current();
    return i < entries_.size() ? entries_[i].id : AcDbObjectId::kNull;
  }
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode) const override {
    obj = nullptr;
    AcDbObjectId id = objectId();
    return id.isNull() ? Acad::eInvalidIndex : acdbOpenAcDbObject(obj, id, mode);
  }
  bool next() override {
    size_t i = current();
    // Moves one past the current live entry. At the end, the position stays where it is.
    index_ = i < entries_.size() ? i + 1 : i;
    return !done();
  }
  bool done() const override { return current() >= entries_.size(); }
  bool setPosition(AcDbObjectId id) override {
    for (size_t i = 0; i < entries_.size(); ++i) {
      // Takes the first entry with the id that is not stale; it returns false without moving when
      // no such entry exists.
      if (entries_[i].id == id && !stale(i)) {
        index_ = i;
        return true;
      }
    }
    return false;
  }

 private:
  bool stale(size_t index) const {
    const SnapshotEntry& entry = entries_[index];
    // An entry is stale once its object is gone or erased. While the dictionary is still live, an
    // entry is also stale if the dictionary no longer lists its id.
    if (!isLive(entry.id)) return true;
    // While the dictionary lives, an entry removed from it since the snapshot is skipped.
    const auto* dict = dbimpl::objectAs<AcDbDictionary>(dictId_);
    return dict && !dict->isErased() && !dict->has(entry.id);
  }
  size_t current() const {
    size_t i = index_;
    while (i < entries_.size() && stale(i)) ++i;
    return i;
  }

  AcDbObjectId dictId_;
  std::vector<SnapshotEntry> entries_;
  // May point at a stale entry; current() moves past it when the position is read.
  size_t index_ = 0;
};

}  // namespace

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  std::vector<SnapshotEntry> snapshot;
  snapshot.reserve(entries_->list().size());
  for (const Entry& e : entries_->list())
    if (isLive(e.id)) snapshot.push_back({e.key.c_str(), e.id});
  // Most dictionaries (extension dictionaries) hold one entry: nothing to sort, and no
  // buffer for the merge.
  if (snapshot.size() > 1)
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](const SnapshotEntry& a, const SnapshotEntry& b) { return dbimpl::lessNoCase(a.key, b.key); });
  return new SnapshotIterator(objectId(), std::move(snapshot));
}

void AcDbDictionary::setTreatElementsAsHard(bool doIt) {
  // The flag changes only when the dictionary is open for write.
  if (assertWriteEnabled() == Acad::eOk) hard_ = doIt;
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbDictionary");
  // The 280 group is written only for a hard dictionary, while 281 is always written as 1. Entries
  // go out in insertion order, not in the iterator's sorted order, and erased ones are left out.
  if (hard_) filer->writeInt8(static_cast<AcDb::DxfCode>(280), 1);
  filer->writeInt8(static_cast<AcDb::DxfCode>(281), 1);
  for (const Entry& e : entries_->list()) {
    if (!isLive(e.id)) continue;
    filer->writeString(static_cast<AcDb::DxfCode>(3), e.key.c_str());
    filer->writeObjectId(hard_ ? AcDb::kDxfHardOwnershipId : AcDb::kDxfSoftOwnershipId, e.id);
  }
  return filer->filerStatus();
}
