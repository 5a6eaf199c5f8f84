#pragma once
// The properties every entity has, passed from one entity to another.
#include "dbentity.h"

namespace AcDbEntHost {
// Host internal: gives `to` the common properties of `from` (colour, layer, linetype,
// linetype scale, lineweight, visibility), as the host does for exploded pieces, sequence
// ends and copies. Values `to` refuses are left as they were.
void copyCommonProperties(const AcDbEntity& from, AcDbEntity& to);
}  // namespace AcDbEntHost
