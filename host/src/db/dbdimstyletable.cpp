/*
 * Provides the runtime class members of dimension style records and their table, and their DXF
 * output. Each writer runs its base class's output first and stops on its error. It then appends
 * its own subclass marker, and the record also writes its name.
 */
#include "dbdimstyletable.h"

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord)
ACRX_DEFINE_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable)

Acad::ErrorStatus AcDbDimStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbDimStyleTableRecord");
  filer->writeString(AcDb::kDxfSymbolTableName, name());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTable::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbDimStyleTable");
  return filer->filerStatus();
}
