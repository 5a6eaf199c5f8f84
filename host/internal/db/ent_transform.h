#pragma once
// Moving, rotating and scaling entities, for the host's own commands (ROTATE and the like).
#include "dbentity.h"
#include "gemat3d.h"

namespace AcDbEntHost {
// Host internal: applies a transform to an entity open for write (sub-entities follow their
// owner). The transforms the host's commands make (moves, rotations, uniform scales, mirrors)
// keep every class exact. eNotApplicable for a class without geometry here, eInvalidInput for
// a singular transform; the entity is then unchanged.
Acad::ErrorStatus transformEntity(AcDbEntity* entity, const AcGeMatrix3d& xform);
}  // namespace AcDbEntHost
