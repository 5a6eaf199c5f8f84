/*
 * Declares the multiline style object, which holds a name and a description and hands both out as
 * C strings.
 */
#pragma once
// Multiline styles (kept in the ACAD_MLINESTYLE dictionary).
#include <string>

#include "dbobject.h"

class AcDbMlineStyle : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbMlineStyle);

 public:
  AcDbMlineStyle() = default;
  AcRxObject* clone() const override { return new AcDbMlineStyle(*this); }

  // Points into name_: empty text until setName is called, and valid only until the name changes.
  const ACHAR* name() const { return name_.c_str(); }
  Acad::ErrorStatus setName(const ACHAR* name);
  const ACHAR* description() const { return description_.c_str(); }
  Acad::ErrorStatus setDescription(const ACHAR* text);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcDbMlineStyle(const AcDbMlineStyle&) = default;

  std::wstring name_;
  std::wstring description_;
};
