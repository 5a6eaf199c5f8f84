#include "ent_dxf.h"

#include <cmath>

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
  if (!std::isfinite(len) || v.isZeroLength()) return false;
  out = v / len;
  return true;
}

}  // namespace ent_detail
