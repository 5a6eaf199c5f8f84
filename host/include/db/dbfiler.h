#pragma once
// The filer through which objects write their DXF groups (dxfOutFields). Module code
// derives its own filers from it, so the set of virtual functions is part of the contract:
// the pure ones below, and any further virtual only with a default body.
#include "acadstrc.h"
#include "acdb.h"
#include "adsdef.h"

// The chunk type of resbuf's binary member.
using ads_binary = ads_u_val::ads_binary;

class AcDbDatabase;
class AcDbHandle;
class AcDbObjectId;
class AcString;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGeScale3d;

class AcDbDxfFiler {
 public:
  // Precision argument meaning "the filer's default".
  static constexpr int kDfltPrec = -1;

  AcDbDxfFiler() = default;
  virtual ~AcDbDxfFiler() = default;
  AcDbDxfFiler(const AcDbDxfFiler&) = delete;
  AcDbDxfFiler& operator=(const AcDbDxfFiler&) = delete;

  virtual Acad::ErrorStatus rewindFiler() = 0;
  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual void resetFilerStatus() = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual AcDbDatabase* database() const = 0;

  virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
  virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* text) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& text) = 0;
  virtual Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle) = 0;
  virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode /*code*/, Adesk::Int64 /*value*/) { return Acad::eOk; }
  virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) = 0;
  virtual Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) = 0;
  virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
  virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = kDfltPrec) = 0;
  virtual bool includesDefaultValues() const = 0;
};
