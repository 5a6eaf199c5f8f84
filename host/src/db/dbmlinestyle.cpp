/*
 * A multiline style holds a name and a description, and writes both to DXF after the base object's
 * fields. Setters treat a null description as empty but refuse a null or empty name.
 */
#include "dbmlinestyle.h"

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbMlineStyle, AcDbObject)

Acad::ErrorStatus AcDbMlineStyle::setName(const ACHAR* name) {
  // The name is checked before write access is asked for, so a refused name records no change.
  if (!name || !*name) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  name_ = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMlineStyle::setDescription(const ACHAR* text) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  description_ = text ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMlineStyle::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbMlineStyle");
  filer->writeString(AcDb::kDxfSymbolTableName, name_.c_str());
  filer->writeString(AcDb::kDxfDescription, description_.c_str());
  return filer->filerStatus();
}
