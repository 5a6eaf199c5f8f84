#pragma once
// The table definitions a reading has met, found by name ignoring case (the lower-casing
// rule of toLowerCopy). The definitions are not copied: they are found where the description
// keeps them, which does not move them while the reading goes on. The name index holds
// positions in one array, so that a reading of many distinct tables allocates little.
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
      if (test(*definitions_[at])) return true;
    return false;
  }
  // Keeps the definition after the others of its name; it must stay in place (not moved,
  // not changed) for as long as it is known here.
  void add(const ODTableDefinition& table);
  void add(const ODTableDefinition&& table) = delete;
  std::size_t size() const { return definitions_.size(); }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  static std::size_t hashNoCase(const std::wstring& name);
  // The slot of the name: the one holding its first definition, or the empty one where it
  // would go.
  std::size_t slotOf(const std::wstring& name, std::size_t hash) const;
  std::uint32_t firstNamed(const std::wstring& name) const;
  void grow();

  std::vector<const ODTableDefinition*> definitions_;
  std::vector<std::size_t> hashes_;       // per definition
  std::vector<std::uint32_t> nextNamed_;  // the next definition of the same name, or kNone
  // Per first definition of a name its last one; kNone for the others.
  std::vector<std::uint32_t> lastNamed_;
  // Open addressing: the first definition of a name, or kNone, with the high half of the
  // name's hash, so that a probe passes over other names without reading their definitions.
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t at = kNone;
  };
  static std::uint32_t tagOf(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
  }
  std::vector<Slot> slots_;
};
