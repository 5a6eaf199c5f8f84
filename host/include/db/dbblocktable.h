#pragma once
// The table of block definitions, layout blocks included.
#include "dbblockrecord.h"

class AcDbBlockTableIterator : public AcDbSymbolTableIteratorOf<AcDbBlockTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbBlockTable : public AcDbSymbolTableOf<AcDbBlockTableRecord, AcDbBlockTableIterator> {
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);

 public:
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
