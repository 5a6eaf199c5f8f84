// setPattern of hatches and multi-polygons against pattern files of the "ACAD" support path.
#include <gtest/gtest.h>

#include <memory>

#include "dbents.h"
#include "dbmain.h"
#include "entaccess.h"
#include "hostprofile.h"
#include "win_testing.h"

namespace {

// Gives the "ACAD" profile a two-folder support path and fills both folders with pattern files.
// Tests pick a measurement system by installing a working database, and TearDown restores the
// working database that was current when the fixture was built.
class SetPattern : public ::testing::Test {
 protected:
  void SetUp() override {
    // Folders are searched in this order. acad.pat exists in both, so the copy in First is the one
    // read and ONLYSECOND stays hidden.
    hostProfileSet(L"ACAD", L"C:\\Support\\First;C:\\Support\\Second");
    sandbox.writeFile(L"C:\\Support\\First\\acad.pat", "*ANSI31, ANSI Iron\n45, 0,0, 0,.125\n");
    sandbox.writeFile(L"C:\\Support\\Second\\acad.pat", "*ONLYSECOND, hidden by the first file\n");
    // acadiso.pat exists only in Second and starts with a UTF-8 byte-order mark and CRLF line
    // ends. ISO02W100 is still found, so the reader must skip both.
    sandbox.writeFile(L"C:\\Support\\Second\\acadiso.pat",
                      "\xEF\xBB\xBF*ISO02W100,dashed\r\n0,0,0,0,5\r\n");
    sandbox.writeFile(L"C:\\Support\\Second\\mine.pat", "*MINE,custom\n0,0,0,0,1\n");
    sandbox.writeFile(L"C:\\Support\\Second\\other.pat", "*SOMETHING,custom\n");
  }
  // `previousWorking` was captured when the fixture was constructed, before SetUp or any test
  // changed the working database.
  void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previousWorking); }

  // Replaces the owned database with a new one whose MEASUREMENT is `value` and makes it the
  // working database. In the lookup table, 0 selects acad.pat and 1 selects acadiso.pat.
  void useMeasurement(int value) {
    db = std::make_unique<AcDbDatabase>();
    // The resbuf is zero-initialised so only the short value and its type tag are meaningful.
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    ASSERT_EQ(db->setSysVar(L"MEASUREMENT", rb), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
  }

  host::testing::ScopedSandbox sandbox;
  host::testing::ScopedProfile profile;
  std::unique_ptr<AcDbDatabase> db;
  // Initialised at construction from the host services, before SetUp runs.
  AcDbDatabase* previousWorking = acdbHostApplicationServices()->workingDatabase();
};

struct PatternCase {
  const char* name;
  int measurement;
  AcDbHatch::HatchPatternType type;
  const wchar_t* pattern;
  bool accepted;
};

TEST_F(SetPattern, LookupRules) {
  const PatternCase cases[] = {
      // clang-format off
      {"SOLID always", 0, AcDbHatch::kPreDefined, L"SOLID", true},
      {"solid in any case", 1, AcDbHatch::kPreDefined, L"solid", true},
      {"defined in acad.pat, name without case", 0, AcDbHatch::kPreDefined, L"ansi31", true},
      {"not in the metric file", 1, AcDbHatch::kPreDefined, L"ANSI31", false},
      {"metric file of a later folder", 1, AcDbHatch::kPreDefined, L"iso02w100", true},
      {"only the first folder having the file counts", 0, AcDbHatch::kPreDefined, L"ONLYSECOND", false},
      {"unknown predefined", 0, AcDbHatch::kPreDefined, L"NOSUCH", false},
      {"custom file defining its name", 0, AcDbHatch::kCustomDefined, L"MINE", true},
      {"custom file not defining its name", 0, AcDbHatch::kCustomDefined, L"OTHER", false},
      {"custom file missing", 0, AcDbHatch::kCustomDefined, L"ANSI31", false},
      {"user-defined takes any name", 0, AcDbHatch::kUserDefined, L"whatever", true},
      {"unknown type", 0, static_cast<AcDbHatch::HatchPatternType>(3), L"SOLID", false},
      // clang-format on
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    useMeasurement(c.measurement);
    AcDbHatch hatch;
    // A user-defined pattern accepts any name, which gives a known previous state.
    hatch.setPattern(AcDbHatch::kUserDefined, L"BEFORE");
    EXPECT_EQ(hatch.setPattern(c.type, c.pattern) == Acad::eOk, c.accepted);
    EXPECT_STREQ(hatch.patternName(), c.accepted ? c.pattern : L"BEFORE");
    EXPECT_EQ(hatch.patternType(), c.accepted ? c.type : AcDbHatch::kUserDefined);

    AcDbMPolygon mpolygon;
    EXPECT_EQ(mpolygon.setPattern(c.type, c.pattern) == Acad::eOk, c.accepted);
  }
}

// Appending ADDED to acad.pat between two calls turns a refusal into success, so the file is not
// cached between calls.
TEST_F(SetPattern, FileIsReadAgainAtEveryCall) {
  useMeasurement(0);
  AcDbHatch hatch;
  EXPECT_NE(hatch.setPattern(AcDbHatch::kPreDefined, L"ADDED"), Acad::eOk);
  sandbox.writeFile(L"C:\\Support\\First\\acad.pat", "*ANSI31,x\n*ADDED, appended later\n");
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ADDED"), Acad::eOk);
}

// With no working database there is no MEASUREMENT to read, and ANSI31 is still found, so the
// imperial acad.pat is searched.
TEST_F(SetPattern, WithoutAnyDatabaseTheImperialFileIsUsed) {
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  AcDbHatch hatch;
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
}

// `generated` counts fill generations. Both accepted calls count, even with the same name
// repeated, and the refused third call leaves both the count and the name unchanged.
TEST_F(SetPattern, EverySuccessfulCallGeneratesTheFill) {
  useMeasurement(0);
  AcDbHatch hatch;
  EXPECT_EQ(AcDbEntHost::patternFill(hatch).generated, 0);
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  EXPECT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  EXPECT_NE(hatch.setPattern(AcDbHatch::kPreDefined, L"NOSUCH"), Acad::eOk);
  const AcDbEntHost::PatternFill fill = AcDbEntHost::patternFill(hatch);
  EXPECT_EQ(fill.generated, 2) << "a refused call generates nothing";
  EXPECT_EQ(fill.name, L"ANSI31");
}

// The angle and scale setters only store values. The fill keeps scale 1.0 and angle 0.0 from its
// generation until setPattern is called again with the current type and name, which regenerates it
// with 3.0 and 0.5.
TEST_F(SetPattern, AngleAndScaleOnlyStoreTheirValues) {
  useMeasurement(0);
  AcDbHatch hatch;
  hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  EXPECT_EQ(hatch.setPatternAngle(0.5), Acad::eOk);
  EXPECT_EQ(hatch.setPatternScale(3.0), Acad::eOk);
  EXPECT_EQ(hatch.patternAngle(), 0.5);
  EXPECT_EQ(hatch.patternScale(), 3.0);
  AcDbEntHost::PatternFill fill = AcDbEntHost::patternFill(hatch);
  EXPECT_EQ(fill.generated, 1);
  EXPECT_EQ(fill.scale, 1.0) << "the fill keeps the scale it was generated with";
  EXPECT_EQ(fill.angle, 0.0);
  EXPECT_STREQ(hatch.patternName(), L"ANSI31");
  ASSERT_EQ(hatch.setPattern(hatch.patternType(), hatch.patternName()), Acad::eOk);
  fill = AcDbEntHost::patternFill(hatch);
  EXPECT_EQ(fill.scale, 3.0);
  EXPECT_EQ(fill.angle, 0.5);
}

}  // namespace
