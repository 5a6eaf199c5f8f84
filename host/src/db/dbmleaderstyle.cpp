/*
 * A multileader style holds a name and a description. Only the description goes to DXF, after the
 * base object's fields.
 */
#include "dbmleaderstyle.h"

#include "adsdef.h"
#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbMLeaderStyle, AcDbObject)

Acad::ErrorStatus AcDbMLeaderStyle::getName(ACHAR*& name) const {
  // Cleared first so the caller holds null if the copy fails. The copy made by acutNewString
  // belongs to the caller, and any result other than RTNORM is reported as out of memory.
  name = nullptr;
  return acutNewString(name_.c_str(), name) == RTNORM ? Acad::eOk : Acad::eOutOfMemory;
}

Acad::ErrorStatus AcDbMLeaderStyle::setName(const ACHAR* name) {
  // A null or empty name is refused before the write check, so nothing is marked modified.
  if (!name || !*name) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  name_ = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMLeaderStyle::setDescription(const ACHAR* text) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  description_ = text ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMLeaderStyle::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbMLeaderStyle");
  filer->writeString(static_cast<AcDb::DxfCode>(3), description_.c_str());
  return filer->filerStatus();
}
