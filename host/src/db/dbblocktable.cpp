/*
 * The block table writes its subclass marker after the base fields and keeps the ids of its layout
 * records, adding each record named as a layout once.
 */
#include "dbblocktable.h"

#include <algorithm>

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable)

Acad::ErrorStatus AcDbBlockTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTable::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockTable");
  return filer->filerStatus();
}

void AcDbBlockTable::recordNamed(AcDbObjectId id, const AcDbSymbolTableRecord& record) {
  const auto* block = AcDbBlockTableRecord::cast(&record);
  if (block && block->isLayout() && std::find(layouts_.begin(), layouts_.end(), id) == layouts_.end())
    layouts_.push_back(id);
}
