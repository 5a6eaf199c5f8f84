/*
 * Defines the layer record's setters and the DXF output of layer records and of the layer table.
 * Each setter validates its argument first, then asks assertWriteEnabled, and changes the field
 * only when both pass.
 */
#include "dblayertable.h"

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord)
ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable)

namespace {
// The write check comes before the assignment, so a refused write leaves the flag unchanged.
Acad::ErrorStatus setFlag(AcDbObject* rec, bool& flag, bool value) {
  if (Acad::ErrorStatus es = rec->assertWriteEnabled(); es != Acad::eOk) return es;
  flag = value;
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) { return setFlag(this, frozen_, frozen); }
Acad::ErrorStatus AcDbLayerTableRecord::setIsHidden(bool hidden) { return setFlag(this, hidden_, hidden); }
Acad::ErrorStatus AcDbLayerTableRecord::setIsLocked(bool locked) { return setFlag(this, locked_, locked); }
Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool off) { return setFlag(this, off_, off); }

Acad::ErrorStatus AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  // A layer has a colour of its own: by layer, by block and none are refused.
  if (color.isByLayer() || color.isByBlock() || color.isNone()) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  color_ = color;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  linetypeId_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
  // Only valid weights other than ByLayer and ByBlock are accepted, because a layer needs a weight
  // of its own.
  if (!AcDb::isValidLineWeight(weight) || weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock)
    return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  lineWeight_ = weight;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  // The base record's fields are written first, and any error from them stops the output.
  if (Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbLayerTableRecord");
  filer->writeString(AcDb::kDxfSymbolTableName, name());
  // Frozen sets bit 1 and locked sets bit 4; a frozen, locked layer writes 5. The hidden flag is
  // not written.
  Adesk::Int16 flags = static_cast<Adesk::Int16>((frozen_ ? 1 : 0) | (locked_ ? 4 : 0));
  filer->writeInt16(AcDb::kDxfInt16, flags);
  Adesk::Int16 color = static_cast<Adesk::Int16>(color_.colorIndex());
  // An off layer is written with its colour index negated; for example, index 7 becomes -7.
  filer->writeInt16(AcDb::kDxfColor, off_ ? static_cast<Adesk::Int16>(-color) : color);
  filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(lineWeight_));
  // Reports the filer's status, so a failure in any write above is returned here.
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTable::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbLayerTable");
  return filer->filerStatus();
}
