/*
 * Adds to a record's groups, keyed on DXF type, what the format needs but the host's fields lack:
 * a standard style's two elements, identity matrices and zero mesh counts. In a sorting table it
 * turns each 330 after the block's into a 331.
 */
#include "dxf_completion.h"

#include <algorithm>

namespace dxf {

namespace {

bool has(const Tags& tags, int code) {
  return std::any_of(tags.begin(), tags.end(), [code](const Tag& t) { return t.code == code; });
}

void identity(Tags& tags, int code) {
  // Sixteen values in row order; i % 5 == 0 holds at 0, 5, 10 and 15, the diagonal of a 4×4
  // matrix, so this is the identity.
  for (int i = 0; i < 16; ++i) tags.emplace_back(code, i % 5 == 0 ? "1.0" : "0.0");
}

}  // namespace

void completeRecord(std::string_view type, Tags& t) {
  if (type == "MLINESTYLE" && !has(t, 71)) {
    // The two lines of a new drawing's standard style.
    for (const auto& [code, value] : {std::pair{62, "256"},
                                      {51, "90.0"},
                                      {52, "90.0"},
                                      {71, "2"},
                                      {49, "0.5"},
                                      {62, "256"},
                                      {6, "BYLAYER"},
                                      {49, "-0.5"},
                                      {62, "256"},
                                      {6, "BYLAYER"}})
      t.emplace_back(code, value);
  } else if (type == "EXTRUDEDSURFACE" && !has(t, 46)) {
    Tags own;
    bool in = false;
    for (const Tag& x : t) {
      if (x.code == 100) in = x.trimmed() == "AcDbExtrudedSurface";
      if (in && x.code == 40) own.push_back(x);
    }
    // A matrix of group 40 is added only when the surface's own subclass lacks exactly sixteen of
    // them.
    if (own.size() != 16) identity(t, 40);
    identity(t, 46);
    identity(t, 47);
  } else if (type == "SORTENTSTABLE") {
    // Entries are soft pointers of code 331 (330 names the block only).
    bool in = false, blockSeen = false;
    for (Tag& x : t) {
      if (x.code == 100) in = x.trimmed() == "AcDbSortentsTable";
      if (!in || x.code != 330) continue;
      // The first 330 in the subclass names the block and stays; each later one becomes 331.
      if (blockSeen) x.code = 331;
      blockSeen = true;
    }
  } else if (type == "MESH") {
    for (int code : {92, 93, 94, 95})
      if (!has(t, code)) t.emplace_back(code, "0");
  }
}

}  // namespace dxf
