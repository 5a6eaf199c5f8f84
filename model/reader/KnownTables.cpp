/*
 * Keeps table definitions in chains by case-insensitive name: the flat index maps a name's hash to
 * the first definition of that name, nextNamed_ links each to the next, and lastNamed_ lets
 * appends skip the walk.
 */
#include "model/reader/KnownTables.h"

#include "model/TextUtil.h"

std::size_t KnownTables::hashNoCase(const std::wstring& name) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the lower-cased characters
  for (wchar_t c : name) {
    hash ^= static_cast<std::uint64_t>(lowerChar(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

std::uint32_t KnownTables::firstNamed(const std::wstring& name, std::size_t hash) const {
  return firstByName_.find(
      hash, [&](std::uint32_t at) { return equalsLowered(definitions_[at]->name, name); });
}

void KnownTables::add(const ODTableDefinition& table) {
  const auto at = static_cast<std::uint32_t>(definitions_.size());
  const std::size_t hash = hashNoCase(table.name);
  const std::uint32_t first = firstNamed(table.name, hash);
  definitions_.push_back(&table);
  nextNamed_.push_back(kNone);
  lastNamed_.push_back(at);
  if (first == kNone) {
    firstByName_.add(hash, at);
  } else {
    // The new entry joins after the chain's current tail and becomes the tail; only a chain's
    // first entry keeps a tail, so the new one's is reset. Example: "Roads" then "ROADS" as 0 and
    // 1 give nextNamed_[0]=1, lastNamed_[0]=1, lastNamed_[1]=kNone.
    nextNamed_[lastNamed_[first]] = at;
    lastNamed_[first] = at;
    lastNamed_[at] = kNone;
  }
}
