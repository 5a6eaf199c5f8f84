/*
 * Declares the linetype record, with its table and iterator on the symbol table templates. The
 * record keeps a description text, a total pattern length and one length per dash.
 */
#pragma once
// Linetypes: a description and a dash pattern.
#include <string>
#include <vector>

#include "dbsymtable.h"

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);

 public:
  AcDbLinetypeTableRecord() = default;
  AcRxObject* clone() const override { return new AcDbLinetypeTableRecord(*this); }

  Acad::ErrorStatus comments(const ACHAR*& text) const;
  Acad::ErrorStatus setComments(const ACHAR* text);
  // asciiDescription and setAsciiDescription are other names for comments and setComments, so both
  // pairs read and write the same text.
  Acad::ErrorStatus asciiDescription(const ACHAR*& text) const { return comments(text); }
  Acad::ErrorStatus setAsciiDescription(const ACHAR* text) { return setComments(text); }
  double patternLength() const { return patternLength_; }
  Acad::ErrorStatus setPatternLength(double length);
  // The dash count is the size of dashes_, so the count setNumDashes sets decides which indices
  // dashLengthAt and setDashLengthAt reach.
  int numDashes() const { return static_cast<int>(dashes_.size()); }
  Acad::ErrorStatus setNumDashes(int count);
  // 0.0 for an index out of range.
  double dashLengthAt(int index) const;
  Acad::ErrorStatus setDashLengthAt(int index, double length);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcDbLinetypeTableRecord(const AcDbLinetypeTableRecord&) = default;

  std::wstring comments_;
  // Stored apart from dashes_: nothing here ties it to the sum of the dash lengths.
  double patternLength_ = 0.0;
  std::vector<double> dashes_;
};

class AcDbLinetypeTableIterator : public AcDbSymbolTableIteratorOf<AcDbLinetypeTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbLinetypeTable : public AcDbSymbolTableOf<AcDbLinetypeTableRecord, AcDbLinetypeTableIterator> {
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);

 public:
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
