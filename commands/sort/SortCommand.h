#pragma once
// The priority by which VEMTRAX_SORT orders an entity.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dbid.h"

class Description;
class EntityIdentity;
class ObjectDefinition;

// The description's objects that can be carried (those with tables) with their priorities,
// highest priority first.
struct PriorityCandidates {
  std::vector<const ObjectDefinition*> objects;
  std::vector<std::int32_t> priorities;
};
PriorityCandidates priorityCandidates(const Description& description);

// The highest priority among the objects of the description the entity carries, drawable or
// not; the lowest 32-bit value when it carries none. The candidates the entity's records name
// are asked in order and the first one the entity carries gives the result. The identity is
// one for every entity of the run, and so are the candidates.
std::int32_t entityPriority(EntityIdentity& identity, const PriorityCandidates& candidates,
                            AcDbObjectId entity);
