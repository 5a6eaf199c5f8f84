/*
 * Opens database objects by id. It checks the id, residency, erasure and class, then records a
 * read or write open through setOpens. A write open also needs the host's lock and, for an entity,
 * a layer that is not locked.
 */
#include "dbopen.h"

#include "dbentity.h"
#include "dbhost.h"
#include "dbimpl.h"
#include "dblayertable.h"

bool dbimpl::onLockedLayer(const AcDbObject* obj) {
  const AcDbEntity* ent = AcDbEntity::cast(obj);
  // Only entities sit on layers. A layer id that does not resolve counts as unlocked.
  if (!ent) return false;
  const auto* layer = dbimpl::objectAs<AcDbLayerTableRecord>(ent->layerId());
  return layer && layer->isLocked();
}

Acad::ErrorStatus acdbOpenObjectOfClass(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                        const AcRxClass* cls) {
  // Cleared first, so on any error the caller holds null.
  obj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbObject* target = dbimpl::objectOf(id);
  if (!target) return Acad::eNotInDatabase;
  if (target->isErased() && !openErased) return Acad::eWasErased;
  if (cls && !target->isKindOf(cls)) return Acad::eNotThatKindOfClass;

  const int readers = AcDbObjectAccess::readers(target);
  // An existing writer blocks every new open, while readers block only writes. For example, with 2
  // readers a kForRead open makes 3, and a kForWrite open gives eWasOpenForRead.
  if (AcDbObjectAccess::writer(target)) return Acad::eWasOpenForWrite;
  if (mode == AcDb::kForWrite) {
    if (readers > 0) return Acad::eWasOpenForRead;
    if (!AcDbHost::mayWrite(id.database())) return Acad::eLockViolation;
    if (dbimpl::onLockedLayer(target)) return Acad::eOnLockedLayer;
    AcDbHost::willWrite(target);
    AcDbObjectAccess::setOpens(target, 0, true);
  } else {
    AcDbObjectAccess::setOpens(target, readers + 1, false);  // kForNotify is treated as a read
  }
  obj = target;
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObjectOfClass(obj, id, mode, openErased, nullptr);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(ent, id, mode, openErased);
}
