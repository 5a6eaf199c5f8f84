#pragma once
// What a dictionary holds: its entries in the order they were set, with an index by key and
// by object for the dictionaries large enough to need one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/FlatIndex.h"
#include "dbdict.h"
#include "dbimpl.h"

namespace dbimpl {

// The text of an entry's key in one allocation of its characters: a drawing holds many
// dictionaries (an extension dictionary per entity with data), whose keys as strings of their
// own would take three times the room.
class EntryKey {
 public:
  explicit EntryKey(const ACHAR* text);
  EntryKey(const EntryKey& other) : EntryKey(other.c_str()) {}
  EntryKey& operator=(const EntryKey& other) { return *this = EntryKey(other.c_str()); }
  EntryKey(EntryKey&&) noexcept = default;
  EntryKey& operator=(EntryKey&&) noexcept = default;
  ~EntryKey() = default;

  const ACHAR* c_str() const { return text_.get(); }

 private:
  std::unique_ptr<ACHAR[]> text_;
};

class DictionaryEntries {
 public:
  struct Entry {
    EntryKey key;
    AcDbObjectId id;
  };

  DictionaryEntries() = default;
  // A copy makes its own index.
  DictionaryEntries(const DictionaryEntries& other) : list_(other.list_) { reindex(); }
  DictionaryEntries& operator=(const DictionaryEntries&) = delete;

  // Every entry in the order of insertion, those whose objects are gone included.
  const std::vector<Entry>& list() const { return list_; }

  // Calls visit with the position of every entry of the key (ignoring case), in no order.
  template <class Visit>
  void forEachOfKey(const ACHAR* key, Visit&& visit) const {
    const auto test = [&](std::uint32_t at) {
      if (dbimpl::equalNoCase(list_[at].key.c_str(), key)) visit(std::size_t{at});
    };
    if (!index_) {
      for (std::uint32_t at = 0; at < list_.size(); ++at) test(at);
    } else {
      index_->byKey.forEach(dbimpl::foldedHash(key), test);
    }
  }
  // Calls visit with the position of every entry of the object, in no order.
  template <class Visit>
  void forEachOfId(AcDbObjectId id, Visit&& visit) const {
    const auto test = [&](std::uint32_t at) {
      if (list_[at].id == id) visit(std::size_t{at});
    };
    if (!index_) {
      for (std::uint32_t at = 0; at < list_.size(); ++at) test(at);
    } else {
      indexIds();
      index_->byId.forEach(hashOf(id), test);
    }
  }

  void append(const ACHAR* key, AcDbObjectId id);
  void setId(std::size_t at, AcDbObjectId id);
  void setKey(std::size_t at, const ACHAR* key);
  // Takes out an entry; the positions after it move down.
  void eraseAt(std::size_t at);
  // Takes out the entries that pass the test.
  template <class Test>
  void eraseIf(Test&& test) {
    if (std::erase_if(list_, test) > 0) reindex();
  }

 private:
  static std::uint64_t hashOf(AcDbObjectId id) { return static_cast<std::uint64_t>(id.asOldId()); }
  void enter(std::size_t at);
  void reindex();
  // Makes the index by object on its first use.
  void indexIds() const;

  std::vector<Entry> list_;
  // Positions in list_ by case-folded key and by object, so that lookups in a large
  // dictionary do not walk every entry. Most dictionaries (extension dictionaries above all)
  // hold a few entries: they are searched in place and carry no index, which would cost more
  // than the entries.
  static constexpr std::size_t kSearchedInPlace = 8;
  struct Index {
    vtx::FlatPositions byKey;
    // Made when an entry is first looked for by its object: a dictionary being filled is
    // asked by key only.
    mutable vtx::FlatPositions byId;
    mutable bool idsIndexed = false;
  };
  std::unique_ptr<Index> index_;
};

}  // namespace dbimpl

// What the host's own code reads of a dictionary.
struct AcDbDictionaryAccess {
  static const dbimpl::DictionaryEntries& entries(const AcDbDictionary& dict) { return *dict.entries_; }
};
