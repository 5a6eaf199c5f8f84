#pragma once
// The priority by which VEMTRAX_SORT orders an entity.
#include <cstdint>

#include "dbid.h"

class Description;

// The highest priority among the objects of the description the entity carries, drawable or
// not; the lowest 32-bit value when it carries none.
std::int32_t entityPriority(const Description& description, const AcDbObjectId* odDictionaryId,
                            AcDbObjectId entity);
