#include "engine/identity/ConformityCandidates.h"

#include <cstdint>

#include "adsdef.h"
#include "dbents.h"
#include "engine/identity/EntityType.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"

namespace {

// Adds the position to the list unless it ends it already (a list keeps each once).
void addOnce(std::vector<std::uint32_t>& positions, std::uint32_t position) {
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
  for (std::uint32_t position = 0; position < objects.size(); ++position) {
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
                                std::vector<Candidate>& out) const {
  const auto ofType = byType_.find(toLowerCopy(type));
  if (ofType == byType_.end()) return;
  static const std::vector<std::uint32_t> kNone;
  const std::vector<std::uint32_t>& anyLayer = ofType->second.anyLayer;
  const auto onLayer = ofType->second.byLayer.find(toLowerCopy(layer));
  const std::vector<std::uint32_t>& admitted =
      onLayer == ofType->second.byLayer.end() ? kNone : onLayer->second;
  // An object is in one list or the other: both in order, merged.
  auto any = anyLayer.begin();
  auto on = admitted.begin();
  while (any != anyLayer.end() || on != admitted.end()) {
    if (on == admitted.end() || (any != anyLayer.end() && *any < *on))
      out.push_back({*any++, false});
    else
      out.push_back({*on++, true});
  }
}

std::span<const ConformityCandidates::Candidate> ConformityCandidates::of(
    const AcDbEntity& entity) {
  // A proxy's type is the class it stands for, which its own class does not tell.
  if (AcDbProxyEntity::cast(&entity) != nullptr) {
    proxyCandidates_.clear();
    find(getEntityTypeKeyword(&entity), layerOf(entity), proxyCandidates_);
    return proxyCandidates_;
  }
  const AcRxClass* type = entity.isA();
  const AcDbObjectId layer = entity.layerId();
  const std::uint64_t hash = reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull ^
                             static_cast<std::uint64_t>(layer.asOldId());
  std::uint32_t known = foundAt_.find(
      hash, [&](std::uint32_t at) { return found_[at].type == type && found_[at].layer == layer; });
  if (known == vtx::FlatPositions::kNone) {
    known = static_cast<std::uint32_t>(found_.size());
    foundAt_.add(hash, known);
    Found& found = found_.emplace_back();
    found.type = type;
    found.layer = layer;
    found.first = static_cast<std::uint32_t>(foundCandidates_.size());
    find(getEntityTypeKeyword(&entity), layerOf(entity), foundCandidates_);
    found.count = static_cast<std::uint32_t>(foundCandidates_.size()) - found.first;
  }
  const Found& found = found_[known];
  return {foundCandidates_.data() + found.first, found.count};
}
