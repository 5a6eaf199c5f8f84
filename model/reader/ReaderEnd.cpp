// The end of a description's reading: what is still open is closed, the dependency files
// that the objects need are imported, missing names are reported, the description's system
// variables are set and the drawing gets the Object Data tables of the objects.
#include <algorithm>
#include <array>
#include <iterator>

#include "acedads.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"
#include "model/reader/DependencyFiles.h"
#include "model/reader/DescriptionReader.h"
#include "model/reader/ReaderMessages.h"

namespace msg = reader_messages;

namespace {

template <class Property>
bool contributes(const Property& property) {
  return property.state != PropertyState::Unset && property.value != UnsetText;
}

void addName(std::vector<std::wstring>& list, const std::wstring& name) {
  if (!listContains(list, name)) list.push_back(name);
}

// The value and, for layers and linetypes, the allowed values too.
void addWithAllowed(std::vector<std::wstring>& list, const TextProperty& property) {
  if (!contributes(property)) return;
  addName(list, property.value);
  for (const std::wstring& value : property.allowed)
    if (value != UnsetText) addName(list, value);
}

void addValue(std::vector<std::wstring>& list, const TextProperty& property) {
  if (contributes(property)) addName(list, property.value);
}

int index(ItemKind kind) { return static_cast<int>(kind); }

// Where the key is or would go. The objects are walked in the order of their names, and
// tables are mostly named after them: a key after the last one goes at the end unsearched.
template <class Map>
typename Map::iterator placeOfKey(Map& map, const typename Map::key_type& key) {
  if (map.empty() || std::prev(map.end())->first < key) return map.end();
  return map.lower_bound(key);
}

}  // namespace

bool DescriptionReader::finish() {
  if (errorFlag_) return false;
  if (classDepth_ > 0) {
    acutPrintf(msg::OpenClassAtEnd);
    return false;
  }
  if (hasPendingObject() && !commitPendingObject(true)) return false;

  ItemLists lists;
  std::map<std::wstring, std::pair<std::wstring, std::wstring>> usedBlockFiles;
  // Gathered on this walk over the objects so that setting the tables up needs no other.
  // Setting a list up twice changes nothing, so a list held by the object before is left out.
  std::vector<const ODTableDefinition*> tables;
  const CompactList<ODTableDefinition>* previousTables = nullptr;
  for (const auto& [key, entry] : description_.objects) {
    const ObjectDefinition& definition = entry.definition;
    if (previousTables == nullptr || !definition.tables.sharesWith(*previousTables))
      for (const ODTableDefinition& table : definition.tables) tables.push_back(&table);
    previousTables = &definition.tables;
    const TextProperty& block = definition.properties->insertion->blockname;
    if (contributes(block)) {
      const auto file = description_.blockReferenceFiles.find(block.value);
      if (file == description_.blockReferenceFiles.end()) {
        addName(lists[index(ItemKind::Block)], block.value);
      } else {
        usedBlockFiles.insert(*file);
      }
    }
    addValue(lists[index(ItemKind::DimensionStyle)],
             definition.properties->dimension->dimensionstyle);
    addWithAllowed(lists[index(ItemKind::Layer)], definition.properties->layer);
    addWithAllowed(lists[index(ItemKind::Linetype)], definition.properties->linetype);
    addValue(lists[index(ItemKind::MLeaderStyle)], definition.properties->mleader->mleaderstyle);
    addValue(lists[index(ItemKind::MLineStyle)], definition.properties->mline->mlinestyle);
    addValue(lists[index(ItemKind::Pattern)], definition.properties->hatch->pattern);
    addValue(lists[index(ItemKind::TextStyle)], definition.properties->textual->textstyle);
  }
  description_.blockReferenceFiles = std::move(usedBlockFiles);

  if (!importDependencies(lists)) return false;
  warnMissingItems(lists);
  for (const SysVarValue& variable : description_.variables) drawing_.writeVariable(variable);
  return setUpTables(tables);
}

bool DescriptionReader::importDependencies(ItemLists& lists) {
  // Kinds that no object uses are not asked for; layouts are always taken.
  std::uint32_t neededKinds = DependencyLayout;
  for (int kind = 0; kind < kItemKindCount; ++kind)
    if (!lists[kind].empty()) neededKinds |= kItemKindBits[kind];

  std::array<std::map<std::wstring, std::int32_t>*, kItemKindCount> maps = {
      &description_.blockFiles,      &description_.dimensionStyleFiles,
      &description_.layerFiles,      nullptr,
      &description_.linetypeFiles,   &description_.mleaderStyleFiles,
      &description_.mlineStyleFiles, &description_.patternFiles,
      &description_.textStyleFiles,
  };
  for (const auto& [path, registered] : dependencyKinds_) {
    // A kind whose names earlier files have all supplied is not asked for again: an empty
    // list would bring in every item of that kind. A file with nothing to supply is not read.
    std::uint32_t kinds = registered & neededKinds;
    for (int kind = 0; kind < kItemKindCount; ++kind)
      if (kItemKindBits[kind] != DependencyLayout && lists[kind].empty())
        kinds &= ~kItemKindBits[kind];
    if (kinds == 0) continue;

    ItemLists found = lists;
    found[index(ItemKind::Layout)].clear();
    if (!drawing_.importResources(path, kinds, found)) {
      acutPrintf(msg::UnableToLoad, path.c_str());
      return false;
    }
    const auto fileIndex = static_cast<std::int32_t>(description_.dependencyFiles.size());
    for (int kind = 0; kind < kItemKindCount; ++kind) {
      if (maps[kind] == nullptr) continue;
      for (const std::wstring& name : found[kind]) maps[kind]->try_emplace(name, fileIndex);
      removeNames(lists[kind], found[kind]);
    }
    description_.dependencyFiles.push_back(path);
  }
  return true;
}

void DescriptionReader::warnMissingItems(const ItemLists& lists) {
  struct Warning {
    ItemKind kind;
    const wchar_t* message;
  };
  static constexpr std::array<Warning, 8> kWarnings = {{
      {ItemKind::Block, msg::BlockNotFound},
      {ItemKind::DimensionStyle, msg::DimensionNotFound},
      {ItemKind::Layer, msg::LayerNotFound},
      {ItemKind::Linetype, msg::LinetypeNotFound},
      {ItemKind::MLeaderStyle, msg::MLeaderNotFound},
      {ItemKind::MLineStyle, msg::MLineNotFound},
      {ItemKind::Pattern, msg::PatternNotFound},
      {ItemKind::TextStyle, msg::TextStyleNotFound},
  }};
  for (const Warning& warning : kWarnings)
    for (const std::wstring& name : lists[index(warning.kind)])
      if (!drawing_.hasItem(warning.kind, name)) acutPrintf(warning.message, name.c_str());
}

bool DescriptionReader::setUpTables(const std::vector<const ODTableDefinition*>& tables) {
  for (const ODTableDefinition* table : tables) {
    // A table the drawing cannot define would make every record of it fail later, with
    // nothing to tell why.
    std::wstring tableKey = toLowerCopy(table->name);
    auto keys = placeOfKey(description_.tableKeys, tableKey);
    // The first table of a name gives the columns the description keeps for it.
    const bool first = keys == description_.tableKeys.end() || keys->first != tableKey;
    ODTableKeys added;
    if (!drawing_.ensureStoredTable(*table, first ? &added.columns : nullptr))
      return fail(msg::TableMismatch, table->name);
    if (first)
      keys = description_.tableKeys.emplace_hint(keys, std::move(tableKey), std::move(added));
    // The key field's name, lowered only when the table's list lacks it.
    const ODFieldDefinition* key = findKeyField(*table);
    static const std::wstring kNoKey;
    const std::wstring& keyName = key != nullptr ? key->name.str() : kNoKey;
    CompactList<std::wstring>& keyFields = keys->second.keyFields;
    if (std::none_of(keyFields.begin(), keyFields.end(),
                     [&](const std::wstring& known) { return equalsLowered(known, keyName); })) {
      // The list and the name gathered in room used again: a list met before is shared
      // without one made first.
      std::vector<std::wstring>& names = keyFieldNames_;
      names.resize(keyFields.size() + 1);
      std::copy(keyFields.begin(), keyFields.end(), names.begin());
      names.back() = keyName;
      toLowerInPlace(names.back());
      keyFields = keyFieldLists_.held(names);
    }
  }
  return true;
}
