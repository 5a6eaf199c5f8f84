#pragma once
// The priority by which VEMTRAX_SORT orders an entity.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dbid.h"

class Description;

// (priority, name) of the description's objects that can be carried (those with tables),
// highest priority first.
using PriorityCandidates = std::vector<std::pair<std::int32_t, std::wstring>>;
PriorityCandidates priorityCandidates(const Description& description);

// The highest priority among the objects of the description the entity carries, drawable or
// not; the lowest 32-bit value when it carries none. The candidates are asked in order and
// the first one the entity carries gives the result, so an entity costs one identity test per
// candidate above its own priority.
std::int32_t entityPriority(const Description& description, const PriorityCandidates& candidates,
                            const AcDbObjectId* odDictionaryId, AcDbObjectId entity);
