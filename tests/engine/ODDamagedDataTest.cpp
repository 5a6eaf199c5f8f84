// Foreign or damaged Object Data: every walk ends, nothing crashes, and no write shifts the
// records that follow.
#include <memory>

#include "DrawingFixture.h"
#include "acmap.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"

using namespace testing_engine;

namespace {

// SetUp stores four definitions in od_: table T, a table "Empty" with no items, a table "Junk"
// made only of restype-70 items, and "NotXrecord", which is a dictionary rather than an XRecord.
// table_ is then read from T for the append tests.
class DamagedDataTest : public DrawingTest {
 protected:
  // The table T of two columns (k text, n integer) and an entity whose extension dictionary
  // holds the given entries.
  AcDbObjectId entityWith(const std::vector<std::pair<std::wstring, std::vector<Item>>>& entries) {
    const AcDbObjectId line = addLine();
    const AcDbObjectId ext = ensureExtensionDictionary(line);
    for (const auto& [key, items] : entries) putXrecord(ext, key, items);
    return line;
  }
  // The guard ends the loop after 1000 steps, so a walk that never reaches done fails its
  // comparison instead of hanging. Records that cannot be read are skipped. A column with type
  // None prints as "-".
  std::vector<std::wstring> walk(AcDbObjectId entity) {
    std::vector<std::wstring> out;
    ODRecordIterator it;
    it.start(entity);
    ODRecord record;
    for (int guard = 0; !it.done() && guard < 1000; ++guard, it.next()) {
      if (it.getRecord(record) != AcMap::kOk) continue;
      std::wstring text = record.tableName + L":";
      for (const ODColumn& c : record.columns)
        text += c.type() == ODValueType::None ? L"-|" : formatValue(c.value()) + L"|";
      out.push_back(text);
    }
    return out;
  }
  void SetUp() override {
    DrawingTest::SetUp();
    putXrecord(*od_, L"T", {{1, L"k"}, {1, L""}, {1, L"n"}, {90, 0}});
    putXrecord(*od_, L"Empty", {});
    putXrecord(*od_, L"Junk", {{70, 1}, {70, 2}});
    putDictionary(*od_, L"NotXrecord");
    readStoredTable(od_, table_, L"T");
  }
  std::unique_ptr<ODStoredTable> table_;
};

// "a",1,"b" against T's two columns leaves the second record short, so its n prints "-". A 70 item
// in the integer place also reads as None. A table without columns yields no record, yet the T
// entry after it is still read. Junk tables and non-XRecord definitions yield nothing.
TEST_F(DamagedDataTest, WalksEndAndSkipWhatCannotBeRead) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::wstring, std::vector<Item>>> entries;
    std::vector<std::wstring> records;
  };
  const std::vector<Case> cases = {
      {"short last record", {{L"T", {{1, L"a"}, {90, 1}, {1, L"b"}}}}, {L"T:a|1|", L"T:b|-|"}},
      {"foreign restype inside a record", {{L"T", {{1, L"a"}, {70, 4}}}}, {L"T:a|-|"}},
      {"table without columns",
       {{L"Empty", {{1, L"a"}}}, {L"T", {{1, L"x"}, {90, 2}}}},
       {L"T:x|2|"}},
      {"table of junk items", {{L"Junk", {{1, L"a"}, {90, 1}}}}, {}},
      {"definition that is no XRecord", {{L"NotXrecord", {{1, L"a"}}}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(entityWith(c.entries)), c.records) << c.what;
}

// The entity's T entry is a dictionary. The walk skips it, and append fails with kErrOpenFailed
// rather than replacing it, since entryOf still returns the same object.
TEST_F(DamagedDataTest, AnEntryThatIsNoXRecordIsSkippedAndNeverReplaced) {
  const AcDbObjectId line = addLine();
  const AcDbObjectId foreign = putDictionary(ensureExtensionDictionary(line), L"T");
  EXPECT_TRUE(walk(line).empty());
  ODRecord record;
  EXPECT_EQ(appendEntityRecord(*table_, record, line), AcMap::kErrOpenFailed);
  EXPECT_EQ(entryOf(line, L"T"), foreign);
}

// The XRecord ends in a short record. Appending after it would misalign every later record, so
// append is refused and the three items stay as they were.
TEST_F(DamagedDataTest, AppendAfterAShortRecordIsRefused) {
  const AcDbObjectId line = entityWith({{L"T", {{1, L"a"}, {90, 1}, {1, L"b"}}}});
  ODRecord record;
  EXPECT_EQ(appendEntityRecord(*table_, record, line), AcMap::kErrNotFound);
  EXPECT_EQ(describeXrecord(entryOf(line, L"T")),
            (std::vector<std::wstring>{L"1:a", L"90:1", L"1:b"}));
}

// The first getRecord/next reaches the short second record. Removing it drops only its "1:b" item,
// and the complete first record stays.
TEST_F(DamagedDataTest, RemovingAShortRecordCutsOnlyItsItems) {
  const AcDbObjectId line = entityWith({{L"T", {{1, L"a"}, {90, 1}, {1, L"b"}}}});
  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord record;
  it.getRecord(record);
  it.next();
  it.getRecord(record);
  ASSERT_TRUE(it.atEnd());
  ASSERT_EQ(it.removeRecord(), AcMap::kOk);
  EXPECT_EQ(describeXrecord(entryOf(line, L"T")), (std::vector<std::wstring>{L"1:a", L"90:1"}));
}

// held keeps the XRecord open for write. The iterator's update and remove then both return
// kErrNotFound instead of writing.
TEST_F(DamagedDataTest, AnXRecordOpenElsewhereIsNotWritten) {
  const AcDbObjectId line = entityWith({{L"T", {{1, L"a"}, {90, 1}}}});
  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord record;
  ASSERT_EQ(it.getRecord(record), AcMap::kOk);
  AcDbObjectPointer<AcDbXrecord> held(entryOf(line, L"T"), AcDb::kForWrite);
  EXPECT_EQ(it.updateRecord(record), AcMap::kErrNotFound);
  EXPECT_EQ(it.removeRecord(), AcMap::kErrNotFound);
}

}  // namespace
