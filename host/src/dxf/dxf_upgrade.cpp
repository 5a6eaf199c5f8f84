/*
 * Rewrites a record read from an R12 file into the later layout by rebuilding its tag list in a
 * fixed order. The order is the type, its own handle, an owner group (330), the first subclass
 * marker, the common groups for entities, the second marker, then every remaining group in read
 * order. The table of known types supplies the two marker names. An unknown type is returned
 * unchanged, or, when anyEntity is set, given only the entity marker. A record that already holds
 * any 100 group passes through as is, so upgrading an upgraded record changes nothing.
 */
#include "dxf_upgrade.h"

#include <algorithm>
#include <string>

namespace dxf {

namespace {

struct Layout {
  std::string_view type;
  std::string_view first;   // the class of the record's common groups
  std::string_view second;  // the class of its own groups ("" when one marker is all)
};

// Searched by exact match on the record's trimmed type; a type not listed here takes the anyEntity
// path in upgradeR12Record.
constexpr Layout kLayouts[] = {
    {"VPORT", "AcDbSymbolTableRecord", "AcDbViewportTableRecord"},
    {"LTYPE", "AcDbSymbolTableRecord", "AcDbLinetypeTableRecord"},
    {"LAYER", "AcDbSymbolTableRecord", "AcDbLayerTableRecord"},
    {"STYLE", "AcDbSymbolTableRecord", "AcDbTextStyleTableRecord"},
    {"VIEW", "AcDbSymbolTableRecord", "AcDbViewTableRecord"},
    {"UCS", "AcDbSymbolTableRecord", "AcDbUCSTableRecord"},
    {"APPID", "AcDbSymbolTableRecord", "AcDbRegAppTableRecord"},
    {"DIMSTYLE", "AcDbSymbolTableRecord", "AcDbDimStyleTableRecord"},
    {"BLOCK_RECORD", "AcDbSymbolTableRecord", "AcDbBlockTableRecord"},
    {"BLOCK", "AcDbEntity", "AcDbBlockBegin"},
    {"ENDBLK", "AcDbEntity", "AcDbBlockEnd"},
    // Entities the host does not model, kept as read.
    {"SOLID", "AcDbEntity", "AcDbTrace"},
    {"TRACE", "AcDbEntity", "AcDbTrace"},
    {"SHAPE", "AcDbEntity", "AcDbShape"},
    {"VIEWPORT", "AcDbEntity", "AcDbViewport"},
};

// Groups of an entity's common class (layer, space, linetype, colour, ...).
bool isCommonEntityGroup(int code) {
  // This same set is moved ahead of the second marker and skipped by the main loop, so each of
  // these groups is written once.
  return code == 8 || code == 67 || code == 6 || code == 62 || code == 370 || code == 48 || code == 60 || code == 420 ||
         code == 440;
}

}  // namespace

bool lacksSubclassMarkers(const Tags& record) {
  return std::none_of(record.begin(), record.end(), [](const Tag& t) { return t.code == 100; });
}

Tags upgradeR12Record(const Tags& record, std::string_view ownerHandle, bool anyEntity) {
  // An empty record, or one holding any 100 group, comes back unchanged.
  if (record.empty() || !lacksSubclassMarkers(record)) return record;
  const std::string_view type = record[0].trimmed();
  auto layout = std::find_if(std::begin(kLayouts), std::end(kLayouts), [&](const Layout& l) { return l.type == type; });
  // entityOnly lives until the function returns, so pointing layout at it stays valid for the
  // whole rebuild.
  const Layout entityOnly{type, "AcDbEntity", ""};
  if (layout == std::end(kLayouts)) {
    if (!anyEntity) return record;
    layout = &entityOnly;
  }
  const int handleCode = type == "DIMSTYLE" ? 105 : 5;  // a dimension style's 5 is DIMBLK
  const bool entity = layout->first == "AcDbEntity";
  Tags out{record[0]};
  // Only the first handle group is moved to the front; the main loop skips that same first one and
  // keeps any later ones where they were.
  for (const Tag& t : record)
    if (t.code == handleCode) {
      out.push_back(t);
      break;
    }
  // The owner is always written, even from an empty ownerHandle; every 330 in the record is
  // dropped below, so this is the only one.
  out.emplace_back(330, std::string(ownerHandle));
  out.emplace_back(100, std::string(layout->first));
  // For entities, common groups go before the second marker; for table records they stay in read
  // order after it.
  if (entity)
    for (size_t i = 1; i < record.size(); ++i)
      if (isCommonEntityGroup(record[i].code)) out.push_back(record[i]);
  // The anyEntity fallback has an empty second name, so its record carries the entity marker
  // alone.
  if (!layout->second.empty()) out.emplace_back(100, std::string(layout->second));
  bool handleSeen = false;
  for (size_t i = 1; i < record.size(); ++i) {
    const Tag& t = record[i];
    if (t.code == handleCode && !handleSeen) {
      handleSeen = true;
      continue;
    }
    if (t.code == 330 || (entity && isCommonEntityGroup(t.code))) continue;
    out.push_back(t);
  }
  return out;
}

}  // namespace dxf
