#pragma once
// The base of the records of the symbol tables: a name kept with the case it was given.
#include <string>

#include "acstring.h"
#include "dbobject.h"

class AcDbSymbolTableRecord : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

 public:
  AcDbSymbolTableRecord() = default;

  // A copy the caller frees with acutDelString.
  Acad::ErrorStatus getName(ACHAR*& name) const;
  // Valid while the record is open and unchanged.
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  Acad::ErrorStatus getName(AcString& name) const;
  const ACHAR* name() const { return name_.c_str(); }
  // Needs write access; an invalid name gives eInvalidInput, the name of another record of
  // the same table eDuplicateRecordName.
  Acad::ErrorStatus setName(const ACHAR* name);
  bool isDependent() const { return false; }
  bool isResolved() const { return true; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Whether a text may name a record: not empty, at most 255 characters, none of
  // < > / \ " : ; ? * | , = ` -- except a leading '*' for block names (layout and
  // anonymous blocks).
  static bool isValidName(const ACHAR* name, bool blockName = false);
  bool acceptsName(const ACHAR* name) const;

 protected:
  AcDbSymbolTableRecord(const AcDbSymbolTableRecord&) = default;

 private:
  std::wstring name_;
};
