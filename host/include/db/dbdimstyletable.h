/*
 * Declares the dimension style record, its table and its iterator on the generic symbol table
 * templates. The record adds no data of its own.
 */
#pragma once
// Dimension styles (only their names are used).
#include "dbsymtable.h"

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);

 public:
  AcDbDimStyleTableRecord() = default;
  AcRxObject* clone() const override { return new AcDbDimStyleTableRecord(*this); }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  // Private, so clone is the only way to copy a record; by AcDbObject's rule the copy is in no
  // database.
  AcDbDimStyleTableRecord(const AcDbDimStyleTableRecord&) = default;
};

class AcDbDimStyleTableIterator : public AcDbSymbolTableIteratorOf<AcDbDimStyleTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbDimStyleTable : public AcDbSymbolTableOf<AcDbDimStyleTableRecord, AcDbDimStyleTableIterator> {
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTable);

 public:
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
