#pragma once
// Small helpers shared by the entity classes: DXF output and the checks of their setters.
#include <string>

#include "acadstrc.h"
#include "dbfiler.h"
#include "dbobject.h"
#include "gevec3d.h"

namespace ent_detail {

inline AcDb::DxfCode dxfCode(int code) { return static_cast<AcDb::DxfCode>(code); }

inline Acad::ErrorStatus writeMarker(AcDbDxfFiler* filer, const ACHAR* marker) {
  return filer->writeString(AcDb::kDxfSubclass, marker);
}

// The extrusion direction, written only when it is not the Z axis (the format's default).
void writeNormal(AcDbDxfFiler* filer, const AcGeVector3d& normal, int code = 210);

// The name of a symbol-table record (block, text style, dimension style...), as the format
// spells references to them; nothing when the record cannot be read.
void writeRecordName(AcDbDxfFiler* filer, int code, const AcDbObjectId& recordId);

// A unit normal for a non-zero vector; false for a zero (or non-finite) one.
bool unitNormal(const AcGeVector3d& v, AcGeVector3d& out);

// Sets a field after the write check, leaving it unchanged when the object cannot be written.
template <class T, class U>
Acad::ErrorStatus setChecked(AcDbObject* obj, T& field, const U& value) {
  const Acad::ErrorStatus es = obj->assertWriteEnabled();
  if (es == Acad::eOk) field = value;
  return es;
}

// Sets a direction (normal, extrusion) to the unit vector of v; a zero vector is refused.
Acad::ErrorStatus setUnitVector(AcDbObject* obj, AcGeVector3d& field, const AcGeVector3d& v);

// An angle brought into [0, 2π); a non-finite one gives 0.
double normalizedAngle(double angle);
// Sets an angle normalised into [0, 2π); a non-finite one is refused.
Acad::ErrorStatus setNormalizedAngle(AcDbObject* obj, double& field, double angle);

// A copy the caller frees with acutDelString, as the host hands out texts.
ACHAR* hostCopy(const std::wstring& text);

}  // namespace ent_detail
