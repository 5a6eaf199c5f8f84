#include "engine/importing/ImportDependencies.h"

#include <cstdint>
#include <map>
#include <string>

#include "dbmain.h"
#include "engine/importing/ImportBlock.h"
#include "engine/importing/ImportResources.h"
#include "model/Description.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"
#include "model/reader/DependencyFiles.h"

namespace {

struct Need {
  ItemKind kind;
  const TextProperty& property;
  const std::map<std::wstring, std::int32_t>& files;
};

// A block that a blockreferencefile line supplies is made from its drawing at once; false
// when there is no such line or the block is still missing afterwards.
bool makeReferencedBlock(const Description& description, const std::wstring& name,
                         ReaderDrawing& host) {
  auto entry = description.blockReferenceFiles.find(name);
  if (entry == description.blockReferenceFiles.end()) return false;
  importBlockFromFile(entry->second.first, entry->second.second,
                      acdbHostApplicationServices()->workingDatabase());
  return host.hasItem(ItemKind::Block, name);
}

}  // namespace

bool loadObjectDependencies(const ObjectDefinition& object, const Description& description) {
  const Need needs[] = {
      {ItemKind::Block, object.properties->insertion->blockname, description.blockFiles},
      {ItemKind::DimensionStyle, object.properties->dimension->dimensionstyle,
       description.dimensionStyleFiles},
      {ItemKind::Layer, object.properties->layer, description.layerFiles},
      {ItemKind::Linetype, object.properties->linetype, description.linetypeFiles},
      {ItemKind::MLeaderStyle, object.properties->mleader->mleaderstyle,
       description.mleaderStyleFiles},
      {ItemKind::MLineStyle, object.properties->mline->mlinestyle, description.mlineStyleFiles},
      {ItemKind::Pattern, object.properties->hatch->pattern, description.patternFiles},
      {ItemKind::TextStyle, object.properties->textual->textstyle, description.textStyleFiles},
  };
  // The host's own lookups: a pattern counts as present when it is predefined or custom.
  ReaderDrawing host;
  ItemLists lists;
  std::map<std::wstring, std::uint32_t> files;  // path to kind bits, in path order
  for (const Need& need : needs) {
    if (!need.property.isSet()) continue;
    const std::wstring& name = need.property.value;
    if (host.hasItem(need.kind, name)) continue;
    const int kind = static_cast<int>(need.kind);
    auto supplier = need.files.find(name);
    if (supplier != need.files.end()) {
      const std::int32_t index = supplier->second;
      if (index < 0 || static_cast<std::size_t>(index) >= description.dependencyFiles.size())
        return false;
      files[description.dependencyFiles[index]] |= kItemKindBits[kind];
      lists[kind].push_back(name);
      continue;
    }
    if (need.kind == ItemKind::Block && makeReferencedBlock(description, name, host)) continue;
    return false;
  }
  for (const auto& [path, kinds] : files) {
    ItemLists asked = lists;
    if (!importResources(path, kinds, asked)) return false;
    // Later files are asked only for what is still missing.
    for (int kind = 0; kind < kItemKindCount; ++kind) removeNames(lists[kind], asked[kind]);
  }
  return true;
}
