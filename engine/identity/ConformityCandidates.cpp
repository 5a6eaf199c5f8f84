#include "engine/identity/ConformityCandidates.h"

#include <algorithm>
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
    const bool fewLayers = admittedLayers(object.layer, layers);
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

const std::vector<std::size_t>& ConformityCandidates::of(const AcDbEntity& entity) {
  candidates_.clear();
  const auto type = byType_.find(toLowerCopy(getEntityTypeKeyword(&entity)));
  if (type == byType_.end()) return candidates_;
  const OfType& ofType = type->second;
  const auto layer = ofType.byLayer.find(toLowerCopy(layerOf(entity)));
  if (layer == ofType.byLayer.end()) {
    candidates_ = ofType.anyLayer;
    return candidates_;
  }
  std::merge(ofType.anyLayer.begin(), ofType.anyLayer.end(), layer->second.begin(),
             layer->second.end(), std::back_inserter(candidates_));
  return candidates_;
}
