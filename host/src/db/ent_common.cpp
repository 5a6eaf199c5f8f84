/*
 * Implements the shared entity helpers. The DXF writers leave out a default normal, and they leave
 * out a name whose record cannot be opened. The setter helpers validate or normalise the value
 * first and then pass it to setChecked, so a refused value never reaches the field.
 */
#include "ent_common.h"

#include <cmath>
#include <numbers>

#include "adsdef.h"

#include "dbopen.h"
#include "dbsymrecord.h"

namespace ent_detail {

void writeNormal(AcDbDxfFiler* filer, const AcGeVector3d& normal, int code) {
  if (!normal.isEqualTo(AcGeVector3d::kZAxis)) filer->writeVector3d(dxfCode(code), normal);
}

void writeRecordName(AcDbDxfFiler* filer, int code, const AcDbObjectId& recordId) {
  if (recordId.isNull()) return;
  AcDbObjectPointer<AcDbSymbolTableRecord> record(recordId, AcDb::kForRead);
  if (record.openStatus() == Acad::eOk) filer->writeString(dxfCode(code), record->name());
}

bool unitNormal(const AcGeVector3d& v, AcGeVector3d& out) {
  const double len = v.length();
  // The finite check catches a length that is infinite or NaN, which the division below would
  // otherwise spread into the result.
  if (!std::isfinite(len) || v.isZeroLength()) return false;
  out = v / len;
  return true;
}

Acad::ErrorStatus setUnitVector(AcDbObject* obj, AcGeVector3d& field, const AcGeVector3d& v) {
  AcGeVector3d unit;
  if (!unitNormal(v, unit)) return Acad::eInvalidInput;
  return setChecked(obj, field, unit);
}

double normalizedAngle(double angle) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  if (!std::isfinite(angle)) return 0.0;
  // fmod keeps the sign of its first argument: -π/2 stays -π/2 and is lifted to 3π/2 below, while
  // 7.0 becomes about 0.717.
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0) angle += kTwoPi;
  return angle >= kTwoPi ? 0.0 : angle;  // a tiny negative angle rounds up to a whole turn
}

Acad::ErrorStatus setNormalizedAngle(AcDbObject* obj, double& field, double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  return setChecked(obj, field, normalizedAngle(angle));
}

ACHAR* hostCopy(const std::wstring& text) {
  ACHAR* copy = nullptr;
  acutNewString(text.c_str(), copy);
  return copy;
}

}  // namespace ent_detail
