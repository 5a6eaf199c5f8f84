#include "engine/identity/ConformityCandidates.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "adsdef.h"
#include "dbents.h"
#include "engine/identity/EntityType.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"

namespace {

// Adds the position to the list unless it ends it already (a list keeps each once).
void addOnce(std::vector<std::size_t>& positions, std::size_t position) {
  if (positions.empty() || positions.back() != position) positions.push_back(position);
}

// The texts a layer property admits, lower-cased, as the conformity test compares them (without
// regard to case); false when it admits any layer or a range of names.
bool admittedLayers(const TextProperty& layer, std::vector<std::wstring>& names) {
  if (!layer.isSet()) return false;
  if (layer.state == PropertyState::Range) return false;
  names.push_back(toLowerCopy(layer.value));
  if (layer.state != PropertyState::List) return true;
  for (const std::wstring& entry : layer.allowed) {
    if (TextProperty::isUnsetValue(entry)) return false;
    names.push_back(toLowerCopy(entry));
  }
  return true;
}

// An entity's layer name as the host hands it out.
std::wstring layerOf(const AcDbEntity& entity) {
  ACHAR* name = entity.layer();
  std::wstring text = name ? name : L"";
  acutDelString(name);
  return text;
}

}  // namespace

ConformityCandidates::ConformityCandidates(std::span<const ObjectDefinition* const> objects) {
  std::vector<std::wstring> layers;
  for (std::size_t position = 0; position < objects.size(); ++position) {
    const ObjectDefinition& object = *objects[position];
    // The type test refuses these before any property is looked at.
    if (!object.isValid() || equalsNoCase(object.types.front(), PlaceholderType)) continue;
    layers.clear();
    const bool fewLayers = admittedLayers(object.properties->layer, layers);
    for (const std::wstring& type : object.types) {
      OfType& ofType = byType_[toLowerCopy(type)];
      if (!fewLayers) {
        addOnce(ofType.anyLayer, position);
        continue;
      }
      for (const std::wstring& layer : layers) addOnce(ofType.byLayer[layer], position);
    }
  }
}

void ConformityCandidates::find(const std::wstring& type, const std::wstring& layer,
                                std::vector<std::size_t>& out) const {
  out.clear();
  const auto ofType = byType_.find(toLowerCopy(type));
  if (ofType == byType_.end()) return;
  const auto onLayer = ofType->second.byLayer.find(toLowerCopy(layer));
  const std::vector<std::size_t>& anyLayer = ofType->second.anyLayer;
  if (onLayer == ofType->second.byLayer.end()) {
    out = anyLayer;
    return;
  }
  std::merge(anyLayer.begin(), anyLayer.end(), onLayer->second.begin(), onLayer->second.end(),
             std::back_inserter(out));
}

const std::vector<std::size_t>& ConformityCandidates::of(const AcDbEntity& entity) {
  // A proxy's type is the class it stands for, which its own class does not tell.
  if (AcDbProxyEntity::cast(&entity) != nullptr) {
    find(getEntityTypeKeyword(&entity), layerOf(entity), candidates_);
    return candidates_;
  }
  const AcRxClass* type = entity.isA();
  const AcDbObjectId layer = entity.layerId();
  const std::uint64_t hash = reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull ^
                             static_cast<std::uint64_t>(layer.asOldId());
  const std::uint32_t known = foundAt_.find(
      hash, [&](std::uint32_t at) { return found_[at].type == type && found_[at].layer == layer; });
  if (known != vtx::FlatPositions::kNone) return found_[known].candidates;
  foundAt_.add(hash, static_cast<std::uint32_t>(found_.size()));
  Found& found = found_.emplace_back();
  found.type = type;
  found.layer = layer;
  find(getEntityTypeKeyword(&entity), layerOf(entity), found.candidates);
  return found.candidates;
}
