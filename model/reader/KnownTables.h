#pragma once
// The table definitions a reading has met, found by name ignoring case (the lower-casing
// rule of toLowerCopy). Definitions live in one array and the name index holds positions in
// it, so that a reading of many distinct tables allocates little beyond the copies and
// frees them in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ODDefinitions.h"

class KnownTables {
 public:
  // True when the test holds for one of the definitions met under the table's name.
  template <typename Test>
  bool anyNamed(const std::wstring& name, Test&& test) const {
    for (std::uint32_t at = firstNamed(name); at != kNone; at = nextNamed_[at])
      if (test(definitions_[at])) return true;
    return false;
  }
  // Keeps a copy of the definition after the others of its name.
  void add(const ODTableDefinition& table);
  std::size_t size() const { return definitions_.size(); }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  static std::size_t hashNoCase(const std::wstring& name);
  // The slot of the name: the one holding its first definition, or the empty one where it
  // would go.
  std::size_t slotOf(const std::wstring& name, std::size_t hash) const;
  std::uint32_t firstNamed(const std::wstring& name) const;
  void grow();

  std::vector<ODTableDefinition> definitions_;
  std::vector<std::size_t> hashes_;       // per definition
  std::vector<std::uint32_t> nextNamed_;  // the next definition of the same name, or kNone
  // Per first definition of a name its last one; kNone for the others.
  std::vector<std::uint32_t> lastNamed_;
  std::vector<std::uint32_t> slots_;  // open addressing: first definition of a name, or kNone
};
