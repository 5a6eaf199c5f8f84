// Shared pieces of the built-in commands.
#include "edbuiltins.h"

#include "dbblockrecord.h"
#include "dbdatabase.h"
#include "dbentity.h"
#include "dbopen.h"
#include "editor.h"
#include "gepnt3d.h"

namespace host::ed {

bool appendToCurrentSpace(AcDbEntity* entity, AcDbObjectId* id) {
  EditorDocument* doc = currentDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  AcDbBlockTableRecord* space = nullptr;
  if (!db || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return false;
  }
  AcDbObjectId newId;
  Acad::ErrorStatus es = space->appendAcDbEntity(newId, entity);
  space->close();
  if (es != Acad::eOk) {
    delete entity;
    return false;
  }
  entity->close();
  if (id) *id = newId;
  return true;
}

AcGePoint3d worldPoint(const double ucs[3]) {
  double w[3] = {ucs[0], ucs[1], ucs[2]};
  if (EditorDocument* doc = currentDocument()) doc->ucsToWorld(ucs, w);
  return AcGePoint3d(w[0], w[1], w[2]);
}

}  // namespace host::ed
