/*
 * Chooses the object that automatic classification gives an entity, in two ways. ConformingChoice
 * orders the entries taking part by priority, merges the entries asked by name into the entity's
 * conformity candidates, and returns the first entry that conforms. PropertyClassification wraps
 * it and writes the chosen object's records unless the entity already carries them. RecordedChoice
 * instead goes through the objects the entity's records identify, keeps the one of highest
 * priority, and caches each definition's entry, priority and participation by address.
 */
#include "commands/classify/AutoChoice.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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
  // stable_sort keeps the description's order among equal priorities: priorities 5, 9, 5 in that
  // order come out as 9, then the first 5, then the second.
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
    : ConformingChoice(description, entriesTakingPart(description, undrawable)) {}

ConformingChoice::ConformingChoice(const Description& description,
                                   const std::vector<const ObjectEntry*>& entries)
    : description_(description), candidates_(definitionsOf(entries)) {
  // entries_ and candidates_ are built from the same list in the same order, so a candidate's
  // position indexes entries_.
  for (const ObjectEntry* entry : entries) {
    const ObjectDefinition& definition = entry->definition;
    // When the name finds a different definition than this one, the entry is asked by name. Its
    // position is taken before the push, so byName_ ascends, which the binary_search in of relies
    // on.
    if (description.findObject(definition.name) != &definition)
      byName_.push_back(static_cast<std::uint32_t>(entries_.size()));
    entries_.push_back({entry, &*definition.properties});
  }
}

const ObjectEntry* ConformingChoice::of(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) return nullptr;
  // The merge below walks these candidates in ascending position.
  std::span<const ConformityCandidates::Candidate> candidates = candidates_.of(*entity.object());
  if (!byName_.empty()) {
    // Entries asked by name are asked whatever their type and layer, in their place.
    asked_.clear();
    auto candidate = candidates.begin();
    // A candidate at a by-name position is dropped and replaced by a fresh one. For example, with
    // candidates at 1 and 4 and byName_ {2, 4}, asked_ becomes 1, 2, 4, and 2 and 4 are asked by
    // name.
    for (const std::uint32_t position : byName_) {
      for (; candidate != candidates.end() && candidate->position < position; ++candidate)
        asked_.push_back(*candidate);
      if (candidate != candidates.end() && candidate->position == position) ++candidate;
      asked_.push_back({position, false});
    }
    asked_.insert(asked_.end(), candidate, candidates.end());
    // asked_ is cleared and refilled on each call, so this span is valid only until the next call.
    candidates = asked_;
  }
  // The first match wins, which is the highest-priority conforming entry. By-name entries need
  // full object conformity; the others need only their graphic properties.
  for (const ConformityCandidates::Candidate& candidate : candidates) {
    const TakingPart& taking = entries_[candidate.position];
    const bool byName = std::binary_search(byName_.begin(), byName_.end(), candidate.position);
    // The candidates are of the entity's type already.
    if (byName
            ? entityConformsToObject(description_, entity.object(), taking.entry->definition.name)
            : entityPropertiesConform(*taking.properties, entity.object(), candidate.layerAdmitted))
      return taking.entry;
  }
  return nullptr;
}

PropertyClassification::PropertyClassification(const Description& description,
                                               const AcDbObjectId* dictionary, bool undrawable)
    : description_(description), dictionary_(dictionary), choice_(description, undrawable) {}

bool PropertyClassification::classify(AcDbObjectId& id) {
  const ObjectEntry* best = choice_.of(id);
  if (best == nullptr) return false;
  // The identity is kept across entities while nothing is written. It is reset only before
  // applying the object, because applying may define tables; the next entity then rebuilds it.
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

const RecordedChoice::Choosable& RecordedChoice::choosableOf(const ObjectDefinition& object) {
  // findOrAdd reports whether the slot is new, and only then is the entry looked up, so each
  // definition costs one lookup. A definition without an entry keeps takesPart false and is never
  // chosen.
  const auto [at, made] = choosable_.findOrAdd(&object);
  Choosable& choosable = choosable_[at];
  if (made) {
    choosable.entry = objectEntryOf(description_, object);
    if (choosable.entry != nullptr) {
      choosable.priority = choosable.entry->priority;
      choosable.takesPart = takesPart(*choosable.entry, undrawable_);
    }
  }
  return choosable;
}

const ObjectEntry* RecordedChoice::of(AcDbObjectId entity) {
  const ObjectEntry* best = nullptr;
  // Starting at -2147483647, one above INT32_MIN, rejects objects of the lowest priority, as
  // ConformingChoice does. The strict comparison keeps the first of equal priorities in record
  // order.
  std::int32_t bestPriority = -2147483647;
  identity_.setEntity(entity);
  anyIdentifiedObject(identity_, [&](const ObjectDefinition& object) {
    const Choosable& choosable = choosableOf(object);
    if (choosable.takesPart && choosable.priority > bestPriority) {
      best = choosable.entry;
      bestPriority = choosable.priority;
    }
    return false;
  });
  return best;
}
