/*
 * Records what an entity writes during dxfOutFields while accepting every write. Every typed write
 * goes through `note`, which appends its group code to `codes` and returns eOk, so no write can
 * fail. writeString also captures subclass markers and group-0 text, and writeDouble keeps each
 * value with its code. It reports an ID filer with no database. Tests construct one, pass it to
 * dxfOutFields, then read the public vectors.
 */
#pragma once
// A filer that records what an object writes: the group-100 markers in order, the group-0
// text, and every group code it sees. Works with no database, as the module's own filer does.
#include <string>
#include <vector>

#include "dbmain.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gescl3d.h"

class RecordingFiler : public AcDbDxfFiler {
 public:
  // Group-100 texts in write order. A null text is stored as an empty string.
  std::vector<std::wstring> markers;
  // Overwritten by each group-0 write, so it holds the last one. It stays empty if none arrives.
  std::wstring typeName;
  // The group code of every write in order, including the marker and group-0 writes.
  std::vector<int> codes;
  // Each double with its group code, in write order.
  std::vector<std::pair<int, double>> doubles;

  Acad::ErrorStatus rewindFiler() override { return Acad::eOk; }
  Acad::ErrorStatus filerStatus() const override { return Acad::eOk; }
  void resetFilerStatus() override {}
  AcDb::FilerType filerType() const override { return AcDb::kIdFiler; }
  AcDbDatabase* database() const override { return nullptr; }

  Acad::ErrorStatus writeObjectId(AcDb::DxfCode c, const AcDbObjectId&) override { return note(c); }
  Acad::ErrorStatus writeInt8(AcDb::DxfCode c, Adesk::Int8) override { return note(c); }
  Acad::ErrorStatus writeString(AcDb::DxfCode c, const ACHAR* text) override {
    if (c == AcDb::kDxfSubclass) markers.emplace_back(text ? text : L"");
    if (c == AcDb::kDxfStart) typeName = text ? text : L"";
    return note(c);
  }
  // Forwards to the ACHAR overload, so markers are recorded whichever string form an entity uses.
  Acad::ErrorStatus writeString(AcDb::DxfCode c, const AcString& text) override {
    return writeString(c, text.kACharPtr());
  }
  Acad::ErrorStatus writeBChunk(AcDb::DxfCode c, const ads_binary&) override { return note(c); }
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode c, const AcDbHandle&) override { return note(c); }
  Acad::ErrorStatus writeInt32(AcDb::DxfCode c, Adesk::Int32) override { return note(c); }
  Acad::ErrorStatus writeInt16(AcDb::DxfCode c, Adesk::Int16) override { return note(c); }
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode c, Adesk::UInt32) override { return note(c); }
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode c, Adesk::UInt16) override { return note(c); }
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode c, Adesk::UInt8) override { return note(c); }
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode c, Adesk::Boolean) override { return note(c); }
  Acad::ErrorStatus writeBool(AcDb::DxfCode c, bool) override { return note(c); }
  Acad::ErrorStatus writeDouble(AcDb::DxfCode c, double v, int) override {
    doubles.emplace_back(static_cast<int>(c), v);
    return note(c);
  }
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode c, const AcGePoint2d&, int) override {
    return note(c);
  }
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode c, const AcGePoint3d&, int) override {
    return note(c);
  }
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode c, const AcGeVector2d&, int) override {
    return note(c);
  }
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode c, const AcGeVector3d&, int) override {
    return note(c);
  }
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode c, const AcGeScale3d&, int) override {
    return note(c);
  }
  // Reports false, so the filer does not ask entities to include default values.
  bool includesDefaultValues() const override { return false; }

 private:
  // The single point where a code is recorded, and the status every write returns.
  Acad::ErrorStatus note(AcDb::DxfCode c) {
    codes.push_back(static_cast<int>(c));
    return Acad::eOk;
  }
};
