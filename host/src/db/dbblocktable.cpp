#include "dbblocktable.h"

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable)

Acad::ErrorStatus AcDbBlockTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTable::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockTable");
  return filer->filerStatus();
}
