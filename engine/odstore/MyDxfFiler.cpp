/*
 * Captures string writes only. Group 100 values are appended to the marker list and group 0 values
 * overwrite the type name, each only when its pointer was given.
 */
#include "engine/odstore/MyDxfFiler.h"

#include "acstring.h"

namespace util {

Acad::ErrorStatus MyDxfFiler::writeString(AcDb::DxfCode code, const ACHAR* text) {
  const std::wstring value = text ? text : L"";
  if (code == 100) {
    if (subclassMarkers_) subclassMarkers_->push_back(value);
  } else if (code == 0) {
    if (typeName_) *typeName_ = value;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MyDxfFiler::writeString(AcDb::DxfCode code, const AcString& text) {
  return writeString(code, text.kACharPtr());
}

}  // namespace util
