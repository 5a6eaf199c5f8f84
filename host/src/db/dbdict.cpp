#include "dbdict.h"

#include <algorithm>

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

void insertSorted(std::vector<size_t>& positions, size_t at) {
  positions.insert(std::lower_bound(positions.begin(), positions.end(), at), at);
}

void eraseFrom(std::vector<size_t>& positions, size_t at) {
  auto found = std::lower_bound(positions.begin(), positions.end(), at);
  if (found != positions.end() && *found == at) positions.erase(found);
}

}  // namespace

AcDbDictionary::AcDbDictionary(const AcDbDictionary& other) : AcDbObject(other), entries_(other.entries_) { reindex(); }

AcDbDictionary::~AcDbDictionary() = default;

int AcDbDictionary::find(const ACHAR* key) const {
  if (!key) return -1;
  if (!index_) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (dbimpl::equalNoCase(entries_[i].key.c_str(), key) && isLive(entries_[i])) return static_cast<int>(i);
    return -1;
  }
  auto bucket = index_->byKey.find(dbimpl::fold(key));
  if (bucket == index_->byKey.end()) return -1;
  for (size_t i : bucket->second)
    if (isLive(entries_[i])) return static_cast<int>(i);
  return -1;
}

int AcDbDictionary::find(AcDbObjectId id) const {
  if (id.isNull()) return -1;
  if (!index_) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].id == id && isLive(entries_[i])) return static_cast<int>(i);
    return -1;
  }
  auto bucket = index_->byId.find(id.asOldId());
  if (bucket == index_->byId.end()) return -1;
  for (size_t i : bucket->second)
    if (entries_[i].id == id && isLive(entries_[i])) return static_cast<int>(i);
  return -1;
}

bool AcDbDictionary::hasDeadEntry(const ACHAR* key) const {
  if (!index_)
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return dbimpl::equalNoCase(e.key.c_str(), key) && !isLive(e); });
  auto bucket = index_->byKey.find(dbimpl::fold(key));
  return bucket != index_->byKey.end() &&
         std::any_of(bucket->second.begin(), bucket->second.end(), [&](size_t i) { return !isLive(entries_[i]); });
}

void AcDbDictionary::indexLast() {
  if (!index_) {
    if (entries_.size() > kSearchedInPlace) reindex();
    return;
  }
  const size_t at = entries_.size() - 1;
  index_->byKey[dbimpl::fold(entries_[at].key.c_str())].push_back(at);
  index_->byId[entries_[at].id.asOldId()].push_back(at);
}

void AcDbDictionary::reindexId(size_t at, AcDbObjectId oldId) {
  if (!index_) return;
  auto& byId = index_->byId;
  auto bucket = byId.find(oldId.asOldId());
  if (bucket != byId.end()) {
    eraseFrom(bucket->second, at);
    if (bucket->second.empty()) byId.erase(bucket);
  }
  insertSorted(byId[entries_[at].id.asOldId()], at);
}

void AcDbDictionary::reindex() {
  if (entries_.size() <= kSearchedInPlace) {
    index_.reset();
    return;
  }
  index_ = std::make_unique<Index>();
  for (size_t i = 0; i < entries_.size(); ++i) {
    index_->byKey[dbimpl::fold(entries_[i].key.c_str())].push_back(i);
    index_->byId[entries_[i].id.asOldId()].push_back(i);
  }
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

  int existing = find(key);
  AcDbObjectId oldId = existing >= 0 ? entries_[static_cast<size_t>(existing)].id : AcDbObjectId::kNull;
  auto list = [&](AcDbObjectId added) {
    // Drop entries of the key whose objects are gone, then keep the first spelling.
    // Only the key's own entries are looked at, so that filling a dictionary stays linear.
    if (hasDeadEntry(key)) {
      std::erase_if(entries_, [&](const Entry& e) { return !isLive(e) && dbimpl::equalNoCase(e.key.c_str(), key); });
      reindex();
    }
    int i = find(key);
    if (i >= 0) {
      const AcDbObjectId before = entries_[static_cast<size_t>(i)].id;
      entries_[static_cast<size_t>(i)].id = added;
      reindexId(static_cast<size_t>(i), before);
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
  if (index_) {
    auto& byKey = index_->byKey;
    auto bucket = byKey.find(dbimpl::fold(entries_[at].key.c_str()));
    if (bucket != byKey.end()) {
      eraseFrom(bucket->second, at);
      if (bucket->second.empty()) byKey.erase(bucket);
    }
    insertSorted(byKey[dbimpl::fold(newKey)], at);
  }
  entries_[at].key = newKey;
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
