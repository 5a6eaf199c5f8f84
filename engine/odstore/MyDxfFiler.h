/*
 * The filer records through two pointers owned by the caller. Both must outlive every dxfOut call
 * made with the filer, and either may be null to skip that record. Only the string writes look at
 * their arguments.
 */
#pragma once
// A DXF filer that records instead of writing: the text of a group-0 item and the subclass
// markers (group 100) an object writes, in the order written. Every other write succeeds
// and records nothing.
#include <string>
#include <vector>

#include "dbfiler.h"

namespace util {

class MyDxfFiler : public AcDbDxfFiler {
 public:
  MyDxfFiler(std::wstring* typeName, std::vector<std::wstring>* subclassMarkers)
      : typeName_(typeName), subclassMarkers_(subclassMarkers) {}
  ~MyDxfFiler() override = default;

  Acad::ErrorStatus rewindFiler() override { return static_cast<Acad::ErrorStatus>(1); }
  Acad::ErrorStatus filerStatus() const override { return Acad::eOk; }
  void resetFilerStatus() override {}
  // Objects that ask while writing are told this is an id filer with no database.
  AcDb::FilerType filerType() const override { return AcDb::kIdFiler; }
  AcDbDatabase* database() const override { return nullptr; }

  Acad::ErrorStatus writeObjectId(AcDb::DxfCode, const AcDbObjectId&) override { return Acad::eOk; }
  Acad::ErrorStatus writeInt8(AcDb::DxfCode, Adesk::Int8) override { return Acad::eOk; }
  // These two overloads are the only writes that record anything; the AcString form forwards to
  // the ACHAR form.
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* text) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& text) override;
  Acad::ErrorStatus writeBChunk(AcDb::DxfCode, const ads_binary&) override { return Acad::eOk; }
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode, const AcDbHandle&) override { return Acad::eOk; }
  Acad::ErrorStatus writeInt32(AcDb::DxfCode, Adesk::Int32) override { return Acad::eOk; }
  Acad::ErrorStatus writeInt16(AcDb::DxfCode, Adesk::Int16) override { return Acad::eOk; }
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode, Adesk::UInt32) override { return Acad::eOk; }
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode, Adesk::UInt16) override { return Acad::eOk; }
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode, Adesk::UInt8) override { return Acad::eOk; }
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode, Adesk::Boolean) override { return Acad::eOk; }
  Acad::ErrorStatus writeBool(AcDb::DxfCode, bool) override { return Acad::eOk; }
  Acad::ErrorStatus writeDouble(AcDb::DxfCode, double, int) override { return Acad::eOk; }
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode, const AcGePoint2d&, int) override {
    return Acad::eOk;
  }
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode, const AcGePoint3d&, int) override {
    return Acad::eOk;
  }
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode, const AcGeVector2d&, int) override {
    return Acad::eOk;
  }
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode, const AcGeVector3d&, int) override {
    return Acad::eOk;
  }
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode, const AcGeScale3d&, int) override {
    return Acad::eOk;
  }
  // Objects that check this are told default values need not be written.
  bool includesDefaultValues() const override { return false; }

 private:
  // Neither pointer is owned or freed by the filer.
  std::wstring* typeName_;
  std::vector<std::wstring>* subclassMarkers_;
};

}  // namespace util
