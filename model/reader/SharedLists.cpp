#include "model/reader/SharedLists.h"

#include <algorithm>

namespace {

void mix(std::uint64_t& hash, const std::wstring& text) {
  hash = hash * 0x100000001B3ULL ^ vtx::hashOfText(text);
}

}  // namespace

std::uint64_t TextListRules::hash(const std::vector<std::wstring>& texts) {
  std::uint64_t hash = texts.size();
  for (const std::wstring& text : texts) mix(hash, text);
  return hash;
}

std::uint64_t FieldListRules::hash(const std::vector<ODFieldDefinition>& fields) {
  std::uint64_t hash = fields.size();
  for (const ODFieldDefinition& field : fields) {
    mix(hash, field.name);
    mix(hash, field.label);
    mix(hash, field.defaultValue);
    hash = hash * 31 + field.type;
  }
  return hash;
}

bool FieldListRules::identical(const std::vector<ODFieldDefinition>& a,
                               const std::vector<ODFieldDefinition>& b) {
  return a == b && std::equal(a.begin(), a.end(), b.begin(), b.end(),
                              [](const ODFieldDefinition& f, const ODFieldDefinition& g) {
                                return f.label == g.label;
                              });
}

std::uint64_t TableListRules::hash(const std::vector<ODTableDefinition>& tables) {
  std::uint64_t hash = tables.size();
  for (const ODTableDefinition& table : tables) {
    mix(hash, table.name);
    hash = hash * 0x100000001B3ULL ^ FieldListRules::hash(table.fields);
  }
  return hash;
}

bool TableListRules::identical(const std::vector<ODTableDefinition>& a,
                               const std::vector<ODTableDefinition>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ODTableDefinition& x, const ODTableDefinition& y) {
                      return x.name == y.name && (x.fields.sharesWith(y.fields) ||
                                                  FieldListRules::identical(x.fields, y.fields));
                    });
}
