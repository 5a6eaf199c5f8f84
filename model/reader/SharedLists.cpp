/*
 * Gives the hashes and identity tests SharedLists uses to find a list met before. A hash starts
 * from the list's length and folds in each element in order; text lists hash characters, while
 * field and table lists hash where their shared texts and field lists are held.
 */
#include "model/reader/SharedLists.h"

#include <algorithm>
#include <cstdint>

namespace {

// Multiplies before the xor, so the same values in another order give another hash.
void mix(std::uint64_t& hash, std::uint64_t value) { hash = hash * 0x100000001B3ULL ^ value; }

void mix(std::uint64_t& hash, const std::wstring& text) { mix(hash, vtx::hashOfText(text)); }

// Where a value is held, for values held once each.
template <class V>
std::uint64_t placeOf(const V& held) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&held));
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
    mix(hash, placeOf(field.name.str()));
    mix(hash, placeOf(field.label.str()));
    mix(hash, placeOf(field.defaultValue.str()));
    hash = hash * 31 + field.type;
  }
  return hash;
}

bool FieldListRules::identical(const std::vector<ODFieldDefinition>& a,
                               const std::vector<ODFieldDefinition>& b) {
  // a == b leaves labels out, so the labels are compared after it; it also makes the two lengths
  // equal.
  return a == b && std::equal(a.begin(), a.end(), b.begin(), b.end(),
                              [](const ODFieldDefinition& f, const ODFieldDefinition& g) {
                                return f.label == g.label;
                              });
}

std::uint64_t TableListRules::hash(const std::vector<ODTableDefinition>& tables) {
  std::uint64_t hash = tables.size();
  for (const ODTableDefinition& table : tables) {
    mix(hash, table.name);
    mix(hash, placeOf(table.fields.vector()));
  }
  return hash;
}

bool TableListRules::identical(const std::vector<ODTableDefinition>& a,
                               const std::vector<ODTableDefinition>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ODTableDefinition& x, const ODTableDefinition& y) {
                      // sharesWith answers at once for field lists already shared; unshared ones
                      // are compared field by field.
                      return x.name == y.name && (x.fields.sharesWith(y.fields) ||
                                                  FieldListRules::identical(x.fields, y.fields));
                    });
}
