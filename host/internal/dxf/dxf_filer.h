/*
 * Adapts the platform's DXF filer interface to a TagSink: each typed write call gives a group code
 * and a value, and the filer passes them on to the sink it was built with. It keeps no error or
 * position state of its own, so one filer can be used for one write after another with nothing to
 * reset between them. Objects are told that groups holding default values need not be written.
 */
#pragma once
// The host's DXF filer over a TagSink: objects write their groups (dxfOutFields) through
// it, and the drawing writer sends them on to the file.
#include "dbfiler.h"
#include "dxf_writer.h"

namespace dxf {

class TagFiler : public AcDbDxfFiler {
 public:
  // Neither the sink nor the database is owned, so both must outlive the filer; the sink is held
  // by reference and cannot be replaced.
  TagFiler(TagSink& sink, AcDbDatabase* db) : sink_(sink), db_(db) {}

  // No state to rewind, so every object may start writing at once.
  Acad::ErrorStatus rewindFiler() override { return Acad::eOk; }
  // Status is always eOk and reset does nothing, so a failed write is seen only in the status that
  // write call returns.
  Acad::ErrorStatus filerStatus() const override { return Acad::eOk; }
  void resetFilerStatus() override {}
  AcDb::FilerType filerType() const override;
  // The database given at construction, which may be nullptr.
  AcDbDatabase* database() const override { return db_; }

  Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
  Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* text) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& text) override;
  Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) override;
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle) override;
  Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
  Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
  Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override;
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override;
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) override;
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) override;
  Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
  Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = kDfltPrec) override;
  // False: objects writing through this filer may leave out groups whose values are the defaults.
  bool includesDefaultValues() const override { return false; }

 private:
  Acad::ErrorStatus xy(int code, double x, double y);
  Acad::ErrorStatus xyz(int code, double x, double y, double z);

  TagSink& sink_;
  AcDbDatabase* db_;
};

}  // namespace dxf
