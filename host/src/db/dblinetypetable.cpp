/*
 * Linetype records hold comments, a pattern length and at most 12 dash lengths, and write them to
 * DXF after the symbol table record's fields. The linetype table adds only its subclass marker
 * after its base. Setters validate before requesting write access, so a refused value leaves the
 * record and its database unmarked.
 */
#include "dblinetypetable.h"

#include <cmath>

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord)
ACRX_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable)

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& text) const {
  text = comments_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // A null text is stored as empty, so comments() never hands back a null pointer.
  comments_ = text ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length) {
  // The !(length >= 0) form also refuses NaN, since every comparison with NaN is false, and
  // isfinite refuses infinity. For example, -0.5, NaN and +infinity give eInvalidInput, while 0 is
  // accepted.
  if (!(length >= 0) || !std::isfinite(length)) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  patternLength_ = length;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count) {
  if (count < 0 || count > 12) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // Existing dashes up to the new count are kept and new ones start at 0.0. For example, going
  // from 2 to 4 keeps the first two and adds two zeros, and going to 0 clears them all.
  dashes_.resize(static_cast<size_t>(count), 0.0);
  return Acad::eOk;
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
  // Any index outside 0..numDashes()-1, negative ones included, reads as 0.0 instead of failing.
  return index >= 0 && index < numDashes() ? dashes_[static_cast<size_t>(index)] : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  if (index < 0 || index >= numDashes()) return Acad::eInvalidIndex;
  // Unlike the pattern length, a dash length may be negative; only non-finite values are refused.
  if (!std::isfinite(length)) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  dashes_[static_cast<size_t>(index)] = length;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbLinetypeTableRecord");
  filer->writeString(AcDb::kDxfSymbolTableName, name());
  filer->writeString(AcDb::kDxfDescription, comments_.c_str());
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), 65);
  // The dash count comes before the pattern length and then one code-49 value per dash in stored
  // order, so a reader knows how many dash values follow.
  filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(numDashes()));
  filer->writeDouble(AcDb::kDxfReal, patternLength_);
  for (double dash : dashes_) filer->writeDouble(static_cast<AcDb::DxfCode>(49), dash);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTable::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbLinetypeTable");
  return filer->filerStatus();
}
