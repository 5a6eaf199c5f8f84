/*
 * Records which source id maps to which clone id while objects are cloned between databases.
 * AcDbIdPair holds one mapping with its flags. AcDbIdMapping keeps the pairs keyed by source id,
 * together with the source and destination databases. A key holds at most one pair.
 */
#pragma once
// The correspondence of source and clone ids built while cloning between databases.
#include <map>

#include "acadstrc.h"
#include "dbid.h"

class AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false, bool isOwnerXlated = true)
      : key_(key), value_(value), cloned_(isCloned), primary_(isPrimary), ownerXlated_(isOwnerXlated) {}

  AcDbObjectId key() const { return key_; }
  AcDbObjectId value() const { return value_; }
  bool isCloned() const { return cloned_; }
  bool isPrimary() const { return primary_; }
  bool isOwnerXlated() const { return ownerXlated_; }
  void setKey(AcDbObjectId id) { key_ = id; }
  void setValue(AcDbObjectId id) { value_ = id; }
  void setIsCloned(bool value) { cloned_ = value; }
  void setIsPrimary(bool value) { primary_ = value; }
  void setIsOwnerXlated(bool value) { ownerXlated_ = value; }

 private:
  AcDbObjectId key_;
  AcDbObjectId value_;
  bool cloned_ = false;
  bool primary_ = false;
  bool ownerXlated_ = true;
};

class AcDbIdMapping {
 public:
  AcDbIdMapping() = default;

  // Adds or replaces the pair of its key.
  Acad::ErrorStatus assign(const AcDbIdPair& pair) {
    // operator[] first inserts a default pair for a new key and then overwrites it, so assigning
    // the same key twice keeps only the last pair.
    pairs_[pair.key()] = pair;
    return Acad::eOk;
  }
  // Fills the pair of pair.key(); false when the key is unknown.
  bool compute(AcDbIdPair& pair) const {
    auto it = pairs_.find(pair.key());
    if (it == pairs_.end()) return false;
    // Copies the whole stored pair, flags included, over the argument; when the key is unknown the
    // argument is left as it was.
    pair = it->second;
    return true;
  }
  bool del(AcDbObjectId key) { return pairs_.erase(key) > 0; }
  int numPairs() const { return static_cast<int>(pairs_.size()); }
  const std::map<AcDbObjectId, AcDbIdPair>& pairs() const { return pairs_; }
  AcDbDatabase* destDb() const { return destDb_; }
  AcDbDatabase* origDb() const { return origDb_; }
  void setDestDb(AcDbDatabase* db) { destDb_ = db; }
  void setOrigDb(AcDbDatabase* db) { origDb_ = db; }

 private:
  // Ordered by AcDbObjectId::operator<, so pairs() lists the pairs in the creation order of their
  // source ids.
  std::map<AcDbObjectId, AcDbIdPair> pairs_;
  AcDbDatabase* destDb_ = nullptr;
  AcDbDatabase* origDb_ = nullptr;
};
