#pragma once
// The table definitions a reading has met, found by name ignoring case (the lower-casing
// rule of toLowerCopy). The definitions are not copied: they are found where the description
// keeps them, which does not move them while the reading goes on. The name index holds
// positions in one array, so that a reading of many distinct tables allocates little.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/FlatIndex.h"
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
  static constexpr std::uint32_t kNone = vtx::FlatPositions::kNone;

  static std::size_t hashNoCase(const std::wstring& name);
  std::uint32_t firstNamed(const std::wstring& name) const {
    return firstNamed(name, hashNoCase(name));
  }
  std::uint32_t firstNamed(const std::wstring& name, std::size_t hash) const;

  std::vector<const ODTableDefinition*> definitions_;
  std::vector<std::uint32_t> nextNamed_;  // the next definition of the same name, or kNone
  // Per first definition of a name its last one; kNone for the others.
  std::vector<std::uint32_t> lastNamed_;
  // The first definition of each name, by the name's hash.
  vtx::FlatPositions firstByName_;
};
