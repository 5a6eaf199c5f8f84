#pragma once
// The object VEMTRAX_CLASSIFY_AUTO gives an entity by its graphic properties: the object of
// highest priority, among those taking part, whose properties the entity has; of equal
// priorities, the one the description keeps first.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/FlatIndex.h"
#include "dbid.h"
#include "engine/identity/ConformityCandidates.h"
#include "engine/identity/ObjectIdentity.h"

class Description;
struct GraphicProperties;
struct ObjectEntry;

// Whether the object takes part in automatic classification.
bool takesPart(const ObjectEntry& entry, bool undrawable);

class ConformingChoice {
 public:
  // Objects take part when drawable, or all of them with undrawable. The description must not
  // change while the choice lives.
  ConformingChoice(const Description& description, bool undrawable);

  // The chosen object's entry; null when the entity conforms to none or does not open.
  const ObjectEntry* of(AcDbObjectId entity);

 private:
  // The entries taking part, in the order they are asked.
  ConformingChoice(const Description& description, const std::vector<const ObjectEntry*>& entries);

  // An entry taking part, with its properties at hand: an entity's candidates are then read
  // without reading their entries.
  struct TakingPart {
    const ObjectEntry* entry;
    const GraphicProperties* properties;
  };

  const Description& description_;
  std::vector<TakingPart> entries_;  // highest priority first
  // Positions of the entries whose name finds another definition or a class, asked by name.
  std::vector<std::uint32_t> byName_;
  ConformityCandidates candidates_;
  std::vector<ConformityCandidates::Candidate> asked_;
};

// VEMTRAX_CLASSIFY_AUTO by properties over many entities: an entity that does not carry the
// object chosen for it yet gets its records.
class PropertyClassification {
 public:
  PropertyClassification(const Description& description, const AcDbObjectId* dictionary,
                         bool undrawable);
  // True when the entity got the chosen object's records; false when none is chosen, the
  // entity carries it already, or it could not be given.
  bool classify(AcDbObjectId& id);

 private:
  const Description& description_;
  const AcDbObjectId* dictionary_;
  ConformingChoice choice_;
  // Asked whether entities carry their objects while nothing is written; giving an object
  // may define its tables in the drawing, so a write ends it and the next entity starts anew.
  std::optional<EntityIdentity> identity_;
};

// The object VEMTRAX_CLASSIFY_AUTO gives entities by their records, one entity after another:
// the object of highest priority, among those taking part, that the entity's records identify;
// of equal priorities, the one whose record comes first. Properties may be applied between
// the entities, but no record may be written nor table defined while the choice lives.
class RecordedChoice {
 public:
  RecordedChoice(const Description& description, const AcDbObjectId* dictionary, bool undrawable);
  // The chosen object's entry; null when there is none.
  const ObjectEntry* of(AcDbObjectId entity);

 private:
  // What the choice asks of an object's entry (none when the description has no entry for
  // it), kept side by side rather than read from the entries, which lie apart in memory.
  struct Choosable {
    const ObjectEntry* entry = nullptr;
    std::int32_t priority = 0;
    bool takesPart = false;
  };
  // What the choice asks of the object, its entry looked up once.
  const Choosable& choosableOf(const ObjectDefinition& object);

  const Description& description_;
  bool undrawable_;
  EntityIdentity identity_;
  vtx::ByAddress<Choosable> choosable_;  // by the definition's address
};
