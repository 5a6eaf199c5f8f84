/*
 * Tests the statistics report on classified entities, both the text that buildStatReport returns
 * and the command that hands the report to a viewer, which is replaced here by a recorder. The
 * report counts objects and the unclassified ones, then each class with how many of its members
 * hold invalid required values, then the invalid definitions.
 */
#include <gtest/gtest.h>

#include "ClassifiedFixture.h"
#include "commands/app/Commands.h"
#include "commands/stat/StatReport.h"
#include "db_fixtures.h"
#include "dbdatabase.h"

using namespace testing_frame;

namespace {

class StatReportTest : public ClassifiedTest {
 protected:
  void SetUp() override {
    ClassifiedTest::SetUp();
    // "kind" is required and must be one of a and b; "note" is free.
    addObject(L"Road", 1,
              {keyedTable(L"Roads", {fieldOf(L"kind", FieldTypeCharacter, FieldModeList, L"a",
                                             FieldFlagRequired, {L"a", L"b"})})});
    addObject(L"Lamp", 1, {keyedTable(L"Lamps")});
    defineCommand(L"STAT", cmdStat);
    // Each shown report is recorded as its caption, size and text, and TearDown restores the
    // viewer with nullptr.
    setStatReportViewer(
        [this](const std::wstring& caption, const std::wstring& text, int w, int h) {
          shown.push_back(caption + L" " + std::to_wstring(w) + L"x" + std::to_wstring(h) + L"\n" +
                          text);
        });
  }
  void TearDown() override {
    setStatReportViewer(nullptr);
    ClassifiedTest::TearDown();
  }
  std::vector<std::wstring> shown;
};

TEST_F(StatReportTest, CountsPerObjectWithInvalidRequiredValues) {
  const AcDbObjectId road = addLine(), both = addLine(), bare = addLine(), bad = addLine();
  classify(road, L"Road");
  classify(both, L"Road");
  classify(both, L"Lamp");
  classify(bad, L"Road");
  setValue(bad, L"Roads", L"kind", ODValue(L"z"));
  // both carries two classes, so Road counts 3 and Lamp 1 over four objects. bad's kind "z" is not
  // in the list, which gives one invalid Road.
  EXPECT_EQ(buildStatReport(description_, od(), {road, both, bare, bad}),
            L"Objects: 4 (1 unclassified)\n"
            L"Classes: 2\n"
            L"\tLamp: 1 (0 invalid)\n"
            L"\tRoad: 3 (1 invalid)\n"
            L"\n"
            L"Invalid definitions: 1\n");
}

TEST_F(StatReportTest, EntitiesWithoutRecordsAreAllUnclassified) {
  const AcDbObjectId a = addLine(), b = addLine();
  // With no classes, the per-class lines and the blank line after them are left out.
  EXPECT_EQ(buildStatReport(description_, od(), {a, b}),
            L"Objects: 2 (2 unclassified)\nClasses: 0\nInvalid definitions: 0\n");
  // A record that names no object of the description classifies nothing.
  appendRecord(a, L"Lamps", {{L"name", ODValue(L"Unknown")}});
  EXPECT_EQ(buildStatReport(description_, od(), {a}),
            L"Objects: 1 (1 unclassified)\nClasses: 0\nInvalid definitions: 0\n");
}

TEST_F(StatReportTest, TheCommandShowsTheReportAndChangesNothing) {
  const AcDbObjectId road = addLine();
  classify(road, L"Road");
  session_->userSelects({road});
  // The reactor logs database notifications, so an empty log shows that the command changed
  // nothing.
  dbtest::ReactorLog log;
  db()->addReactor(&log);
  run(L"vtxtest_stat\n");
  db()->removeReactor(&log);
  EXPECT_TRUE(log.lines.empty());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            L"VEMTRAX_STAT 600x500\nObjects: 1 (0 unclassified)\nClasses: 1\n"
            L"\tRoad: 1 (0 invalid)\n\nInvalid definitions: 0\n");
  EXPECT_EQ(transcript().find(L"Error"), std::wstring::npos);
}

}  // namespace
