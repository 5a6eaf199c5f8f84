#pragma once
// What the built-in commands share: making entities in the current space.
#include "eddocument.h"

#include "dbid.h"

class AcDbEntity;
class AcGePoint3d;

namespace host::ed {

// Appends a new entity to the current space of the current document's drawing (it gets
// the drawing's current properties) and closes it; objectAppended fires before this
// returns. Deletes the entity and returns false when it cannot be appended.
bool appendToCurrentSpace(AcDbEntity* entity, AcDbObjectId* id = nullptr);
// A point typed in the current document's UCS, in world coordinates.
AcGePoint3d worldPoint(const double ucs[3]);

}  // namespace host::ed
