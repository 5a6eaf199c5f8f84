#pragma once
// Multileader styles (kept in the ACAD_MLEADERSTYLE dictionary).
#include <string>

#include "dbobject.h"

class AcDbMLeaderStyle : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbMLeaderStyle);

 public:
  AcDbMLeaderStyle() = default;
  AcRxObject* clone() const override { return new AcDbMLeaderStyle(*this); }

  // A copy the caller frees with acutDelString.
  Acad::ErrorStatus getName(ACHAR*& name) const;
  Acad::ErrorStatus setName(const ACHAR* name);
  const ACHAR* description() const { return description_.c_str(); }
  Acad::ErrorStatus setDescription(const ACHAR* text);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcDbMLeaderStyle(const AcDbMLeaderStyle&) = default;

  std::wstring name_;
  std::wstring description_;
};
