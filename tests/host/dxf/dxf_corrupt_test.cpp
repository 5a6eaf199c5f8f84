// Damaged drawing files: a clear error naming the file and line, and nothing half read;
// or a recovered drawing with the faults listed.
#include <gtest/gtest.h>

#include "adsdef.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dblayertable.h"
#include "dbopen.h"
#include "dxf_io.h"
#include "dxf_testing.h"
#include "dxf_text.h"

namespace {

// A complete LINE record, one group code or value per line, on layer road from (1, 2, 0) to (3, 4,
// 0) and without a handle.
const std::string kLine = "0\nLINE\n8\nroad\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n";

// The section is not followed by EOF, so a file made only of sections draws the missing-EOF
// warning.
std::string entities(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n";
}

}  // namespace

// Each refused file must fail, name itself and the line or byte at fault, and leave the database
// without a block table. The database is built without a default drawing, so a block table could
// only come from the reader.
TEST(DxfCorrupt, BrokenFilesGiveAClearErrorAndAnUntouchedDatabase) {
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  };
  // The length-taking constructor keeps the embedded zero bytes, which a plain literal would end
  // at.
  const std::string binaryCut =
      std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string("\0SECTION\0\x02HEA", 13);
  const Case cases[] = {
      // clang-format off
      {"empty.dxf", "", "empty.dxf, line 1: not a DXF file"},
      {"text.dwg", "Dear reader,\nthis is a letter.\n", "text.dwg, line 1: not a DXF file"},
      {"cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n", "cut.dxf, line 7: file ends after group code 8"},
      {"code.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\nEIGHT\nroad\n", "code.dxf, line 7: invalid group code 'EIGHT'"},
      {"range.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n2000\nroad\n", "range.dxf, line 7: group code 2000 out of range"},
      {"open.dxf", "0\nSECTION\n2\nENTITIES\n" + kLine, "open.dxf, line 1: section ENTITIES is not closed"},
      {"nosection.dxf", kLine, "nosection.dxf, line 1: not a DXF file: expected '0 SECTION'"},
      {"unnamed.dxf", "0\nSECTION\n0\nENDSEC\n0\nEOF\n", "unnamed.dxf, line 1: SECTION without a name"},
      {"binary.dxf", binaryCut, "binary.dxf, byte 31: binary file ends inside a text value"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = dxftest::sandboxFile(c.name, c.content);
    AcDbDatabase db(false, true);
    const dxf::ReadResult read = dxf::readDrawing(&db, path.c_str());
    EXPECT_NE(read.status, Acad::eOk);
    const std::string message = dxf::toUtf8(read.error);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_TRUE(db.blockTableId().isNull()) << "a refused file must leave the database as it was";
  }
}

TEST(DxfCorrupt, RecoverableFaultsGiveADrawingAndWarnings) {
  struct Case {
    const char* name;
    std::string content;
    const char* warning;
  };
  // twice.dxf has two ENTITIES sections, the second holding two LINEs that both claim handle A.
  const Case cases[] = {
      {"noeof.dxf", entities(kLine), "does not end with EOF"},
      {"trash.dxf", entities(kLine) + "0\nEOF\nignore\nme\n", "content after EOF ignored"},
      {"twice.dxf",
       entities(kLine) + entities("0\nLINE\n5\nA\n8\n0\n0\nLINE\n5\nA\n8\n0\n") + "0\nEOF\n",
       "handle A used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = dxftest::sandboxFile(c.name, c.content);
    AcDbDatabase db(false, true);
    const dxf::ReadResult read = dxf::readDrawing(&db, path.c_str());
    ASSERT_EQ(read.error, L"");
    bool found = false;
    for (const std::wstring& w : read.warnings)
      found |= dxf::toUtf8(w).find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << c.warning;
    // The entity's layer, missing from the (absent) table, is made.
    AcDbLayerTable* layers = nullptr;
    // None of these files has a TABLES section, so layer road can only exist if the reader made it
    // for the line.
    ASSERT_EQ(db.getLayerTable(layers), Acad::eOk);
    EXPECT_TRUE(layers->has(L"road"));
    layers->close();
  }
}

// Of two records with one handle the later keeps it; the earlier gets a new one, which the
// warning names, whether it is an object or a record kept as read.
TEST(DxfCorrupt, EveryRecordRenumberedForADuplicateHandleIsNamed) {
  const std::string text =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n5\n8\n70\n1\n"
      "0\nVPORT\n5\n1F\n2\n*ACTIVE\n70\n0\n0\nENDTAB\n0\nENDSEC\n" +  // the VPORT is at line 13
      entities(
          "0\nLINE\n5\nA\n8\n0\n10\n1\n20\n1\n"  // line 29
          "0\nLINE\n5\nA\n8\n0\n10\n5\n20\n5\n"  // line 39
          "0\nLINE\n5\n1F\n8\n0\n10\n9\n20\n9\n") +
      "0\nEOF\n";
  const std::wstring path = dxftest::sandboxFile("handles.dxf", text);
  AcDbDatabase db(false, true);
  const dxf::ReadResult read = dxf::readDrawing(&db, path.c_str());
  ASSERT_EQ(read.error, L"");
  std::string line, vport;
  for (const std::wstring& w : read.warnings) {
    const std::string m = dxf::toUtf8(w);
    if (m.find("LINE handle A used twice") != std::string::npos) line = m;
    if (m.find("VPORT handle 1F used twice") != std::string::npos) vport = m;
  }
  ASSERT_NE(line, "");
  EXPECT_NE(line.find("line 29: LINE handle A used twice: renumbered "), std::string::npos) << line;
  EXPECT_NE(line.find(" (line 39 keeps A)"), std::string::npos) << line;
  // The handle named is the earlier line's.
  const std::string renumbered =
      line.substr(line.find("renumbered ") + 11, line.find(" (") - line.find("renumbered ") - 11);
  AcDbObjectId id;
  ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(std::stoull(renumbered, nullptr, 16))),
            Acad::eOk);
  AcDbLine* first = nullptr;
  ASSERT_EQ(acdbOpenObject(first, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(first->startPoint(), AcGePoint3d(1, 1, 0));
  first->close();
  EXPECT_NE(vport.find("line 13: VPORT handle 1F used twice: renumbered "), std::string::npos)
      << vport;
}

// A drawing the reader accepts must carry at least one warning and have a model space. A refused
// one must name the full sandbox path in its error.
TEST(DxfCorrupt, MalformedFilesOfOtherProgramsEndInAnErrorOrARecoveredDrawing) {
  const std::vector<std::string> files = dxftest::testFiles("malformed-");
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    const std::wstring path = dxftest::toSandbox(f);
    AcDbDatabase db(false, true);
    const dxf::ReadResult read = dxf::readDrawing(&db, path.c_str());
    if (read.status == Acad::eOk) {
      EXPECT_FALSE(read.warnings.empty());
      EXPECT_FALSE(db.modelSpaceId().isNull());
    } else {
      EXPECT_NE(read.error.find(path), std::wstring::npos);
    }
  }
}

TEST(DxfDatabase, HeaderValuesSurviveSaveAndReopen) {
  AcDbDatabase db;
  ASSERT_EQ(db.setInsunits(AcDb::kUnitsMillimeters), Acad::eOk);
  ASSERT_EQ(db.setLuprec(2), Acad::eOk);
  // The resbuf is zeroed first so only restype and rint carry meaning: a short of 1 for
  // MEASUREMENT.
  resbuf metric{};
  metric.restype = RTSHORT;
  metric.resval.rint = 1;
  ASSERT_EQ(db.setSysVar(L"MEASUREMENT", metric), Acad::eOk);
  const std::wstring path = dxftest::sandboxPath("header.dxf");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase again(false, true);
  // The file is reopened through readDwgFile, and all three header values must read back as set.
  ASSERT_EQ(again.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_EQ(again.insunits(), AcDb::kUnitsMillimeters);
  EXPECT_EQ(again.luprec(), 2);
  EXPECT_EQ(again.measurement(), 1);
}
