// Drawings read into the host's database and written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbopen.h"
#include "dxf_io.h"
#include "dxf_sample.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "dxf_text.h"

namespace {

const std::wstring kSavedPath = dxftest::sandboxPath("saved.dxf");
const wchar_t* const kSaved = kSavedPath.c_str();

}  // namespace

TEST(DxfDatabase, EveryFileOfOtherProgramsSurvivesSaveAndReopen) {
  std::vector<std::string> files = dxftest::testFiles("ascii-");
  for (const std::string& f : dxftest::testFiles("binary-")) files.push_back(f);
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    AcDbDatabase first(false, true);
    ASSERT_EQ(first.readDwgFile(dxftest::toSandbox(path).c_str()), Acad::eOk) << dxf::toUtf8(dxf::lastReadError());
    const std::string summary = dxftest::summarize(&first);
    EXPECT_NE(summary.find("entity"), std::string::npos);
    ASSERT_EQ(first.saveAs(kSaved), Acad::eOk);
    AcDbDatabase second(false, true);
    ASSERT_EQ(second.readDwgFile(kSaved), Acad::eOk) << dxf::toUtf8(dxf::lastReadError());
    EXPECT_EQ(dxftest::summarize(&second), summary);
  }
}

TEST(DxfDatabase, MissingFileIsFileNotFound) {
  AcDbDatabase db(false, true);
  EXPECT_EQ(db.readDwgFile(L"C:\\nonexistent\\drawing.dwg"), Acad::eFileNotFound);
  EXPECT_NE(dxf::lastReadError().find(L"drawing.dwg"), std::wstring::npos);
}

TEST(DxfDatabase, DrawingWithEveryEntityClassSurvivesSaveAndReopen) {
  AcDbDatabase db;
  dxftest::buildSampleDrawing(&db);
  const std::string before = dxftest::summarize(&db);
  for (const char* expected : {"AcDbAttribute ", "AcDbXrecord", "AcDbProxyEntity", "AcDbOrdinateDimension",
                               "AcDb2dVertex", "(90 123456)"})
    EXPECT_NE(before.find(expected), std::string::npos) << expected;
  ASSERT_EQ(db.saveAs(kSaved), Acad::eOk);
  AcDbDatabase again(false, true);
  ASSERT_EQ(again.readDwgFile(kSaved), Acad::eOk) << dxf::toUtf8(dxf::lastReadError());
  EXPECT_EQ(dxftest::summarize(&again), before);
}

// What changed after reading is saved: a changed object is written from its fields, not
// from the record it was read from.
TEST(DxfDatabase, ObjectsChangedAfterReadingAreSavedChanged) {
  const std::wstring first = dxftest::sandboxPath("changed-first.dxf");
  const std::wstring second = dxftest::sandboxPath("changed-second.dxf");
  {
    AcDbDatabase db;
    dxftest::buildSampleDrawing(&db);
    ASSERT_EQ(db.saveAs(first.c_str()), Acad::eOk);
  }
  AcDbDatabase db(false, true);
  ASSERT_EQ(db.readDwgFile(first.c_str()), Acad::eOk) << dxf::toUtf8(dxf::lastReadError());
  const std::string unchanged = dxftest::summarize(&db);
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  int changed = 0;
  for (; !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForWrite) != Acad::eOk) continue;
    ent->setColorIndex(3);
    if (auto* circle = AcDbCircle::cast(ent)) circle->setRadius(7.25);
    ent->close();
    ++changed;
  }
  delete it;
  model->close();
  ASSERT_GT(changed, 10);
  const std::string summary = dxftest::summarize(&db);
  ASSERT_NE(summary, unchanged);
  ASSERT_EQ(db.saveAs(second.c_str()), Acad::eOk);
  AcDbDatabase again(false, true);
  ASSERT_EQ(again.readDwgFile(second.c_str()), Acad::eOk) << dxf::toUtf8(dxf::lastReadError());
  EXPECT_EQ(dxftest::summarize(&again), summary);
}
