/*
 * Tests rounding of stored object-data values to the decimals implied by a classification field,
 * first through the helpers and then through the round command. Text counts its digits after the
 * point, shifted by any exponent and capped at kMaxRoundDecimals. A field takes the largest count
 * of its default and its choices, and roundValue rounds reals, numeric text and point coordinates
 * in place. The command tests check which records are touched and which are not rewritten, and
 * that an empty drawing is reported as no selection.
 */
#include <gtest/gtest.h>

#include "ClassifiedFixture.h"
#include "acmap.h"
#include "commands/app/Commands.h"
#include "commands/round/RoundValues.h"
#include "dbmain.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/NumberText.h"

using namespace testing_frame;

namespace {

TEST(RoundDecimals, CountTheDigitsTheNumberShowsBounded) {
  struct Case {
    const wchar_t* text;
    int decimals;
  };
  // The exponent shifts the count: "1.5e-3" gives one plus three, which is 4, and "2.5E+1" gives
  // one minus one, which is 0. Counting stops at a non-digit, so "1.5abc" gives 1 and "1.23.45"
  // gives 2, and very long or very small values stop at kMaxRoundDecimals.
  const Case cases[] = {
      {L"0", 0},
      {L"1.50", 2},
      {L"10.125", 3},
      {L"-2.25", 2},
      {L"1.5e-3", 4},
      {L"2.5E+1", 0},
      {L"5e-3", 3},
      {L"1.5abc", 1},
      {L"1.", 0},
      {L"abc.12", 2},
      {L"", 0},
      {L"1.23.45", 2},
      {L"0.12345678901234567890123", kMaxRoundDecimals},
      {L"1e-400", kMaxRoundDecimals},
      {L"0.000000000000000000001", kMaxRoundDecimals},
  };
  for (const Case& c : cases) EXPECT_EQ(decimalsOfNumberText(c.text), c.decimals) << c.text;
}

TEST(RoundDecimals, AFieldTakesTheLargestOfDefaultAndChoices) {
  struct Case {
    ODFieldDefinition field;
    int decimals;
  };
  // For field b, the default 1.50 has 2 decimals and the choice 10.125 has 3, so the field takes
  // 3. Field a has only its default "0", which gives 0.
  const Case cases[] = {
      {fieldOf(L"a", FieldTypeReal, FieldModeFree, L"0"), 0},
      {fieldOf(L"b", FieldTypeReal, FieldModeRange, L"1.50", 0, {L"0", L"10.125"}), 3},
      {fieldOf(L"c", FieldTypeReal, FieldModeList, L"1", 0, {L"0.5", L"2.25"}), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(fieldDecimals(c.field), c.decimals) << c.field.name;
  // Only real fields are listed, in table order, so the integer field n is left out despite its
  // decimal default.
  ODTableDefinition table = keyedTable(
      L"T",
      {cases[0].field, fieldOf(L"n", FieldTypeInteger, FieldModeFree, L"1.25"), cases[2].field});
  EXPECT_EQ(realFieldDecimals(table),
            (std::vector<std::pair<std::wstring, int>>{{L"a", 0}, {L"c", 2}}));
}

TEST(RoundDecimals, ValuesKeepTheirTypeAndReadBackAsTheRoundedNumber) {
  ODValue real(2.71828);
  roundValue(real, 3);
  EXPECT_EQ(real.type(), ODValueType::Real);
  EXPECT_EQ(real.asReal(), 2.718);
  ODValue text(L"2.34567");
  roundValue(text, 1);
  EXPECT_EQ(text.asText(), L"2.3");
  // Text that does not read fully as a number, such as one with a unit suffix or a bare exponent
  // marker, is left exactly as it is.
  for (const wchar_t* kept : {L"abc", L"", L"1.5 m", L"-", L"1e"}) {
    ODValue word(kept);
    roundValue(word, 1);
    EXPECT_EQ(word.asText(), kept);
  }
  // -0.25 rounded to one decimal is expected to read back as "-0.2", with the surrounding blanks
  // gone.
  ODValue exponent(L" -2.5e-1 ");
  roundValue(exponent, 1);
  EXPECT_EQ(exponent.asText(), L"-0.2");
  ODValue point(AcGePoint3d(1.26, -3.14159, 0.049));
  roundValue(point, 1);
  EXPECT_EQ(point.type(), ODValueType::Point);
  EXPECT_EQ(point.asPoint().x, 1.3);
  EXPECT_EQ(point.asPoint().y, -3.1);
  // Each coordinate is rounded on its own: 1.26 becomes 1.3 and 0.049 becomes 0.0.
  EXPECT_EQ(point.asPoint().z, 0.0);
  ODValue integer(7);
  roundValue(integer, 2);
  EXPECT_EQ(integer.asInt(), 7);
  ODValue big(123456789.123456789);
  roundValue(big, kMaxRoundDecimals);
  EXPECT_EQ(big.asReal(), 123456789.123456789);
  ODValue none;
  // A value with no type is rejected with AcMap::EErrCode instead of being left alone.
  EXPECT_THROW(roundValue(none, 2), AcMap::EErrCode);
}

class RoundCommandTest : public ClassifiedTest {
 protected:
  void SetUp() override {
    ClassifiedTest::SetUp();
    // width takes 3 decimals from its choice 10.125 and depth takes 0 from its default. lanes is
    // an integer field, so it keeps its value.
    addObject(L"Road", 1,
              {keyedTable(L"Roads", {fieldOf(L"width", FieldTypeReal, FieldModeRange, L"1.50", 0,
                                             {L"0", L"10.125"}),
                                     fieldOf(L"depth", FieldTypeReal, FieldModeFree, L"0"),
                                     fieldOf(L"lanes", FieldTypeInteger, FieldModeFree, L"2")})});
    defineCommand(L"ROUND", cmdRound);
  }
};

TEST_F(RoundCommandTest, RecordsOfTheCarriedObjectAreRoundedOthersAreLeftAlone) {
  const AcDbObjectId road = addLine();
  classify(road, L"Road");
  setValue(road, L"Roads", L"width", ODValue(2.71828));
  setValue(road, L"Roads", L"depth", ODValue(3.6));
  // A record naming no object of the entity is not this command's to touch; the key of one
  // naming it in another case is.
  appendRecord(road, L"Roads", {{L"name", ODValue(L"Path")}, {L"width", ODValue(9.87654)}});
  appendRecord(road, L"Roads", {{L"name", ODValue(L"ROAD")}, {L"width", ODValue(5.55555)}});
  const AcDbObjectId bare = addLine();
  // The line with no records is selected too, and the command still completes.
  session_->userSelects({road, bare});
  run(L"vtxtest_round\n");
  EXPECT_EQ(valueOf(road, L"Roads", L"width").asReal(), 2.718);
  EXPECT_EQ(valueOf(road, L"Roads", L"depth").asReal(), 4.0);
  EXPECT_EQ(valueOf(road, L"Roads", L"lanes").asInt(), 2);
  EXPECT_NE(transcript().find(L"Completed\n"), std::wstring::npos);

  // The other record is still the unrounded second one.
  std::unique_ptr<ODStoredTable> stored;
  ASSERT_EQ(readStoredTable(od(), stored, L"Roads"), AcMap::kOk);
  std::vector<std::wstring> widths;
  ODRecordIterator it;
  ODRecord record;
  ASSERT_EQ(it.start(road), AcMap::kOk);
  for (; !it.done(); it.next())
    if (it.getRecord(record) == AcMap::kOk)
      widths.push_back(formatValue(record.columns[findColumn(record.columns, L"width")].value()));
  // The first record holds the rounded 2.718, the "Path" record keeps 9.87654, and the "ROAD"
  // record's 5.55555 becomes 5.556 with width's three decimals.
  EXPECT_EQ(widths, (std::vector<std::wstring>{L"2.718", L"9.87654", L"5.556"}));
}

// Records rounded already are not written again: a drawing whose values all hold their
// decimals stays unmodified; one value to round is written, and the drawing is modified.
TEST_F(RoundCommandTest, RecordsRoundedAlreadyAreNotWrittenAgain) {
  const AcDbObjectId road = addLine();
  classify(road, L"Road");
  setValue(road, L"Roads", L"width", ODValue(2.718));
  for (const auto& [depth, modified] : {std::pair{3.0, false}, std::pair{3.6, true}}) {
    setValue(road, L"Roads", L"depth", ODValue(depth));
    db()->setModified(false);
    session_->userSelects({road});
    run(L"vtxtest_round\n");
    EXPECT_EQ(db()->isModified(), modified) << depth;
    EXPECT_EQ(valueOf(road, L"Roads", L"width").asReal(), 2.718);
    EXPECT_EQ(valueOf(road, L"Roads", L"depth").asReal(), modified ? 4.0 : 3.0);
  }
}

TEST_F(RoundCommandTest, APointInARealFieldIsRoundedPerCoordinate) {
  const AcDbObjectId line = addLine();
  {
    const BuildLock lock = buildLock();
    // The stored table gives spot a point column and size a text column, while the field
    // definitions below declare both fields as real.
    ASSERT_EQ(writeStoredTable(
                  od(), L"Marks",
                  {ODColumn(L"name", ODValueType::Character), ODColumn(L"spot", ODValueType::Point),
                   ODColumn(L"size", ODValueType::Character)}),
              AcMap::kOk);
  }
  addObject(L"Mark", 1,
            {keyedTable(L"Marks", {fieldOf(L"spot", FieldTypeReal, FieldModeFree, L"0.5"),
                                   fieldOf(L"size", FieldTypeReal, FieldModeFree, L"0.25")})});
  // spot's default has one decimal and size's has two, so the point becomes (1.3, 2.0, -0.6) and
  // the text "3.14159" becomes "3.14".
  appendRecord(line, L"Marks",
               {{L"name", ODValue(L"Mark")},
                {L"spot", ODValue(AcGePoint3d(1.26, 2.04, -0.55))},
                {L"size", ODValue(L"3.14159")}});
  session_->userSelects({line});
  run(L"vtxtest_round\n");
  const AcGePoint3d spot = valueOf(line, L"Marks", L"spot").asPoint();
  EXPECT_EQ(spot.x, 1.3);
  EXPECT_EQ(spot.y, 2.0);
  EXPECT_EQ(spot.z, -0.6);
  EXPECT_EQ(valueOf(line, L"Marks", L"size").asText(), L"3.14");
}

// Rounding one object's records can make the entity carry an object after it (here through a
// key field of type real): that object's records are rounded too, as when every object is
// asked anew.
TEST_F(RoundCommandTest, RecordsThatRoundingMakesNameALaterObjectAreRoundedForItToo) {
  addObject(L"Alpha", 1,
            {keyedTable(L"Gauges", {fieldOf(L"x", FieldTypeReal, FieldModeFree, L"0.0"),
                                    fieldOf(L"y", FieldTypeReal, FieldModeFree, L"0.00")})});
  addObject(L"Beta", 1,
            {{L"Gauges",
              {fieldOf(L"name", FieldTypeCharacter, FieldModeFree, L""),
               fieldOf(L"x", FieldTypeReal, FieldModeKey, L"7.3"),
               fieldOf(L"y", FieldTypeReal, FieldModeFree, L"0")}}});
  const AcDbObjectId line = addLine();
  // Under Alpha, x rounds to 7.3 and y to 4.67. x then equals Beta's key default 7.3, so Beta's
  // zero-decimal y rounds the value to 5.0.
  appendRecord(line, L"Gauges",
               {{L"name", ODValue(L"Alpha")}, {L"x", ODValue(7.26)}, {L"y", ODValue(4.666)}});
  session_->userSelects({line});
  run(L"vtxtest_round\n");
  EXPECT_EQ(valueOf(line, L"Gauges", L"x").asReal(), 7.3);
  EXPECT_EQ(valueOf(line, L"Gauges", L"y").asReal(), 5.0);
}

TEST_F(RoundCommandTest, NothingToRoundIsReportedAndAnEmptyDrawingIsNoSelection) {
  // Enter answers the selection prompt with nothing picked. In an empty drawing the command
  // reports no selection and never prints Completed.
  session_->user().enter();
  run(L"vtxtest_round\n");
  EXPECT_NE(transcript().find(L"Error: no objects selected.\n"), std::wstring::npos)
      << transcript();
  EXPECT_EQ(transcript().find(L"Completed"), std::wstring::npos);
}

}  // namespace
