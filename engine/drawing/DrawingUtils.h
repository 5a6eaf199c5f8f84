#pragma once
// Operations on the drawing that the engine, the commands and the palettes share: replacing the
// pick-first set, counting a block's attribute definitions, closing a spline and appending an
// entity to a block.
#include <string>
#include <vector>

#include "dbid.h"

class AcDbEntity;
class AcDbSpline;

// Replaces the pick-first set with the entities, in list order; an empty list leaves
// nothing selected.
void setPickfirst(const std::vector<AcDbObjectId>& ids);
// The number of attribute definitions in the named block of the working database; 0 when
// there is no such block.
int countAttributeDefinitions(const std::wstring& blockName);
// Closes a spline open for write: through its fit points when it has fit data (left as it
// is when the closed curve cannot be fitted), else by setting the closed flag of its NURBS
// data. A closed spline is left as it is.
void closeSpline(AcDbSpline* spline);
// Appends a new entity to the named block of the working database and closes it; the
// function takes the entity over: it is deleted when it cannot be appended.
void appendEntityToBlock(AcDbEntity* entity, const std::wstring& blockName);
