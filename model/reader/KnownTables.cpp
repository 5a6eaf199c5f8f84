#include "model/reader/KnownTables.h"

#include "model/TextUtil.h"
#include "windows.h"

std::size_t KnownTables::hashNoCase(const std::wstring& name) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the lower-cased characters
  for (wchar_t c : name) {
    hash ^= static_cast<std::uint64_t>(towlower(static_cast<wint_t>(c)));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

std::size_t KnownTables::slotOf(const std::wstring& name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = tagOf(hash);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& held = slots_[slot];
    if (held.at == kNone || (held.tag == tag && hashes_[held.at] == hash &&
                             equalsLowered(definitions_[held.at]->name, name)))
      return slot;
  }
}

std::uint32_t KnownTables::firstNamed(const std::wstring& name) const {
  if (slots_.empty()) return kNone;
  return slots_[slotOf(name, hashNoCase(name))].at;
}

void KnownTables::add(const ODTableDefinition& table) {
  // At most half the slots are used, so that probing stays short and always ends.
  if (2 * (definitions_.size() + 1) > slots_.size()) grow();
  const std::size_t hash = hashNoCase(table.name);
  const auto at = static_cast<std::uint32_t>(definitions_.size());
  definitions_.push_back(&table);
  hashes_.push_back(hash);
  nextNamed_.push_back(kNone);
  lastNamed_.push_back(at);
  const std::size_t slot = slotOf(table.name, hash);
  const std::uint32_t first = slots_[slot].at;
  if (first == kNone) {
    slots_[slot] = {tagOf(hash), at};
  } else {
    nextNamed_[lastNamed_[first]] = at;
    lastNamed_[first] = at;
    lastNamed_[at] = kNone;
  }
}

void KnownTables::grow() {
  slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), Slot());
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t at = 0; at < definitions_.size(); ++at) {
    if (lastNamed_[at] == kNone) continue;  // not the first of its name
    std::size_t slot = hashes_[at] & mask;
    while (slots_[slot].at != kNone) slot = (slot + 1) & mask;
    slots_[slot] = {tagOf(hashes_[at]), at};
  }
}
