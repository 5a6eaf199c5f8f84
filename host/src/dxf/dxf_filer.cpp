/*
 * TagFiler turns each typed write of the host's filer interface into one or more calls on sink_:
 * ids and handles as handle values, whole numbers and booleans as integers, strings as text,
 * binary chunks as hex text and reals as reals. Points, vectors and scales go out as three groups
 * at code, code + 10 and code + 20, or two for 2D. Each write returns eOk, and the precision
 * arguments are ignored.
 */
#include "dxf_filer.h"

#include <cmath>

#include "acstring.h"
#include "dbid.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gescl3d.h"
#include "gevec2d.h"
#include "gevec3d.h"

namespace dxf {

AcDb::FilerType TagFiler::filerType() const { return AcDb::kFileFiler; }

Acad::ErrorStatus TagFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) {
  // A null id writes handle 0 rather than asking the id for its handle.
  sink_.handle(code, id.isNull() ? 0 : id.handle().value());
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 v) {
  sink_.integer(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeString(AcDb::DxfCode code, const ACHAR* text) {
  // A null string is written as empty text.
  sink_.text(code, text ? text : L"");
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeString(AcDb::DxfCode code, const AcString& text) {
  return writeString(code, text.kACharPtr());
}
Acad::ErrorStatus TagFiler::writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) {
  // Each byte becomes two uppercase hex digits, high half first: bytes 0x1F, 0xA0 give "1FA0", and
  // a clen of zero or less gives empty text.
  static const char* hex = "0123456789ABCDEF";
  std::string v;
  for (int i = 0; i < chunk.clen; ++i) {
    const auto b = static_cast<unsigned char>(chunk.buf[i]);
    v += hex[b >> 4];
    v += hex[b & 15];
  }
  sink_.tag(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& h) {
  sink_.handle(code, h.value());
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 v) {
  sink_.integer(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 v) {
  sink_.integer(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 v) {
  sink_.integer(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 v) {
  sink_.integer(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 v) {
  sink_.integer(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeUInt8(AcDb::DxfCode code, Adesk::UInt8 v) {
  sink_.integer(code, v);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeBoolean(AcDb::DxfCode code, Adesk::Boolean v) {
  // True is written as 1 and false as 0.
  sink_.integer(code, v ? 1 : 0);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writeBool(AcDb::DxfCode code, bool v) { return writeBoolean(code, v); }
// Only codes 50 to 58 with a finite value below 1e6 in size are rounded, to 12 decimals:
// 90.00000000000001 becomes 90.
Acad::ErrorStatus TagFiler::writeDouble(AcDb::DxfCode code, double v, int) {
  // Angles are kept in radians and written in degrees; rounding off the last bits of the
  // conversion lets a value read back write the same text again.
  if (code >= 50 && code <= 58 && std::isfinite(v) && std::fabs(v) < 1e6) v = std::round(v * 1e12) / 1e12;
  sink_.real(code, v);
  return Acad::eOk;
}
// x goes under code and y under code + 10, so code 10 gives groups 10 and 20.
Acad::ErrorStatus TagFiler::xy(int code, double x, double y) {
  sink_.real(code, x);
  sink_.real(code + 10, y);
  return Acad::eOk;
}
// z is added under code + 20, so code 10 gives groups 10, 20 and 30.
Acad::ErrorStatus TagFiler::xyz(int code, double x, double y, double z) {
  xy(code, x, y);
  sink_.real(code + 20, z);
  return Acad::eOk;
}
Acad::ErrorStatus TagFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& p, int) { return xy(code, p.x, p.y); }
Acad::ErrorStatus TagFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& p, int) {
  return xyz(code, p.x, p.y, p.z);
}
Acad::ErrorStatus TagFiler::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& v, int) { return xy(code, v.x, v.y); }
Acad::ErrorStatus TagFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& v, int) {
  return xyz(code, v.x, v.y, v.z);
}
// Scale factors use the same three-group layout as points.
Acad::ErrorStatus TagFiler::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& s, int) {
  return xyz(code, s.sx, s.sy, s.sz);
}

}  // namespace dxf
