/*
 * Tests of the stored-definition layer. ensureStoredTable writes a definition from a table
 * description. readStoredTable and storedTableMatches find it whatever the case of the name, and
 * columnsOfDefinition turns a raw chain of name/default items into typed columns. A table written
 * or read right after one with identical columns reuses that table's column list, and
 * listTableNames lists stored names. Each test works on DrawingTest's drawing and its object-data
 * dictionary and checks results through the stored chain or the returned status.
 */
#include <memory>

#include "DrawingFixture.h"
#include "acmap.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/odstore/ODStoredTable.h"

using namespace testing_engine;

namespace {

class StoredTableTest : public DrawingTest {};

// Returns 2 on the first call, when it writes, and 0 on the second, when the table already exists.
TEST_F(StoredTableTest, EnsureWritesTypedZerosOnceAndFirstOfANameWins) {
  // A repeats a in another case, so only a and b are written. The expected chain is a with integer
  // default 0 (code 90) and b with an empty text default, and the real field A is dropped.
  const ODTableDefinition table = makeTable(
      L"Roads", {{L"a", FieldTypeInteger}, {L"b", FieldTypeCharacter}, {L"A", FieldTypeReal}});
  EXPECT_EQ(ensureStoredTable(table, od_), 2);
  std::unique_ptr<ODStoredTable> stored;
  ASSERT_EQ(readStoredTable(od_, stored, L"Roads"), AcMap::kOk);
  EXPECT_EQ(describeXrecord(stored->id),
            (std::vector<std::wstring>{L"1:a", L"90:0", L"1:b", L"1:"}));
  EXPECT_EQ(ensureStoredTable(table, od_), 0);
  // ROADS names the existing Roads, so the write is refused with kErrNameExists rather than adding
  // a second table.
  EXPECT_EQ(writeStoredTable(od_, L"ROADS", stored->columns), AcMap::kErrNameExists);
}

TEST_F(StoredTableTest, ReadFindsTheStoredSpellingAndLeavesOutputAloneWhenAbsent) {
  ensureStoredTable(makeTable(L"Roads", {{L"key", FieldTypeCharacter}}), od_);
  std::unique_ptr<ODStoredTable> stored;
  // Asked in lower case, the read answers with the name as stored.
  ASSERT_EQ(readStoredTable(od_, stored, L"roads"), AcMap::kOk);
  EXPECT_EQ(stored->name, L"Roads");
  ASSERT_EQ(stored->columns.size(), 1u);
  EXPECT_EQ(stored->columns[0].type(), ODValueType::Character);

  std::unique_ptr<ODStoredTable> absent;
  EXPECT_EQ(readStoredTable(od_, absent, L"rivers"), AcMap::kErrNotFound);
  // On kErrNotFound the output pointer stays null.
  EXPECT_EQ(absent, nullptr);
}

// Definition chains as another application or a damaged drawing may leave them.
TEST_F(StoredTableTest, DefinitionChainsGiveTheirColumns) {
  // Each expected column is "name:type" with the type as a number. The first case fixes the
  // mapping: a default of code 90 gives 1, 40 gives 2, 1 gives 3 and 10 gives 4.
  struct Case {
    const char* what;
    std::vector<Item> chain;
    std::vector<std::wstring> columns;  // "name:type"
  };
  // A column needs a code 1 name followed by a default of one of those four codes, and other items
  // drop out. In "foreign item", a with its code 70 default is lost and b is read next. A name
  // with nothing after it gives no column, and neither does a chain without any name/default pair.
  const std::vector<Case> cases = {
      {"all four types",
       {{1, L"i"},
        {90, 7},
        {1, L"r"},
        {40, 2.5},
        {1, L"c"},
        {1, L"x"},
        {1, L"p"},
        {10, AcGePoint3d(1, 2, 3)}},
       {L"i:1", L"r:2", L"c:3", L"p:4"}},
      {"repeated names, first wins",
       {{1, L"x"}, {90, 1}, {1, L"y"}, {90, 2}, {1, L"X"}, {40, 3.0}},
       {L"x:1", L"y:1"}},
      {"foreign item as default shifts by one",
       {{1, L"a"}, {70, 5}, {1, L"b"}, {40, 0.0}},
       {L"b:2"}},
      {"non-text item as name is passed over", {{90, 1}, {40, 2.0}, {1, L"c"}, {90, 3}}, {L"c:1"}},
      {"odd item at the end", {{1, L"a"}, {90, 1}, {1, L"b"}}, {L"a:1"}},
      {"no pair at all", {{70, 1}, {70, 2}}, {}},
  };
  for (const Case& c : cases) {
    ResbufChain chain = makeChain(c.chain);
    std::vector<std::wstring> got;
    for (const ODColumn& column : columnsOfDefinition(chain.get()))
      got.push_back(column.name() + L":" + std::to_wstring(static_cast<int>(column.type())));
    // The case text marks which chain failed.
    EXPECT_EQ(got, c.columns) << c.what;
  }
}

// A stored table matches only with the same column count, names equal without case and the same
// types. A table not stored at all also counts as a match.
TEST_F(StoredTableTest, MatchesComparesCountNamesWithoutCaseAndTypes) {
  ensureStoredTable(makeTable(L"T", {{L"Name", FieldTypeCharacter}, {L"n", FieldTypeInteger}}),
                    od_);
  struct Case {
    const char* what;
    ODTableDefinition table;
    bool matches;
  };
  const std::vector<Case> cases = {
      // clang-format off
      {"absent table", makeTable(L"Other", {{L"x", FieldTypeReal}}), true},
      {"same", makeTable(L"T", {{L"Name", FieldTypeCharacter}, {L"n", FieldTypeInteger}}), true},
      {"case only", makeTable(L"t", {{L"NAME", FieldTypeCharacter}, {L"N", FieldTypeInteger}}), true},
      {"one field less", makeTable(L"T", {{L"Name", FieldTypeCharacter}}), false},
      {"other name", makeTable(L"T", {{L"Name", FieldTypeCharacter}, {L"m", FieldTypeInteger}}), false},
      {"other type", makeTable(L"T", {{L"Name", FieldTypeCharacter}, {L"n", FieldTypeReal}}), false},
      // clang-format on
  };
  // Only the description varies; the stored T is the same for every case.
  for (const Case& c : cases) EXPECT_EQ(storedTableMatches(c.table, od_), c.matches) << c.what;
}

// The value decides the column's type and becomes its default.
ODColumn columnOf(const wchar_t* name, const ODValue& value) {
  ODColumn column(name, value.type());
  column.value() = value;
  return column;
}

// A table written right after one of the very same columns holds that table's list; one that
// differs in anything a read gives keeps its own.
TEST_F(StoredTableTest, ATableOfTheVerySameColumnsAsTheOneBeforeSharesItsList) {
  // Base mixes a real, an empty text and a point. Each case changes one thing a read would show: a
  // name's case, a type, a default (a negative zero too), a text, a point, the length or the
  // order.
  const std::vector<ODColumn> base = {columnOf(L"width", ODValue(2.5)),
                                      columnOf(L"kind", ODValue(L"")),
                                      columnOf(L"at", ODValue(AcGePoint3d(1, 2, 3)))};
  // Copies base and replaces the column at the given position.
  const auto changed = [&](std::size_t at, const ODColumn& column) {
    std::vector<ODColumn> columns = base;
    columns[at] = column;
    return columns;
  };
  struct Case {
    const char* what;
    std::vector<ODColumn> columns;
    bool shared;
  };
  std::vector<ODColumn> longer = base;
  longer.push_back(columnOf(L"more", ODValue(1)));
  const std::vector<Case> cases = {
      {"the same", base, true},
      {"a name's case", changed(0, columnOf(L"Width", ODValue(2.5))), false},
      {"a type", changed(0, columnOf(L"width", ODValue(2))), false},
      {"a default", changed(0, columnOf(L"width", ODValue(2.75))), false},
      {"the sign of a zero", changed(0, columnOf(L"width", ODValue(-0.0))), false},
      {"a text", changed(1, columnOf(L"kind", ODValue(L"x"))), false},
      {"a point", changed(2, columnOf(L"at", ODValue(AcGePoint3d(1, 2, 4)))), false},
      {"a column more", longer, false},
      {"the order", {base[1], base[0], base[2]}, false},
  };
  // n gives each case its own names A<n> and B<n>, since a write under an existing name fails with
  // kErrNameExists.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring first = L"A" + std::to_wstring(n);
    const std::wstring second = L"B" + std::to_wstring(n++);
    // Base is written immediately before the case's columns, so the table just written is base.
    ASSERT_EQ(writeStoredTable(od_, first, base), AcMap::kOk);
    ASSERT_EQ(writeStoredTable(od_, second, c.columns), AcMap::kOk);
    const auto before = sharedStoredTable(od_, first);
    const auto after = sharedStoredTable(od_, second);
    ASSERT_TRUE(before && after);
    // The lists are shared only in the "the same" case, and every difference listed must end the
    // sharing.
    EXPECT_EQ(after->columns.sharesWith(before->columns), c.shared);
    // Whether shared or not, each table must read back exactly the columns written for it.
    EXPECT_TRUE(identicalColumns(before->columns, base));
    EXPECT_TRUE(identicalColumns(after->columns, c.columns));
  }
}

// Definitions read from the drawing share alike.
TEST_F(StoredTableTest, DefinitionsReadOneAfterAnotherShareTheVerySameColumns) {
  // Roads and Rivers hold the same chain; Rails differs only in its default, 3.5.
  putXrecord(*od_, L"Roads", {{1, std::wstring(L"width")}, {40, 2.5}});
  putXrecord(*od_, L"Rivers", {{1, std::wstring(L"width")}, {40, 2.5}});
  putXrecord(*od_, L"Rails", {{1, std::wstring(L"width")}, {40, 3.5}});
  const auto roads = sharedStoredTable(od_, L"Roads");
  const auto rivers = sharedStoredTable(od_, L"Rivers");
  const auto rails = sharedStoredTable(od_, L"Rails");
  ASSERT_TRUE(roads && rivers && rails);
  // Read one after the other, identical definitions share a list, and Rails gets its own list
  // holding 3.5.
  EXPECT_TRUE(rivers->columns.sharesWith(roads->columns));
  EXPECT_FALSE(rails->columns.sharesWith(rivers->columns));
  ASSERT_EQ(rails->columns.size(), 1u);
  EXPECT_EQ(rails->columns[0].value().asReal(), 3.5);
}

// A dictionary under the key is no definition. Reading reports kErrNotFound, and the table does
// not match, unlike an absent table, which does. Ensuring writes nothing.
TEST_F(StoredTableTest, AnEntryThatIsNoXRecordIsNoReadableTable) {
  putDictionary(*od_, L"Broken");
  std::unique_ptr<ODStoredTable> stored;
  EXPECT_EQ(readStoredTable(od_, stored, L"Broken"), AcMap::kErrNotFound);
  EXPECT_FALSE(storedTableMatches(makeTable(L"Broken", {{L"a", FieldTypeInteger}}), od_));
  EXPECT_EQ(ensureStoredTable(makeTable(L"Broken", {{L"a", FieldTypeInteger}}), od_), 0);
}

TEST_F(StoredTableTest, ListTableNamesOnlyForItsKindAndCreatesNothing) {
  ensureStoredTable(makeTable(L"b", {{L"x", FieldTypeInteger}}), od_);
  ensureStoredTable(makeTable(L"A", {{L"x", FieldTypeInteger}}), od_);
  std::vector<std::wstring> names;
  // For kind 3 no names are listed even though two tables exist.
  EXPECT_EQ(listTableNames(db_, names, 3), AcMap::kOk);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(listTableNames(db_, names, kListTables), AcMap::kOk);
  // The two tables come back as A then b.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"b"}));

  // A new database has no object-data dictionary. Listing succeeds and returns nothing, and the
  // dictionary is still not there afterwards.
  AcDbDatabase other(true, true);
  names.clear();
  EXPECT_EQ(listTableNames(&other, names, kListTables), AcMap::kOk);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(findODDictionary(&other).isNull());
}

}  // namespace
