#include "commands/classify/AutoChoice.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "commands/select/RecordWalk.h"
#include "dbentity.h"
#include "dbopen.h"
#include "engine/applying/ApplyObject.h"
#include "engine/identity/Conformity.h"
#include "model/Description.h"

namespace {

// The entries taking part, highest priority first and, of equal priorities, in the
// description's order. The lowest priority is never chosen: the choice starts above it.
std::vector<const ObjectEntry*> entriesTakingPart(const Description& description, bool undrawable) {
  std::vector<const ObjectEntry*> entries;
  for (const auto& [key, entry] : description.objects)
    if (takesPart(entry, undrawable) && entry.priority > INT32_MIN) entries.push_back(&entry);
  std::stable_sort(entries.begin(), entries.end(), [](const ObjectEntry* a, const ObjectEntry* b) {
    return a->priority > b->priority;
  });
  return entries;
}

std::vector<const ObjectDefinition*> definitionsOf(const std::vector<const ObjectEntry*>& entries) {
  std::vector<const ObjectDefinition*> definitions;
  for (const ObjectEntry* entry : entries) definitions.push_back(&entry->definition);
  return definitions;
}

}  // namespace

bool takesPart(const ObjectEntry& entry, bool undrawable) { return entry.drawable || undrawable; }

ConformingChoice::ConformingChoice(const Description& description, bool undrawable)
    : description_(description),
      entries_(entriesTakingPart(description, undrawable)),
      candidates_(definitionsOf(entries_)) {
  for (std::size_t position = 0; position < entries_.size(); ++position) {
    const ObjectDefinition& definition = entries_[position]->definition;
    if (description.findObject(definition.name) != &definition) byName_.push_back(position);
  }
}

const ObjectEntry* ConformingChoice::of(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) return nullptr;
  const std::vector<std::size_t>& candidates = candidates_.of(*entity.object());
  asked_.clear();
  std::merge(candidates.begin(), candidates.end(), byName_.begin(), byName_.end(),
             std::back_inserter(asked_));
  asked_.erase(std::unique(asked_.begin(), asked_.end()), asked_.end());
  for (const std::size_t position : asked_) {
    const ObjectEntry& entry = *entries_[position];
    const bool byName = std::binary_search(byName_.begin(), byName_.end(), position);
    // The candidates are of the entity's type already.
    if (byName ? entityConformsToObject(description_, entity.object(), entry.definition.name)
               : entityPropertiesConform(entry.definition, entity.object()))
      return &entry;
  }
  return nullptr;
}

PropertyClassification::PropertyClassification(const Description& description,
                                               const AcDbObjectId* dictionary, bool undrawable)
    : description_(description), dictionary_(dictionary), choice_(description, undrawable) {}

bool PropertyClassification::classify(AcDbObjectId& id) {
  const ObjectEntry* best = choice_.of(id);
  if (best == nullptr) return false;
  if (!identity_) identity_.emplace(description_, dictionary_);
  identity_->setEntity(id);
  if (identity_->isOfObjectByName(best->definition, false, false)) return false;
  identity_.reset();
  return applyObjectByName(description_, best->definition.name, dictionary_, id, false, true,
                           false);
}

RecordedChoice::RecordedChoice(const Description& description, const AcDbObjectId* dictionary,
                               bool undrawable)
    : description_(description), undrawable_(undrawable), identity_(description, dictionary) {}

const ObjectEntry* RecordedChoice::entryOf(const ObjectDefinition& object) {
  const auto [at, made] = entries_.findOrAdd(&object);
  if (made) entries_[at] = objectEntryOf(description_, object);
  return entries_[at];
}

const ObjectEntry* RecordedChoice::of(AcDbObjectId entity) {
  const ObjectEntry* best = nullptr;
  std::int32_t bestPriority = -2147483647;
  identity_.setEntity(entity);
  anyIdentifiedObject(identity_, [&](const ObjectDefinition& object) {
    const ObjectEntry* entry = entryOf(object);
    if (entry != nullptr && takesPart(*entry, undrawable_) && entry->priority > bestPriority) {
      best = entry;
      bestPriority = entry->priority;
    }
    return false;
  });
  return best;
}
