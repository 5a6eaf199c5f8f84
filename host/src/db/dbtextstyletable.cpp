/*
 * Implements the stored fields of text style records and the DXF output of records and their
 * table. Every setter goes through one of two helpers, which check the value and then the record's
 * write access before assigning, so a refused call leaves the field unchanged. Both dxfOutFields
 * methods write the base class's fields first, return the base's error if it fails, then add their
 * own group codes and report the filer's status.
 */
#include "dbtextstyletable.h"

#include <cmath>

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord)
ACRX_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable)

namespace {
Acad::ErrorStatus setReal(AcDbObject* rec, double& field, double value, bool valid) {
  // The value test runs before assertWriteEnabled, so bad input returns eInvalidInput even on a
  // record not open for write; NaN and infinities are refused for every field.
  if (!valid || !std::isfinite(value)) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = rec->assertWriteEnabled(); es != Acad::eOk) return es;
  field = value;
  return Acad::eOk;
}
Acad::ErrorStatus setText(AcDbObject* rec, std::wstring& field, const ACHAR* value) {
  if (Acad::ErrorStatus es = rec->assertWriteEnabled(); es != Acad::eOk) return es;
  // A null name is stored as an empty string.
  field = value ? value : L"";
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  // A size of zero is accepted; negative sizes are refused.
  return setReal(this, textSize_, size, size >= 0);
}
// The width factor must be strictly positive.
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) { return setReal(this, xScale_, scale, scale > 0); }
Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  // Any finite angle is accepted, with no normalisation.
  return setReal(this, obliquingAngle_, angle, true);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size) {
  return setReal(this, priorSize_, size, size >= 0);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const {
  // The pointer refers to the record's own string and stays valid until the field is next set or
  // the record is destroyed.
  name = fileName_.c_str();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) { return setText(this, fileName_, name); }
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& name) const {
  name = bigFontFileName_.c_str();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
  return setText(this, bigFontFileName_, name);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbTextStyleTableRecord");
  filer->writeString(AcDb::kDxfSymbolTableName, name());
  filer->writeDouble(AcDb::kDxfTxtSize, textSize_);
  filer->writeDouble(AcDb::kDxfXScale, xScale_);
  filer->writeDouble(AcDb::kDxfAngle, obliquingAngle_);
  filer->writeDouble(static_cast<AcDb::DxfCode>(42), priorSize_);
  filer->writeString(AcDb::kDxfTextFontFile, fileName_.c_str());
  filer->writeString(AcDb::kDxfTextBigFontFile, bigFontFileName_.c_str());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbSymbolTable::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbTextStyleTable");
  return filer->filerStatus();
}
