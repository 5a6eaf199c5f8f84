/*
 * Builds classified drawings for tests. Each object added to the test's own description has its
 * tables stored in the drawing's Object Data dictionary and its key columns recorded. Entities are
 * then classified, or given records and values, through those stored tables. SetUp installs the
 * description as the module's current one and TearDown removes it before the base fixture ends, so
 * commands run in between see it. Every writer holds the build lock for its whole body, while
 * valueOf only reads. Helpers fail through gtest ASSERTs, which return only from the helper and
 * not from the calling test.
 */
#include "ClassifiedFixture.h"

#include <memory>

#include "acmap.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "db_fixtures.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "ent_curves.h"
#include "model/TextUtil.h"

namespace testing_frame {

// Extra fields follow the key field "name" in the order given.
ODTableDefinition keyedTable(const std::wstring& name, std::vector<ODFieldDefinition> more) {
  ODTableDefinition table{name,
                          {fieldOf(L"name", FieldTypeCharacter, FieldModeKey, L"$(obj_name)")}};
  for (ODFieldDefinition& f : more) table.fields.push_back(std::move(f));
  return table;
}

void ClassifiedTest::SetUp() {
  FrameTest::SetUp();
  setModuleResourceHandle(reinterpret_cast<HINSTANCE>(0x1234));
  g_currentDescription = &description_;
}

void ClassifiedTest::TearDown() {
  // Cleared before the base teardown so that nothing reaches the member description once it is
  // gone.
  g_currentDescription = nullptr;
  FrameTest::TearDown();
}

AcDbObjectId* ClassifiedTest::od() const { return getCurrentODDictionaryId(); }

void ClassifiedTest::addObject(const std::wstring& name, int priority,
                               std::vector<ODTableDefinition> tables) {
  const BuildLock lock = buildLock();
  ObjectEntry entry;
  entry.definition = ObjectDefinition(name, L"Line");
  entry.definition.tables = tables;
  entry.priority = priority;
  entry.drawable = true;
  // Keyed by the lower-case name, so adding the same name again in other case replaces the entry.
  description_.objects[toLowerCopy(name)] = entry;
  for (const ODTableDefinition& table : tables) {
    // A result of 1 from ensureStoredTable fails the helper; any other result is accepted.
    ASSERT_NE(ensureStoredTable(table, od()), 1);
    ODTableKeys& keys = description_.tableKeys[toLowerCopy(table.name)];
    keys.columns = storedColumnsOf(*od(), table.name);
    // Key fields already set for a table shared with an earlier object are kept; otherwise the key
    // is "name", as keyedTable makes it.
    if (keys.keyFields.empty()) keys.keyFields = {L"name"};
  }
}

AcDbObjectId ClassifiedTest::addLine() {
  const BuildLock lock = buildLock();
  return dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
}

void ClassifiedTest::classify(AcDbObjectId entity, const std::wstring& objectName) {
  const BuildLock lock = buildLock();
  const ObjectDefinition* object = description_.findObject(objectName);
  ASSERT_NE(object, nullptr);
  // One default record per table of the object; an object name the description lacks fails the
  // helper before anything is attached.
  for (const ODTableDefinition& table : object->tables)
    ASSERT_TRUE(attachDefaultRecord(table, entity, *object, od()));
}

void ClassifiedTest::appendRecord(AcDbObjectId entity, const std::wstring& table,
                                  const std::vector<std::pair<std::wstring, ODValue>>& values) {
  const BuildLock lock = buildLock();
  std::unique_ptr<ODStoredTable> stored;
  ASSERT_EQ(readStoredTable(od(), stored, table), AcMap::kOk);
  ODRecord record;
  initRecordFromStoredTable(*stored, record);
  for (const auto& [name, value] : values) {
    // A column name missing from the stored table fails the helper before the record is appended.
    const int index = findColumn(record.columns, name);
    ASSERT_GE(index, 0);
    record.columns[index].value().assign(value);
  }
  ASSERT_EQ(appendEntityRecord(*stored, record, entity), AcMap::kOk);
}

void ClassifiedTest::setValue(AcDbObjectId entity, const std::wstring& table,
                              const std::wstring& column, const ODValue& value) {
  const BuildLock lock = buildLock();
  std::unique_ptr<ODStoredTable> stored;
  ASSERT_EQ(readStoredTable(od(), stored, table), AcMap::kOk);
  const auto cursor = createODRecordIteratorForTable(*stored);
  ASSERT_EQ(cursor->start(entity), AcMap::kOk);
  ODRecord record;
  for (; !cursor->done(); cursor->next()) {
    ASSERT_EQ(cursor->getRecord(record), AcMap::kOk);
    const int index = findColumn(record.columns, column);
    ASSERT_GE(index, 0);
    // Replaces the value with its own type, as a damaged or foreign record may hold.
    record.columns[index].value() = value;
    ASSERT_EQ(cursor->updateRecord(record), AcMap::kOk);
  }
}

ODValue ClassifiedTest::valueOf(AcDbObjectId entity, const std::wstring& table,
                                const std::wstring& column) {
  std::unique_ptr<ODStoredTable> stored;
  // Returns an empty ODValue when the table is not stored, the entity has no record in it, or the
  // column is missing, so a test cannot tell these cases apart.
  if (readStoredTable(od(), stored, table) != AcMap::kOk) return ODValue();
  const auto cursor = createODRecordIteratorForTable(*stored);
  ODRecord record;
  if (cursor->start(entity) != AcMap::kOk || cursor->getRecord(record) != AcMap::kOk)
    return ODValue();
  const int index = findColumn(record.columns, column);
  return index < 0 ? ODValue() : record.columns[index].value();
}

}  // namespace testing_frame
