// Drawings read into the host's database and written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "adsdef.h"
#include "dbads.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_io.h"
#include "dxf_sample.h"
#include "dxf_summary.h"
#include "dxf_tag.h"
#include "dxf_testing.h"
#include "dxf_text.h"

namespace {

// The path is built once at namespace scope and kSaved points into that string's storage, which
// lives for the whole program, so every test that saves to kSaved writes the same sandbox file.
const std::wstring kSavedPath = dxftest::sandboxPath("saved.dxf");
const wchar_t* const kSaved = kSavedPath.c_str();

}  // namespace

// Each shared ASCII and binary sample is read, summarized, saved as DXF to kSaved and read into a
// second database; the test passes only when both summaries are equal, so any group that writing
// loses or alters shows up as a difference.
TEST(DxfDatabase, EveryFileOfOtherProgramsSurvivesSaveAndReopen) {
  std::vector<std::string> files = dxftest::testFiles("ascii-");
  for (const std::string& f : dxftest::testFiles("binary-")) files.push_back(f);
  // The test skips only when neither prefix matched a file, so a data set holding just one of the
  // two kinds still runs.
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    AcDbDatabase first(false, true);
    // Comparing the error text rather than the status makes a failure print the reader's own
    // message.
    ASSERT_EQ(dxf::readDrawing(&first, dxftest::toSandbox(path).c_str()).error, L"");
    const std::string summary = dxftest::summarize(&first);
    // A file read as empty would give two equal empty summaries, so the first summary must at
    // least mention an entity.
    EXPECT_NE(summary.find("entity"), std::string::npos);
    ASSERT_EQ(first.saveAs(kSaved), Acad::eOk);
    AcDbDatabase second(false, true);
    // A fresh database is used so that the second summary comes only from the bytes that were
    // written.
    ASSERT_EQ(dxf::readDrawing(&second, kSaved).error, L"");
    EXPECT_EQ(dxftest::summarize(&second), summary);
  }
}

TEST(DxfDatabase, MissingFileIsFileNotFound) {
  AcDbDatabase db(false, true);
  // The path names a .dwg file in a folder that does not exist; the status must still be
  // eFileNotFound, and the message must name the file.
  const dxf::ReadResult read = dxf::readDrawing(&db, L"C:\\nonexistent\\drawing.dwg");
  EXPECT_EQ(read.status, Acad::eFileNotFound);
  EXPECT_NE(read.error.find(L"drawing.dwg"), std::wstring::npos);
}

// The sample built in code is checked before saving, so a sample that stops producing one of these
// classes fails here instead of round-tripping less than it claims.
TEST(DxfDatabase, DrawingWithEveryEntityClassSurvivesSaveAndReopen) {
  AcDbDatabase db;
  dxftest::buildSampleDrawing(&db);
  const std::string before = dxftest::summarize(&db);
  // The trailing space in "AcDbAttribute " keeps "AcDbAttributeDefinition" from satisfying the
  // check.
  for (const char* expected : {"AcDbAttribute ", "AcDbXrecord", "AcDbProxyEntity",
                               "AcDbOrdinateDimension", "AcDb2dVertex", "(90 123456)"})
    EXPECT_NE(before.find(expected), std::string::npos) << expected;
  ASSERT_EQ(db.saveAs(kSaved), Acad::eOk);
  AcDbDatabase again(false, true);
  ASSERT_EQ(dxf::readDrawing(&again, kSaved).error, L"");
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
  ASSERT_EQ(dxf::readDrawing(&db, first.c_str()).error, L"");
  const std::string unchanged = dxftest::summarize(&db);
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  int changed = 0;
  for (; !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    // Entities that cannot be opened for write are skipped and are not counted.
    if (it->getEntity(ent, AcDb::kForWrite) != Acad::eOk) continue;
    ent->setColorIndex(3);
    // Circles also get a new radius, so at least one change is in a field other than the colour.
    if (auto* circle = AcDbCircle::cast(ent)) circle->setRadius(7.25);
    // Each entity is closed before the iterator steps, so no object is still open when the
    // database is summarized or saved.
    ent->close();
    ++changed;
  }
  delete it;
  model->close();
  // More than ten changed entities means the edit covers many entity classes, not one.
  ASSERT_GT(changed, 10);
  const std::string summary = dxftest::summarize(&db);
  // The edit must show in the summary, otherwise equal summaries after reopening would prove
  // nothing.
  ASSERT_NE(summary, unchanged);
  ASSERT_EQ(db.saveAs(second.c_str()), Acad::eOk);
  AcDbDatabase again(false, true);
  ASSERT_EQ(dxf::readDrawing(&again, second.c_str()).error, L"");
  // A writer that copied the records it had read instead of writing the current fields would give
  // back the unchanged summary and fail here.
  EXPECT_EQ(dxftest::summarize(&again), summary);
}

namespace {

// Gives the id of the first circle in model space, or a null id when model space cannot be opened
// or holds no circle.
AcDbObjectId firstCircle(AcDbDatabase* db) {
  AcDbBlockTableRecord* model = nullptr;
  if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return AcDbObjectId::kNull;
  AcDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  AcDbObjectId found;
  // The loop stops at the first circle, because setting found makes isNull false.
  for (; !it->done() && found.isNull(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbCircle::cast(ent)) found = id;
    ent->close();
  }
  delete it;
  model->close();
  return found;
}

}  // namespace

// However an object gets write access after reading (also after a save), a change is
// saved; an object opened for write and left as it was is saved as read.
TEST(DxfDatabase, EveryWayOfWritingAfterReadingIsSeenBySaving) {
  // source holds the code-built sample, plain is source saved again with nothing opened, and out
  // receives what each way saves.
  const std::wstring source = dxftest::sandboxPath("ways-source.dxf");
  const std::wstring plain = dxftest::sandboxPath("ways-plain.dxf");
  const std::wstring out = dxftest::sandboxPath("ways-out.dxf");
  {
    AcDbDatabase db;
    dxftest::buildSampleDrawing(&db);
    ASSERT_EQ(db.saveAs(source.c_str()), Acad::eOk);
  }
  {
    AcDbDatabase db(false, true);
    ASSERT_EQ(dxf::readDrawing(&db, source.c_str()).error, L"");
    ASSERT_EQ(db.saveAs(plain.c_str()), Acad::eOk);
  }
  // The four ways are: open for write directly; open for read and then upgrade; open for write
  // after the database was already saved once; open for write and change nothing.
  enum class Way { OpenForWrite, UpgradeOpen, AfterASave, OpenedButUnchanged };
  for (Way way : {Way::OpenForWrite, Way::UpgradeOpen, Way::AfterASave, Way::OpenedButUnchanged}) {
    // The trace shows the way as its number, 0 to 3 in the order listed.
    SCOPED_TRACE(static_cast<int>(way));
    // Each way reads source into a new database, so a change made by one way never reaches the
    // next.
    AcDbDatabase db(false, true);
    ASSERT_EQ(dxf::readDrawing(&db, source.c_str()).error, L"");
    // The first save to out is overwritten by the save below, so only the change made after a save
    // is checked.
    if (way == Way::AfterASave) {
      ASSERT_EQ(db.saveAs(out.c_str()), Acad::eOk);
    }
    const AcDbObjectId id = firstCircle(&db);
    ASSERT_FALSE(id.isNull());
    AcDbCircle* circle = nullptr;
    if (way == Way::UpgradeOpen) {
      ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
      ASSERT_EQ(circle->upgradeOpen(), Acad::eOk);
    } else {
      ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForWrite), Acad::eOk);
    }
    // The radius grows by 1.5, so a radius of 2 becomes 3.5; OpenedButUnchanged keeps write access
    // but sets nothing.
    if (way != Way::OpenedButUnchanged) circle->setRadius(circle->radius() + 1.5);
    circle->close();
    const std::string summary = dxftest::summarize(&db);
    ASSERT_EQ(db.saveAs(out.c_str()), Acad::eOk);
    if (way == Way::OpenedButUnchanged) {
      // Write access alone must not change the output: the bytes must equal those of the plain
      // re-save.
      EXPECT_EQ(dxftest::readBytes(hostRealPath(out)), dxftest::readBytes(hostRealPath(plain)));
      continue;
    }
    AcDbDatabase again(false, true);
    ASSERT_EQ(dxf::readDrawing(&again, out.c_str()).error, L"");
    EXPECT_EQ(dxftest::summarize(&again), summary);
  }
}

// An XRecord naming an object that the file holds after it still names that object once
// read; the data of the others is read as well.
TEST(DxfDatabase, XrecordsNameObjectsTheFileHoldsAfterThem) {
  const std::wstring path = dxftest::sandboxPath("xrecord-names.dxf");
  {
    AcDbDatabase db;
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    // FIRST is added before SECOND, and the check after reading expects FIRST's handle to be the
    // lower of the two.
    auto* first = new AcDbXrecord;
    auto* second = new AcDbXrecord;
    AcDbObjectId firstId, secondId;
    ASSERT_EQ(named->setAt(L"FIRST", first, firstId), Acad::eOk);
    ASSERT_EQ(named->setAt(L"SECOND", second, secondId), Acad::eOk);
    named->close();
    ads_name name;
    // SECOND's name is taken before FIRST's data is set, so FIRST's 340 group points at an object
    // that comes after it in the file.
    ASSERT_EQ(acdbGetAdsName(name, secondId), Acad::eOk);
    resbuf* chain = acutBuildList(1, L"points at", 340, name, 40, 0.5, RTNONE);
    ASSERT_EQ(first->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    // This chain has three items; the binary 310 chunk is appended as a fourth.
    chain = acutBuildList(1, L"plain", 70, 3, 1, L"second text", RTNONE);
    resbuf* chunk = acutNewRb(310);
    chunk->resval.rbinary.clen = 3;
    chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
    // The three bytes include a zero byte, so the data's length comes only from clen; the expected
    // rendering is "310 01AB00".
    std::memcpy(chunk->resval.rbinary.buf, "\x01\xAB\x00", 3);
    // chain->rbnext->rbnext is the third item, whose link was empty; the chunk becomes part of the
    // chain, so acutRelRb below releases it with the rest.
    chain->rbnext->rbnext->rbnext = chunk;
    ASSERT_EQ(second->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    first->close();
    second->close();
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  }
  AcDbDatabase db(false, true);
  ASSERT_EQ(dxf::readDrawing(&db, path.c_str()).error, L"");
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
  AcDbObjectId firstId, secondId;
  ASSERT_EQ(named->getAt(L"FIRST", firstId), Acad::eOk);
  ASSERT_EQ(named->getAt(L"SECOND", secondId), Acad::eOk);
  named->close();
  ASSERT_LT(firstId.handle().value(), secondId.handle().value());  // the named object comes later
  // Each item is written as "code value". A 340 name that resolves to secondId is written as
  // SECOND, so a name that points at any other object after reading fails the comparison.
  const std::pair<AcDbObjectId, std::vector<std::string>> expected[] = {
      {firstId, {"1 points at", "340 SECOND", "40 0.5"}},
      {secondId, {"1 plain", "70 3", "1 second text", "310 01AB00"}}};
  for (const auto& [id, items] : expected) {
    AcDbXrecord* xr = nullptr;
    ASSERT_EQ(acdbOpenObject(xr, id, AcDb::kForRead), Acad::eOk);
    resbuf* chain = nullptr;
    // The chain is read after the record is closed and is released with acutRelRb once it has been
    // rendered.
    ASSERT_EQ(xr->rbChain(&chain), Acad::eOk);
    xr->close();
    std::vector<std::string> got;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      std::string item = std::to_string(rb->restype) + " ";
      AcDbObjectId named;
      // Kinds that have no case are written as "?", so an unexpected group type fails the
      // comparison instead of being skipped.
      switch (acutResbufKind(rb->restype)) {
        case ResbufKind::String: item += dxf::toUtf8(rb->resval.rstring); break;
        case ResbufKind::Real: item += dxf::formatDouble(rb->resval.rreal); break;
        case ResbufKind::Short: item += std::to_string(rb->resval.rint); break;
        case ResbufKind::Name:
          acdbGetObjectId(named, rb->resval.rlname);
          item += named == secondId ? "SECOND" : "another object";
          break;
        case ResbufKind::Binary:
          // Each byte becomes two uppercase hex digits, high nibble first: 0xAB gives hex[10] =
          // 'A' and hex[11] = 'B'.
          for (int k = 0; k < rb->resval.rbinary.clen; ++k) {
            static const char* hex =
                "0123456789AB"
                "CDEF";
            const auto byte = static_cast<unsigned char>(rb->resval.rbinary.buf[k]);
            item += hex[byte >> 4];
            item += hex[byte & 15];
          }
          break;
        default: item += "?"; break;
      }
      got.push_back(item);
    }
    acutRelRb(chain);
    EXPECT_EQ(got, items);
  }
}
