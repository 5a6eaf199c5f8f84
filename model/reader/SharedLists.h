#pragma once
// The lists a reading has kept (the type lists and table lists of the objects, the fields of
// the tables, the key fields of each table), so that an object or a table giving a list
// identical to one met before holds that list rather than a copy: the objects of a large
// description mostly repeat a few.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/FlatIndex.h"
#include "model/CompactList.h"
#include "model/ODDefinitions.h"

// Rules::hash gives equal hashes to identical lists; Rules::identical tells lists alike in
// every respect an object's list must keep (texts with their case, labels too).
template <class V, class Rules>
class SharedLists {
 public:
  // Makes the list share the values of an identical list met before; else keeps it for the
  // lists that follow.
  void share(CompactList<V>& list) {
    if (list.empty()) return;
    const std::uint64_t hash = hashIndexed(list.vector());
    const std::uint32_t at = find(list.vector(), hash);
    if (at != vtx::FlatPositions::kNone) {
      list = kept_[at];
      return;
    }
    keep(list, hash);
  }

  // The values as a list: an identical list met before, else a copy of them (no larger than
  // they are) kept for the lists that follow. Values gathered in a buffer used again are
  // copied only when they are new.
  CompactList<V> held(const std::vector<V>& values) {
    if (values.empty()) return {};
    const std::uint64_t hash = hashIndexed(values);
    const std::uint32_t at = find(values, hash);
    if (at != vtx::FlatPositions::kNone) return kept_[at];
    CompactList<V> list(std::vector<V>(values.begin(), values.end()));
    keep(list, hash);
    return list;
  }

  // Keeps, for the lists that follow, a list the caller knows to be identical to none kept
  // so far. It is indexed only when a list that may match it comes: a description that gives
  // each object lists of its own never pays for an index of them.
  void keepUnmatched(const CompactList<V>& list) {
    if (!list.empty()) kept_.push_back(list);
  }

 private:
  // The hash of the values, the lists kept before indexed first.
  std::uint64_t hashIndexed(const std::vector<V>& values) {
    indexKept();
    return Rules::hash(values);
  }

  std::uint32_t find(const std::vector<V>& values, std::uint64_t hash) const {
    return byHash_.find(
        hash, [&](std::uint32_t at) { return Rules::identical(kept_[at].vector(), values); });
  }

  void keep(const CompactList<V>& list, std::uint64_t hash) {
    byHash_.add(hash, static_cast<std::uint32_t>(kept_.size()));
    kept_.push_back(list);
    ++indexed_;
  }

  void indexKept() {
    for (; indexed_ < kept_.size(); ++indexed_)
      byHash_.add(Rules::hash(kept_[indexed_].vector()), static_cast<std::uint32_t>(indexed_));
  }

  std::vector<CompactList<V>> kept_;
  std::size_t indexed_ = 0;  // kept_ before this position are in byHash_
  vtx::FlatPositions byHash_;
};

struct TextListRules {
  static std::uint64_t hash(const std::vector<std::wstring>& texts);
  static bool identical(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
    return a == b;
  }
};

struct FieldListRules {
  // The texts of a reading's fields are held once each, however many fields give them
  // (DescriptionReader::sharedText), so a text is hashed by where it is held rather than by
  // its characters. A text held twice would only make identical lists look apart, and be
  // kept twice.
  static std::uint64_t hash(const std::vector<ODFieldDefinition>& fields);
  // Equal fields (which leave labels out) with the same labels.
  static bool identical(const std::vector<ODFieldDefinition>& a,
                        const std::vector<ODFieldDefinition>& b);
};

struct TableListRules {
  // The tables' fields are lists a SharedFieldLists has shared: identical ones are one list,
  // hashed by where it is held, as the texts of the fields are.
  static std::uint64_t hash(const std::vector<ODTableDefinition>& tables);
  // The same names, and identical fields.
  static bool identical(const std::vector<ODTableDefinition>& a,
                        const std::vector<ODTableDefinition>& b);
};

using SharedTextLists = SharedLists<std::wstring, TextListRules>;
using SharedFieldLists = SharedLists<ODFieldDefinition, FieldListRules>;
using SharedTableLists = SharedLists<ODTableDefinition, TableListRules>;
