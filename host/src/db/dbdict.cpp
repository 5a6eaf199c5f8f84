#include "dbdict.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "adsdef.h"
#include "dbfiler.h"
#include "dbimpl.h"
#include "dbopen.h"

ACRX_DEFINE_MEMBERS(AcDbDictionary, AcDbObject)

bool AcDbDictionary::isLive(const Entry& entry) const {
  const AcDbObject* obj = dbimpl::objectOf(entry.id);
  return obj && !obj->isErased();
}

namespace {

// Fibonacci hashing spreads both the key hashes and the (sequential) id values over the table.
constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;

std::size_t homeOf(std::uint64_t hash, int shift) { return static_cast<std::size_t>((hash * kSpread) >> shift); }

std::uint64_t idHash(AcDbObjectId id) { return static_cast<std::uint64_t>(id.asOldId()); }

void enter(std::vector<std::uint32_t>& table, std::size_t slot, std::size_t at) {
  const std::size_t mask = table.size() - 1;
  while (table[slot]) slot = (slot + 1) & mask;
  table[slot] = static_cast<std::uint32_t>(at + 1);
}

// A key slot holds the entry's position + 1 in its low half and the high half of the key's
// hash in its high half, so that a probe passes over the other keys of its run without
// reading their entries.
constexpr std::uint64_t kTagBits = 0xFFFFFFFF00000000ull;

void enterKey(std::vector<std::uint64_t>& table, std::uint64_t hash, int shift, std::size_t at) {
  const std::size_t mask = table.size() - 1;
  std::size_t slot = homeOf(hash, shift);
  while (table[slot]) slot = (slot + 1) & mask;
  table[slot] = (hash & kTagBits) | static_cast<std::uint32_t>(at + 1);
}

// The smallest position of the probe run from slot that matches, or -1. Positions in one run
// are not in order once entries were entered again after a change, so the whole run is read.
template <class Match>
int firstIn(const std::vector<std::uint32_t>& table, std::size_t slot, Match match) {
  const std::size_t mask = table.size() - 1;
  std::size_t best = SIZE_MAX;
  for (; table[slot]; slot = (slot + 1) & mask) {
    const std::size_t at = table[slot] - 1;
    if (at < best && match(at)) best = at;
  }
  return best == SIZE_MAX ? -1 : static_cast<int>(best);
}

// Calls visit with each position of the key's probe run whose slot carries the key's tag.
template <class Visit>
void visitKeyRun(const std::vector<std::uint64_t>& table, std::uint64_t hash, int shift, Visit visit) {
  const std::size_t mask = table.size() - 1;
  const std::uint64_t tag = hash & kTagBits;
  for (std::size_t slot = homeOf(hash, shift); table[slot]; slot = (slot + 1) & mask)
    if ((table[slot] & kTagBits) == tag) visit(static_cast<std::size_t>(static_cast<std::uint32_t>(table[slot]) - 1));
}

// Whether one more slot would fill the table beyond half.
template <class Slot>
bool full(std::size_t filled, const std::vector<Slot>& table) {
  return (filled + 1) * 2 > table.size();
}

}  // namespace

AcDbDictionary::AcDbDictionary(const AcDbDictionary& other) : AcDbObject(other), entries_(other.entries_) { reindex(); }

AcDbDictionary::~AcDbDictionary() = default;

AcDbDictionary::KeyProbe AcDbDictionary::probeKey(const ACHAR* key) const {
  KeyProbe probe;
  if (!key) return probe;
  // The smallest position wins: positions in one run are not in order once entries were
  // entered again after a change, so the whole run is read.
  std::size_t live = SIZE_MAX;
  const auto look = [&](std::size_t i) {
    if (!dbimpl::equalNoCase(entries_[i].key.c_str(), key)) return;
    if (!isLive(entries_[i])) {
      probe.dead = true;
    } else if (i < live) {
      live = i;
    }
  };
  if (!index_) {
    for (size_t i = 0; i < entries_.size(); ++i) look(i);
  } else {
    visitKeyRun(index_->byKey, dbimpl::foldedHash(key), index_->shift, look);
  }
  probe.live = live == SIZE_MAX ? -1 : static_cast<int>(live);
  return probe;
}

int AcDbDictionary::find(const ACHAR* key) const { return probeKey(key).live; }

int AcDbDictionary::find(AcDbObjectId id) const {
  if (id.isNull()) return -1;
  if (!index_) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].id == id && isLive(entries_[i])) return static_cast<int>(i);
    return -1;
  }
  return firstIn(index_->byId, homeOf(idHash(id), index_->shift),
                 [&](size_t i) { return entries_[i].id == id && isLive(entries_[i]); });
}

void AcDbDictionary::indexLast() {
  if (!index_ || full(index_->filledKey, index_->byKey) || full(index_->filledId, index_->byId)) {
    if (entries_.size() > kSearchedInPlace) reindex();
    return;
  }
  const size_t at = entries_.size() - 1;
  enterKey(index_->byKey, dbimpl::foldedHash(entries_[at].key.c_str()), index_->shift, at);
  enter(index_->byId, homeOf(idHash(entries_[at].id), index_->shift), at);
  ++index_->filledKey;
  ++index_->filledId;
}

void AcDbDictionary::reindexId(size_t at) {
  if (!index_) return;
  if (full(index_->filledId, index_->byId)) return reindex();
  enter(index_->byId, homeOf(idHash(entries_[at].id), index_->shift), at);
  ++index_->filledId;
}

void AcDbDictionary::reindexKey(size_t at) {
  if (!index_) return;
  if (full(index_->filledKey, index_->byKey)) return reindex();
  enterKey(index_->byKey, dbimpl::foldedHash(entries_[at].key.c_str()), index_->shift, at);
  ++index_->filledKey;
}

void AcDbDictionary::reindex() {
  if (entries_.size() <= kSearchedInPlace) {
    index_.reset();
    return;
  }
  // A quarter full after a rebuild: the dictionary may double before the next one.
  const size_t capacity = std::bit_ceil(std::max<size_t>(16, entries_.size() * 4));
  auto index = std::make_unique<Index>();
  index->byKey.assign(capacity, 0);
  index->byId.assign(capacity, 0);
  index->shift = 64 - std::countr_zero(capacity);
  for (size_t i = 0; i < entries_.size(); ++i) {
    enterKey(index->byKey, dbimpl::foldedHash(entries_[i].key.c_str()), index->shift, i);
    enter(index->byId, homeOf(idHash(entries_[i].id), index->shift), i);
  }
  index->filledKey = index->filledId = entries_.size();
  index_ = std::move(index);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(key, id);
  return es == Acad::eOk ? acdbOpenAcDbObject(obj, id, mode) : es;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
  int i = find(key);
  id = i < 0 ? AcDbObjectId::kNull : entries_[static_cast<size_t>(i)].id;
  return i < 0 ? Acad::eKeyNotFound : Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* key) const { return find(key) >= 0; }

bool AcDbDictionary::has(AcDbObjectId id) const { return find(id) >= 0; }

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const {
  key = nullptr;
  int i = find(id);
  if (i < 0) return Acad::eKeyNotFound;
  acutNewString(entries_[static_cast<size_t>(i)].key.c_str(), key);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, AcString& key) const {
  int i = find(id);
  if (i < 0) return Acad::eKeyNotFound;
  key = entries_[static_cast<size_t>(i)].key.c_str();
  return Acad::eOk;
}

int AcDbDictionary::numEntries() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [this](const Entry& e) { return isLive(e); }));
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (!obj) return Acad::eNullObjectPointer;
  if (!key || !*key) return Acad::eInvalidKey;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  if (obj == this) return Acad::eSelfReference;

  // One probe gives both the key's live entry and whether entries of it whose objects are
  // gone are still listed; nothing changes the entries before the object is listed.
  const KeyProbe probe = probeKey(key);
  const int existing = probe.live;
  AcDbObjectId oldId = existing >= 0 ? entries_[static_cast<size_t>(existing)].id : AcDbObjectId::kNull;
  auto list = [&](AcDbObjectId added) {
    // Drop entries of the key whose objects are gone, then keep the first spelling.
    // Only the key's own entries are looked at, so that filling a dictionary stays linear.
    int i = existing;
    if (probe.dead) {
      std::erase_if(entries_, [&](const Entry& e) { return !isLive(e) && dbimpl::equalNoCase(e.key.c_str(), key); });
      reindex();
      i = find(key);
    }
    if (i >= 0) {
      entries_[static_cast<size_t>(i)].id = added;
      reindexId(static_cast<size_t>(i));
    } else {
      entries_.push_back({key, added});
      indexLast();
    }
  };
  if (obj->isNewObject()) {
    Acad::ErrorStatus es = db->impl()->addObject(obj, objectId(), id, list);
    if (es != Acad::eOk) return es;
  } else {
    if (obj->database() != db) return Acad::eWrongDatabase;
    id = obj->objectId();
    if (id == oldId) return Acad::eOk;
    int other = find(id);
    if (other >= 0) return Acad::eDuplicateKey;  // the object is already listed under another key
    list(id);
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
  int i = find(key);
  if (i < 0) return Acad::eKeyNotFound;
  id = entries_[static_cast<size_t>(i)].id;
  return remove(id);
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  int i = find(id);
  if (i < 0) return Acad::eKeyNotFound;
  entries_.erase(entries_.begin() + i);
  reindex();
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
  if (other >= 0 && other != i) return Acad::eDuplicateKey;
  const size_t at = static_cast<size_t>(i);
  entries_[at].key = newKey;
  reindexKey(at);
  assertWriteEnabled();
  return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  std::vector<Entry> snapshot;
  snapshot.reserve(entries_.size());
  for (const Entry& e : entries_)
    if (isLive(e)) snapshot.push_back(e);
  // Most dictionaries (extension dictionaries) hold one entry: nothing to sort, and no
  // buffer for the merge.
  if (snapshot.size() > 1)
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](const Entry& a, const Entry& b) { return dbimpl::lessNoCase(a.key, b.key); });
  return new AcDbDictionaryIterator(objectId(), std::move(snapshot));
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbDictionary");
  filer->writeInt8(static_cast<AcDb::DxfCode>(281), 1);
  for (const Entry& e : entries_) {
    if (!isLive(e)) continue;
    filer->writeString(static_cast<AcDb::DxfCode>(3), e.key.c_str());
    filer->writeObjectId(AcDb::kDxfSoftOwnershipId, e.id);
  }
  return filer->filerStatus();
}

// Iterator.

AcDbDictionaryIterator::AcDbDictionaryIterator(AcDbObjectId dictId, std::vector<AcDbDictionary::Entry> snapshot)
    : dictId_(dictId), entries_(std::move(snapshot)) {}

bool AcDbDictionaryIterator::stale(size_t index) const {
  const AcDbDictionary::Entry& entry = entries_[index];
  const AcDbObject* obj = dbimpl::objectOf(entry.id);
  if (!obj || obj->isErased()) return true;
  // While the dictionary lives, an entry removed from it since the snapshot is skipped.
  const auto* dict = dbimpl::objectAs<AcDbDictionary>(dictId_);
  return dict && !dict->isErased() && !dict->has(entry.id);
}

size_t AcDbDictionaryIterator::current() const {
  size_t i = index_;
  while (i < entries_.size() && stale(i)) ++i;
  return i;
}

bool AcDbDictionaryIterator::done() const { return current() >= entries_.size(); }

const ACHAR* AcDbDictionaryIterator::name() const {
  size_t i = current();
  return i < entries_.size() ? entries_[i].key.c_str() : nullptr;
}

AcDbObjectId AcDbDictionaryIterator::objectId() const {
  size_t i = current();
  return i < entries_.size() ? entries_[i].id : AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id = objectId();
  return id.isNull() ? Acad::eInvalidIndex : acdbOpenAcDbObject(obj, id, mode);
}

bool AcDbDictionaryIterator::next() {
  size_t i = current();
  index_ = i < entries_.size() ? i + 1 : i;
  return !done();
}

bool AcDbDictionaryIterator::setPosition(AcDbObjectId id) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id == id && !stale(i)) {
      index_ = i;
      return true;
    }
  }
  return false;
}
