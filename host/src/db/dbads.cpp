/*
 * Object ids and two-slot ads names convert both ways, with the old-style id in slot 0 and slot 1
 * zero. acdbEntLast finds the newest unerased entity in the layout blocks of the current document.
 */
#include "dbads.h"

#include "dbblocktable.h"
#include "dbhost.h"
#include "dbimpl.h"

Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id) {
  // Both slots are zeroed first so every failure returns an empty name.
  name[0] = name[1] = 0;
  if (id.isNull()) return Acad::eNullObjectId;
  if (!id.isValid()) return Acad::eInvalidInput;
  name[0] = id.asOldId();
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id = AcDbObjectId::kNull;
  if (name[1] != 0) return Acad::eInvalidAdsName;
  AcDbObjectId found;
  found.setFromOldId(name[0]);
  // A name whose old id maps to no object is rejected and leaves id null.
  if (found.isNull()) return Acad::eInvalidAdsName;
  id = found;
  return Acad::eOk;
}

int acdbEntLast(ads_name result) {
  result[0] = result[1] = 0;
  AcDbDatabase* db = AcDbHost::currentDocumentDatabase();
  if (!db) return RTERROR;
  const auto* blocks = dbimpl::objectAs<AcDbBlockTable>(db->blockTableId());
  if (!blocks) return RTERROR;
  // Ids are made in creation order, so the greatest id of the layout blocks is the last.
  AcDbObjectId last;
  for (AcDbObjectId blockId : blocks->layoutRecordIds()) {
    const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockId);
    if (!block || block->isErased() || !block->isLayout()) continue;
    const AcDbObjectId id = block->lastUnerasedEntity();
    if (!id.isNull() && (last.isNull() || last < id)) last = id;
  }
  if (last.isNull()) return RTERROR;
  result[0] = last.asOldId();
  return RTNORM;
}
