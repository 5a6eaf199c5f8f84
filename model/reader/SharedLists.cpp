#include "model/reader/SharedLists.h"

#include <algorithm>

namespace {

void mix(std::uint64_t& hash, const std::wstring& text) {
  hash = hash * 0x100000001B3ULL ^ vtx::hashOfText(text);
}

}  // namespace

std::uint64_t TypeListRules::hash(const std::vector<std::wstring>& types) {
  std::uint64_t hash = types.size();
  for (const std::wstring& type : types) mix(hash, type);
  return hash;
}

std::uint64_t TableListRules::hash(const std::vector<ODTableDefinition>& tables) {
  std::uint64_t hash = tables.size();
  for (const ODTableDefinition& table : tables) {
    mix(hash, table.name);
    for (const ODFieldDefinition& field : table.fields) {
      mix(hash, field.name);
      mix(hash, field.label);
      mix(hash, field.defaultValue);
      hash = hash * 31 + field.type;
    }
  }
  return hash;
}

bool TableListRules::identical(const std::vector<ODTableDefinition>& a,
                               const std::vector<ODTableDefinition>& b) {
  const auto sameLabels = [](const ODTableDefinition& x, const ODTableDefinition& y) {
    return std::equal(
        x.fields.begin(), x.fields.end(), y.fields.begin(), y.fields.end(),
        [](const ODFieldDefinition& f, const ODFieldDefinition& g) { return f.label == g.label; });
  };
  return a == b && std::equal(a.begin(), a.end(), b.begin(), b.end(), sameLabels);
}
