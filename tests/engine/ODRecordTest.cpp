/*
 * Tests Object Data records on entities. A table's records live in one XRecord, named after the
 * table, in the entity's extension dictionary, with one item per column in column order. The round
 * trip shows the codes: integer 90, real 40, character 1, point 10. The fixture defines tables in
 * od_ and appends records by position. It also walks records through ODRecordIterator, which runs
 * over an entity's table entries in name order and over each entry's records in storage order. The
 * walks show that foreign items and entries are kept, that removal shifts later records into
 * place, and that one cursor can be reused across entities.
 */
#include <memory>

#include "DrawingFixture.h"
#include "acmap.h"
#include "db_fixtures.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "ent_curves.h"

using namespace testing_engine;

namespace {

class RecordTest : public DrawingTest {
 protected:
  // Reads the table back by name after ensuring it. A failed read is reported through EXPECT_EQ,
  // and the returned pointer may then be empty.
  std::unique_ptr<ODStoredTable> define(const ODTableDefinition& table) {
    EXPECT_NE(ensureStoredTable(table, od_), 1);
    std::unique_ptr<ODStoredTable> stored;
    EXPECT_EQ(readStoredTable(od_, stored, table.name), AcMap::kOk);
    return stored;
  }
  // Appends a record whose columns take the values in order.
  int append(const ODStoredTable& table, AcDbObjectId entity, const std::vector<ODValue>& values) {
    ODRecord record;
    // initRecordFromStoredTable gives the record the table's name and typed columns. Columns
    // without a value in values keep the defaults it set.
    initRecordFromStoredTable(table, record);
    for (std::size_t i = 0; i < values.size(); ++i) record.columns[i].value().assign(values[i]);
    return appendEntityRecord(table, record, entity);
  }
  // "table:v1|v2|..." per record, walking the entity with a fresh iterator.
  std::vector<std::wstring> walk(AcDbObjectId entity) {
    ODRecordIterator it;
    return walk(it, entity, false);
  }
  // The same with the given cursor, started by id or on the entity held open.
  std::vector<std::wstring> walk(ODRecordIterator& it, AcDbObjectId entity, bool held) {
    std::vector<std::wstring> out;
    AcDbObjectPointer<AcDbEntity> open;
    if (held) open.open(entity, AcDb::kForRead);
    // A start that fails, as for an entity with no records, gives an empty list, so such entities
    // compare equal to a walk with a fresh cursor.
    if ((held ? it.start(*open.object()) : it.start(entity)) != AcMap::kOk) return out;
    ODRecord record;
    for (; !it.done(); it.next()) {
      if (it.getRecord(record) != AcMap::kOk) continue;
      std::wstring text = record.tableName + L":";
      for (std::size_t i = 0; i < record.columns.size(); ++i)
        text += (i ? L"|" : L"") + formatValue(record.columns[i].value());
      out.push_back(text);
    }
    return out;
  }
};

// The table is written as "All" and read as "all", so the lookup ignores case. describeXrecord
// prints the point as 1,2,3, while formatValue prints six decimals per coordinate.
TEST_F(RecordTest, AllFourTypesRoundTrip) {
  std::vector<ODColumn> columns = {
      ODColumn(L"i", ODValueType::Integer), ODColumn(L"r", ODValueType::Real),
      ODColumn(L"c", ODValueType::Character), ODColumn(L"p", ODValueType::Point)};
  ASSERT_EQ(writeStoredTable(od_, L"All", columns), AcMap::kOk);
  std::unique_ptr<ODStoredTable> table;
  ASSERT_EQ(readStoredTable(od_, table, L"all"), AcMap::kOk);
  const AcDbObjectId line = addLine();
  ASSERT_EQ(append(*table, line,
                   {ODValue(-7), ODValue(2.5), ODValue(L"Road A"), ODValue(AcGePoint3d(1, 2, 3))}),
            AcMap::kOk);
  EXPECT_EQ(describeXrecord(entryOf(line, L"All")),
            (std::vector<std::wstring>{L"90:-7", L"40:2.5", L"1:Road A", L"10:1,2,3"}));
  EXPECT_EQ(walk(line),
            (std::vector<std::wstring>{L"All:-7|2.5|Road A|1.000000,2.000000,3.000000"}));

  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord record;
  ASSERT_EQ(it.getRecord(record), AcMap::kOk);
  record.columns[3].setPoint(AcGePoint3d(4, 5, 6));
  record.columns[2].setText(L"Road B");
  // updateRecord rewrites only the changed items of the record in place: the integer and real stay
  // as before.
  ASSERT_EQ(it.updateRecord(record), AcMap::kOk);
  EXPECT_EQ(describeXrecord(entryOf(line, L"All")),
            (std::vector<std::wstring>{L"90:-7", L"40:2.5", L"1:Road B", L"10:4,5,6"}));
}

// An empty record is filled from the table before it is stored. tableName becomes "T", and the
// values take the defaults 0 and "".
TEST_F(RecordTest, AppendingAnEmptyRecordCreatesDictionaryAndDefaults) {
  auto table = define(makeTable(L"T", {{L"a", FieldTypeInteger}, {L"b", FieldTypeCharacter}}));
  const AcDbObjectId line = addLine();
  ODRecord empty;
  ASSERT_EQ(appendEntityRecord(*table, empty, line), AcMap::kOk);
  EXPECT_EQ(empty.tableName, L"T");
  EXPECT_EQ(describeXrecord(entryOf(line, L"T")), (std::vector<std::wstring>{L"90:0", L"1:"}));
}

// The three foreign entries are named so that they sort around "A" and "B". 200 three-column
// records share one XRecord (600 items). collectRecordTables lists one table name per record, 201
// in all, A's first.
TEST_F(RecordTest, ManyRecordsOfTwoTablesWalkInStorageOrder) {
  auto a = define(makeTable(
      L"A", {{L"k", FieldTypeCharacter}, {L"n", FieldTypeInteger}, {L"r", FieldTypeReal}}));
  auto b = define(makeTable(L"B", {{L"k", FieldTypeCharacter}}));
  const AcDbObjectId line = addLine();
  const AcDbObjectId ext = ensureExtensionDictionary(line);
  putXrecord(ext, L"AAA_other", {{1, L"keep"}});
  putXrecord(ext, L"Ab_other", {{70, 3}});
  putXrecord(ext, L"Z_other", {{40, 1.5}});
  std::vector<std::wstring> expected;
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(append(*a, line, {ODValue(L"obj"), ODValue(i), ODValue(i / 2.0)}), AcMap::kOk);
    expected.push_back(L"A:obj|" + std::to_wstring(i) + L"|" + formatValue(ODValue(i / 2.0)));
  }
  ASSERT_EQ(append(*b, line, {ODValue(L"other")}), AcMap::kOk);
  expected.push_back(L"B:other");

  EXPECT_EQ(walk(line), expected);
  EXPECT_EQ(describeXrecord(entryOf(line, L"A")).size(), 600u);
  const std::vector<std::wstring> tables = collectRecordTables(line);
  ASSERT_EQ(tables.size(), 201u);
  EXPECT_EQ(tables.front(), L"A");
  EXPECT_EQ(tables.back(), L"B");
  EXPECT_EQ(describeXrecord(entryOf(line, L"AAA_other")), (std::vector<std::wstring>{L"1:keep"}));
  EXPECT_EQ(describeXrecord(entryOf(line, L"Ab_other")), (std::vector<std::wstring>{L"70:3"}));
}

// The second record has a 70 item where the integer belongs, so that column reads as None. The
// update writes "Y" and 9.5 but leaves 70:2 and the other two records untouched. A record one
// column short is not a whole record of A and is refused.
TEST_F(RecordTest, UpdateChangesOnlyItsRecordAndKeepsForeignItems) {
  auto a = define(makeTable(
      L"A", {{L"k", FieldTypeCharacter}, {L"n", FieldTypeInteger}, {L"r", FieldTypeReal}}));
  const AcDbObjectId line = addLine();
  const AcDbObjectId ext = ensureExtensionDictionary(line);
  putXrecord(ext, L"A",
             {{1, L"x"},
              {90, 1},
              {40, 1.0},
              {1, L"y"},
              {70, 2},
              {40, 2.0},
              {1, L"z"},
              {90, 3},
              {40, 3.0}});
  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord record;
  ASSERT_EQ(it.getRecord(record), AcMap::kOk);
  ASSERT_EQ(it.next(), AcMap::kOk);
  ASSERT_EQ(it.getRecord(record), AcMap::kOk);
  EXPECT_EQ(record.columns[1].type(), ODValueType::None);  // the foreign item
  record.columns[0].value() = ODValue(L"Y");
  record.columns[2].value() = ODValue(9.5);
  ASSERT_EQ(it.updateRecord(record), AcMap::kOk);
  EXPECT_EQ(describeXrecord(entryOf(line, L"A")),
            (std::vector<std::wstring>{L"1:x", L"90:1", L"40:1", L"1:Y", L"70:2", L"40:9.5", L"1:z",
                                       L"90:3", L"40:3"}));
  record.columns.pop_back();
  EXPECT_EQ(it.updateRecord(record), AcMap::kErrNotFound);  // not a whole record of the table
}

// After the last record of an entry is removed, the cursor stays at that end, so next is needed to
// move on. Each entity holds 5 A records and 1 B record, 6 in all. kept keeps its foreign entry,
// while cleared, left with no entries, loses its extension dictionary too.
TEST_F(RecordTest, RemovalWhileIteratingEndsAndClearsEverything) {
  auto a = define(makeTable(L"A", {{L"k", FieldTypeCharacter}, {L"n", FieldTypeInteger}}));
  auto b = define(makeTable(L"B", {{L"k", FieldTypeCharacter}}));
  const AcDbObjectId kept = addLine();
  const AcDbObjectId cleared = addLine();
  putXrecord(ensureExtensionDictionary(kept), L"foreign", {{1, L"x"}});
  for (AcDbObjectId line : {kept, cleared}) {
    for (int i = 0; i < 5; ++i) append(*a, line, {ODValue(L"a"), ODValue(i)});
    append(*b, line, {ODValue(L"b")});
  }
  for (AcDbObjectId line : {kept, cleared}) {
    ODRecordIterator it;
    ASSERT_EQ(it.start(line), AcMap::kOk);
    ODRecord record;
    int removed = 0;
    while (!it.done()) {
      ASSERT_EQ(it.getRecord(record), AcMap::kOk);
      ASSERT_EQ(it.removeRecord(), AcMap::kOk);
      ++removed;
      if (it.atEnd()) it.next();
      ASSERT_LT(removed, 100);
    }
    EXPECT_EQ(removed, 6);
    EXPECT_TRUE(collectRecordTables(line).empty());
  }
  EXPECT_TRUE(entryOf(kept, L"A").isNull());
  EXPECT_FALSE(entryOf(kept, L"foreign").isNull());
  EXPECT_TRUE(extensionDictionaryOf(cleared).isNull());
}

// Removing the first record puts the second under the cursor, and that record is also the last, so
// atEnd is true.
TEST_F(RecordTest, RemovingTheFirstOfTwoMovesTheSecondIntoPlace) {
  auto a = define(makeTable(L"A", {{L"n", FieldTypeInteger}}));
  const AcDbObjectId line = addLine();
  append(*a, line, {ODValue(1)});
  append(*a, line, {ODValue(2)});
  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord record;
  ASSERT_EQ(it.getRecord(record), AcMap::kOk);
  ASSERT_EQ(it.removeRecord(), AcMap::kOk);
  EXPECT_FALSE(it.atEnd());
  ASSERT_EQ(it.getRecord(record), AcMap::kOk);
  EXPECT_EQ(record.columns[0].value().asInt(), 2);
  EXPECT_TRUE(it.atEnd());
}

// B's entry sorts before LongTableName's, so B's record is walked first. Reusing one cursor,
// started either by id or on the open entity, over entities with more, fewer, or no entries must
// give the same result as a fresh cursor each time.
TEST_F(RecordTest, OneCursorWalksEntitiesOneAfterAnotherAsFreshOnes) {
  auto a =
      define(makeTable(L"LongTableName", {{L"k", FieldTypeCharacter}, {L"n", FieldTypeInteger}}));
  auto b = define(makeTable(L"B", {{L"n", FieldTypeInteger}}));
  const AcDbObjectId many = addLine();
  putXrecord(ensureExtensionDictionary(many), L"AAA_other", {{1, L"keep"}});
  append(*a, many, {ODValue(L"x"), ODValue(1)});
  append(*a, many, {ODValue(L"y"), ODValue(2)});
  append(*b, many, {ODValue(3)});
  const AcDbObjectId onlyB = addLine();
  append(*b, onlyB, {ODValue(4)});
  const AcDbObjectId bare = addLine();
  const AcDbObjectId onlyA = addLine();
  append(*a, onlyA, {ODValue(L"z"), ODValue(5)});

  ASSERT_EQ(walk(many),
            (std::vector<std::wstring>{L"B:3", L"LongTableName:x|1", L"LongTableName:y|2"}));
  // Fewer entries after more, none, then more again: nothing is left over from before.
  for (bool held : {false, true}) {
    ODRecordIterator it;
    for (AcDbObjectId entity : {many, onlyB, bare, many, onlyA})
      EXPECT_EQ(walk(it, entity, held), walk(entity)) << held;
  }
}

// No extension dictionary, or only foreign entries, gives kErrNotFound; an erased entity gives
// kErrEntityOpen. An iterator made for table B succeeds on an entity that carries only A records,
// but is done at once.
TEST_F(RecordTest, StartCodes) {
  auto a = define(makeTable(L"A", {{L"n", FieldTypeInteger}}));
  auto b = define(makeTable(L"B", {{L"n", FieldTypeInteger}}));
  const AcDbObjectId bare = addLine();
  ODRecordIterator it;
  EXPECT_EQ(it.start(bare), AcMap::kErrNotFound);
  EXPECT_TRUE(it.done());

  const AcDbObjectId foreignOnly = addLine();
  putXrecord(ensureExtensionDictionary(foreignOnly), L"other", {{1, L"x"}});
  EXPECT_EQ(it.start(foreignOnly), AcMap::kErrNotFound);

  const AcDbObjectId erased = addLine();
  {
    AcDbObjectPointer<AcDbEntity> entity(erased, AcDb::kForWrite);
    entity->erase();
  }
  EXPECT_EQ(it.start(erased), AcMap::kErrEntityOpen);

  const AcDbObjectId carriesA = addLine();
  append(*a, carriesA, {ODValue(1)});
  auto filtered = createODRecordIteratorForTable(*b);
  EXPECT_EQ(filtered->start(carriesA), AcMap::kOk);
  EXPECT_TRUE(filtered->done());
}

// The entity sits on layer "Locked", so append fails with kErrEntityOpen, and no extension
// dictionary is left behind.
TEST_F(RecordTest, AnEntityThatCannotBeWrittenGetsNoRecord) {
  auto a = define(makeTable(L"A", {{L"n", FieldTypeInteger}}));
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line->setLayer(dbtest::addLayer(db_, L"Locked", {false, false, true, false}));
  const AcDbObjectId locked = dbtest::appendEntity(db_, line);
  ODRecord record;
  EXPECT_EQ(appendEntityRecord(*a, record, locked), AcMap::kErrEntityOpen);
  EXPECT_TRUE(extensionDictionaryOf(locked).isNull());
}

// A Real where the table has an integer, or a missing column, gives kErrTypeMismatch. A record of
// table B gives kErrNotFound. None of these writes an entry.
TEST_F(RecordTest, AppendChecksTheRecordAgainstItsTable) {
  auto a = define(makeTable(L"A", {{L"k", FieldTypeCharacter}, {L"n", FieldTypeInteger}}));
  auto b = define(makeTable(L"B", {{L"k", FieldTypeCharacter}}));
  const AcDbObjectId line = addLine();
  ODRecord wrongTypes;
  wrongTypes.tableName = L"A";
  wrongTypes.columns = {ODColumn(L"k", ODValueType::Character), ODColumn(L"n", ODValueType::Real)};
  EXPECT_EQ(appendEntityRecord(*a, wrongTypes, line), AcMap::kErrTypeMismatch);
  ODRecord tooShort;
  tooShort.tableName = L"A";
  tooShort.columns = {ODColumn(L"k", ODValueType::Character)};
  EXPECT_EQ(appendEntityRecord(*a, tooShort, line), AcMap::kErrTypeMismatch);
  ODRecord otherTable;
  initRecordFromStoredTable(*b, otherTable);
  EXPECT_EQ(appendEntityRecord(*a, otherTable, line), AcMap::kErrNotFound);
  EXPECT_TRUE(entryOf(line, L"A").isNull());
}

// findColumn ignores case and gives -1 when the column is absent. getColumn rejects indexes
// outside the list. addColumn refuses a name already present in another case. Index -1 appends and
// 0 inserts at the front, while 1 on a one-column list and -2 are refused. The list ends as a,
// Name, b.
TEST(ColumnListTest, FindGetAndAdd) {
  std::vector<ODColumn> columns = {ODColumn(L"Name", ODValueType::Character)};
  EXPECT_EQ(findColumn(columns, L"NAME"), 0);
  EXPECT_EQ(findColumn(columns, L"other"), -1);
  ODColumn column;
  EXPECT_EQ(getColumn(columns, column, 0), AcMap::kOk);
  EXPECT_EQ(column.name(), L"Name");
  EXPECT_EQ(getColumn(columns, column, 1), AcMap::kErrNotFound);
  EXPECT_EQ(getColumn(columns, column, -1), AcMap::kErrNotFound);

  struct Case {
    const wchar_t* name;
    int index;
    int code;
  };
  const Case cases[] = {{L"name", -1, AcMap::kErrNameExists},
                        {L"b", 1, AcMap::kErrNotFound},
                        {L"b", -2, AcMap::kErrNotFound},
                        {L"b", -1, AcMap::kOk},
                        {L"a", 0, AcMap::kOk}};
  for (const Case& c : cases)
    EXPECT_EQ(addColumn(columns, ODColumn(c.name, ODValueType::Integer), c.index), c.code)
        << c.index;
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].name(), L"a");
  EXPECT_EQ(columns[2].name(), L"b");
}

}  // namespace
