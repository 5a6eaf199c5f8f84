// The description reader with the drawing engine's Object Data store behind it, and records
// that go through a saved drawing: the seams between the reader, the store and the files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acmap.h"
#include "dbblockiterators.h"
#include "dbmain.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "ent_curves.h"
#include "hosttest.h"
#include "model/Description.h"
#include "model/TextUtil.h"
#include "win_testing.h"

namespace {

constexpr const wchar_t* kPath = L"C:\\work\\desc.txt";
constexpr const char* kRoads =
    "obj_name\tRoad\t1\t0\nobj_type\tLine\nod_name\tRoads\nod_key\tname\n"
    "od_fld\twidth\tWidth\treal\t2.5\n";

class ReaderStoreTest : public ::testing::Test {
 protected:
  AcDbDatabase* db() const { return acdbHostApplicationServices()->workingDatabase(); }
  AcDbObjectId* od() const {
    AcDbObjectId* id = nullptr;
    getODDictionaryId(db(), id);
    return id;
  }
  std::vector<std::wstring> storedNames(const std::wstring& table) const {
    std::unique_ptr<ODStoredTable> stored;
    std::vector<std::wstring> names;
    if (readStoredTable(od(), stored, table) != AcMap::kOk) return names;
    for (const ODColumn& column : stored->columns) names.push_back(column.name());
    return names;
  }
  // Reads the text with the engine's drawing installed, as the module does, and the
  // document locked as a command has it (unless told otherwise); the messages printed are in
  // `messages`.
  Description read(const std::string& text, bool locked = true) {
    sandbox.writeFile(kPath, text);
    const std::size_t before = session.transcript().size();
    if (locked) acDocManager->lockDocument(session.document());
    InstalledEngineReaderDrawing installed;
    Description description(kPath);
    if (locked) acDocManager->unlockDocument(session.document());
    messages = session.transcript().substr(before);
    return description;
  }
  struct Lock {
    explicit Lock(AcApDocument* doc) : doc(doc) { acDocManager->lockDocument(doc); }
    ~Lock() { acDocManager->unlockDocument(doc); }
    AcApDocument* doc;
  };

  host::testing::ScopedSandbox sandbox;
  host::testing::ScopedProfile profile;
  host::testing::ScopedWinControls controls;
  host::testing::Session session;
  std::wstring messages;
};

TEST_F(ReaderStoreTest, TheTableIsCreatedInTheDrawing) {
  EXPECT_TRUE(storedNames(L"Roads").empty());
  const Description d = read(kRoads);
  EXPECT_EQ(messages, L"");
  ASSERT_EQ(d.objects.size(), 1u);
  EXPECT_EQ(storedNames(L"roads"), (std::vector<std::wstring>{L"name", L"width"}));
  ASSERT_EQ(d.tableKeys.count(L"roads"), 1u);
  EXPECT_EQ(d.tableKeys.at(L"roads").keyFields, std::vector<std::wstring>{L"name"});
}

// The description keeps the columns the drawing stored when it was read, also after the
// drawing's store has let the table go.
TEST_F(ReaderStoreTest, TheKeyColumnsStayAsReadAfterTheStoreLetsTheTableGo) {
  const Description d = read(kRoads);
  ASSERT_EQ(messages, L"");
  {
    Lock lock(session.document());
    AcDbObjectPointer<AcDbDictionary> tables(*od(), AcDb::kForWrite);
    ASSERT_TRUE(tables);
    AcDbObjectId removed;
    ASSERT_EQ(tables->remove(L"Roads", removed), Acad::eOk);
  }
  EXPECT_TRUE(storedNames(L"Roads").empty());
  const std::shared_ptr<const std::vector<ODColumn>>& columns = d.tableKeys.at(L"roads").columns;
  ASSERT_TRUE(columns);
  std::vector<std::wstring> names;
  for (const ODColumn& column : *columns) names.push_back(column.name());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"name", L"width"}));
}

// The columns kept for the tables the reading created are those a read of the drawing gives,
// and tables of the very same columns hold one list of them.
TEST_F(ReaderStoreTest, CreatedTablesKeepTheColumnsAReadOfTheDrawingGives) {
  const Description d = read(std::string(kRoads) +
                             "obj_name\tPath\t1\t0\nobj_type\tLine\nod_name\tPaths\n"
                             "od_key\tname\nod_fld\twidth\tWidth\treal\t1\n"
                             "obj_name\tStream\t1\t0\nobj_type\tLine\nod_name\tRivers\n"
                             "od_key\tname\nod_fld\tdepth\tDepth\tinteger\t1\n");
  ASSERT_EQ(messages, L"");
  for (const wchar_t* name : {L"Roads", L"Paths", L"Rivers"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<ODStoredTable> stored;
    ASSERT_EQ(readStoredTable(od(), stored, name), AcMap::kOk);
    const std::shared_ptr<const std::vector<ODColumn>>& kept =
        d.tableKeys.at(toLowerCopy(name)).columns;
    ASSERT_TRUE(kept);
    EXPECT_TRUE(identicalColumns(*kept, stored->columns));
  }
  EXPECT_EQ(d.tableKeys.at(L"roads").columns, d.tableKeys.at(L"paths").columns);
  EXPECT_NE(d.tableKeys.at(L"roads").columns, d.tableKeys.at(L"rivers").columns);
}

// A table of no columns created first is told from one whose columns could not be read.
TEST_F(ReaderStoreTest, ATableCreatedWithoutColumnsKeepsAnEmptyList) {
  const Description d = read("obj_name\tPost\t1\t0\nobj_type\tPoint\nod_name\tPosts\n");
  ASSERT_EQ(d.objects.size(), 1u);
  const std::shared_ptr<const std::vector<ODColumn>>& kept = d.tableKeys.at(L"posts").columns;
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->empty());
}

TEST_F(ReaderStoreTest, ATableOfOtherColumnsIsAMismatch) {
  Lock lock(session.document());
  ASSERT_EQ(writeStoredTable(od(), L"ROADS", {ODColumn(L"name", ODValueType::Character)}),
            AcMap::kOk);
  const Description d = read(kRoads);
  EXPECT_EQ(messages, L"5: error: table 'Roads' does not match existing definition\n");
  EXPECT_TRUE(d.objects.empty());
  EXPECT_EQ(storedNames(L"Roads"), std::vector<std::wstring>{L"name"});
}

// Outside a command the document is not locked, and the drawing refuses the new table.
TEST_F(ReaderStoreTest, ARefusedCreationEndsTheReading) {
  const Description d = read(kRoads, false);
  EXPECT_NE(messages.find(L"error: table 'Roads' does not match existing definition"),
            std::wstring::npos)
      << messages;
  EXPECT_TRUE(d.objects.empty());
  EXPECT_TRUE(storedNames(L"Roads").empty());
}

// A record attached to an entity survives saving the drawing and reopening it, and the
// reopened drawing's store still names the object that the description defines.
TEST_F(ReaderStoreTest, RecordsSurviveASavedAndReopenedDrawing) {
  const Description d = read(kRoads);
  ASSERT_EQ(d.objects.size(), 1u);
  AcDbObjectId line;
  Lock lock(session.document());
  {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db()->modelSpaceId(), AcDb::kForWrite);
    auto* entity = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    ASSERT_EQ(space->appendAcDbEntity(line, entity), Acad::eOk);
    entity->close();
  }
  const ObjectDefinition& road = d.objects.begin()->second.definition;
  ASSERT_TRUE(attachDefaultRecord(road.tables.front(), line, road, od()));
  sandbox.makeFolder(L"C:\\out");
  ASSERT_EQ(db()->saveAs(L"C:\\out\\roads.dxf"), Acad::eOk);

  AcDbDatabase reopened(false, true);
  ASSERT_EQ(reopened.readDwgFile(L"C:\\out\\roads.dxf"), Acad::eOk);
  AcDbDatabase* previous = db();
  acdbHostApplicationServices()->setWorkingDatabase(&reopened);
  AcDbObjectId* reopenedOd = nullptr;
  getODDictionaryId(&reopened, reopenedOd);
  std::vector<AcDbObjectId> lines;
  for (auto it = host::db::BlockIterators::over(reopened.modelSpaceId()); !it.done(); it.step()) {
    AcDbObjectId id;
    if (it.getEntityId(id) == Acad::eOk) lines.push_back(id);
  }
  ASSERT_EQ(lines.size(), 1u);
  ODRecordIterator records;
  ASSERT_EQ(records.start(lines[0]), AcMap::kOk);
  ODRecord record;
  ASSERT_EQ(records.getRecord(record), AcMap::kOk);
  EXPECT_TRUE(equalsNoCase(record.tableName, L"Roads"));
  ASSERT_EQ(record.columns.size(), 2u);
  EXPECT_EQ(formatValue(record.columns[0].value()), L"Road");
  EXPECT_EQ(formatValue(record.columns[1].value()), L"2.5");
  records.next();
  EXPECT_TRUE(records.done());
  EXPECT_TRUE(isEntityOfObject(d, reopenedOd, lines[0], L"road", true, false));
  acdbHostApplicationServices()->setWorkingDatabase(previous);
}

}  // namespace
