/*
 * Defines a text-style record holding size, width scale, slant and font file names, and its table
 * and iterator, which bind it to the generic symbol-table code. Because the table is
 * AcDbSymbolTableOf with this record class, add refuses any other record class with
 * eWrongObjectType, and typed getAt and getRecord open records as AcDbTextStyleTableRecord.
 */
#pragma once
// Text styles: font files and size.
#include <string>

#include "dbsymtable.h"

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

 public:
  AcDbTextStyleTableRecord() = default;
  // Copies every field, the name included, through the private defaulted copy constructor.
  AcRxObject* clone() const override { return new AcDbTextStyleTableRecord(*this); }

  // 0 means "ask for a height" as on the host.
  double textSize() const { return textSize_; }
  Acad::ErrorStatus setTextSize(double size);  // negative sizes are refused
  double xScale() const { return xScale_; }
  Acad::ErrorStatus setXScale(double scale);  // must be positive
  double obliquingAngle() const { return obliquingAngle_; }
  Acad::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const { return priorSize_; }
  Acad::ErrorStatus setPriorSize(double size);
  Acad::ErrorStatus fileName(const ACHAR*& name) const;
  Acad::ErrorStatus setFileName(const ACHAR* name);
  Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const;
  Acad::ErrorStatus setBigFontFileName(const ACHAR* name);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcDbTextStyleTableRecord(const AcDbTextStyleTableRecord&) = default;

  double textSize_ = 0.0;
  double xScale_ = 1.0;
  double obliquingAngle_ = 0.0;
  double priorSize_ = 0.2;
  std::wstring fileName_;
  std::wstring bigFontFileName_;
};

// Takes the base constructors (table id, start position, skip-erased flag).
class AcDbTextStyleTableIterator : public AcDbSymbolTableIteratorOf<AcDbTextStyleTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

// newIterator makes an AcDbTextStyleTableIterator that the caller deletes.
class AcDbTextStyleTable : public AcDbSymbolTableOf<AcDbTextStyleTableRecord, AcDbTextStyleTableIterator> {
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);

 public:
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
