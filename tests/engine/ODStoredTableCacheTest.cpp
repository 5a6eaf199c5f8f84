// The cache of stored-definition lookups never answers from what a change made stale, and
// keeps what the change left alone.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DrawingFixture.h"
#include "acmap.h"
#include "acstring.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "engine/odstore/ODStoredTable.h"
#include "engine/odstore/ODStoredTableCache.h"

using namespace testing_engine;

namespace {

class StoredTableCacheTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // The pair (1 "width") then (40 2.5) makes one column, width, with a real default. answer()
    // shows this entry as "Roads: width", which every case of the first test checks before its
    // change.
    roads_ = putXrecord(*od_, L"Roads", {{1, std::wstring(L"width")}, {40, 2.5}});
  }

  // "absent", "no table", or the stored name and the column names.
  std::wstring answer(const std::wstring& name) {
    // Gives one of three answers. No entry gives "absent". An entry that yields no table gives "no
    // table"; a nested dictionary does, as the last case of the first test shows. Otherwise it
    // gives the stored spelling of the name and each column name, so asking "roads" answers
    // "Roads: width".
    const StoredTableLookup lookup = lookUpStoredTable(*od_, name);
    if (!lookup.exists) return L"absent";
    if (!lookup.table) return L"no table";
    std::wstring text = lookup.table->name + L":";
    for (const ODColumn& column : lookup.table->columns) text += L" " + column.name();
    return text;
  }

  // Replaces the record's whole chain through its id and leaves the dictionary untouched, so a
  // change to the entry object alone has to reach the next answer. The ASSERT in this void helper
  // returns only from the helper.
  void setChain(AcDbObjectId id, const std::vector<Item>& items) {
    AcDbObjectPointer<AcDbXrecord> record(id, AcDb::kForWrite);
    ASSERT_TRUE(record);
    ResbufChain chain = makeChain(items);
    record->setFromRbChain(*chain);
  }

  // The dictionary stays open for write only for the length of the call, so the change is closed
  // before the next lookup runs.
  void changeDictionary(const std::function<void(AcDbDictionary&)>& change) {
    AcDbObjectPointer<AcDbDictionary> dict(*od_, AcDb::kForWrite);
    ASSERT_TRUE(dict);
    change(*dict.object());
  }

  // The third argument lets an object that is already erased be opened, which the unerase step
  // (erased false) needs.
  void setErased(AcDbObjectId id, bool erased) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite, true);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->erase(erased), Acad::eOk);
  }

  // Each case starts from a drawing of its own.
  void freshDrawing() {
    // TearDown then SetUp rebuild the drawing and roads_, so the first answer of each case comes
    // from a drawing no earlier case changed.
    TearDown();
    SetUp();
  }

  // Id of the Roads definition record in the current drawing; each freshDrawing replaces it.
  AcDbObjectId roads_;
};

// Each case asks its names first so answers are remembered, makes one change, then asks again and
// expects what a fresh read gives.
TEST_F(StoredTableCacheTest, AnswersFollowEveryChangeOfTheDictionaryAndItsEntries) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::pair<std::wstring, std::wstring>> answers;  // asked name, answer after
  };
  const std::vector<Case> cases = {
      {"a table added under a key asked before in another case",
       [this] {
         // RIVERS was asked and answered absent before this. The added entry must replace that
         // remembered absence, and Roads must still answer as before.
         putXrecord(*od_, L"Rivers", {{1, std::wstring(L"depth")}, {40, 0.0}});
       },
       {{L"RIVERS", L"Rivers: depth"}, {L"roads", L"Roads: width"}}},
      {"an entry replaced under its key",
       [this] {
         // The dictionary finds Roads under ROADS, so this replaces the entry's record while the
         // stored spelling stays Roads. The new column lanes, with integer default 2, must show.
         putXrecord(*od_, L"ROADS", {{1, std::wstring(L"lanes")}, {90, 2}});
       },
       {{L"roads", L"Roads: lanes"}}},
      {"a definition changed in place",
       [this] {
         // Two name/default pairs give the two columns "lanes x". Only the record changes, not the
         // dictionary.
         setChain(roads_,
                  {{1, std::wstring(L"lanes")}, {90, 2}, {1, std::wstring(L"x")}, {40, 1.0}});
       },
       {{L"roads", L"Roads: lanes x"}}},
      {"an entry removed",
       [this] {
         // Once removed, the key no longer exists, so the remembered "Roads: width" must not be
         // given.
         changeDictionary([](AcDbDictionary& d) { EXPECT_EQ(d.remove(L"Roads"), Acad::eOk); });
       },
       {{L"roads", L"absent"}}},
      {"an entry renamed",
       [this] {
         // Both keys are checked. The old one answers absent, and the new one, asked in capitals,
         // answers with its stored spelling Streets.
         changeDictionary(
             [](AcDbDictionary& d) { EXPECT_EQ(d.setName(L"Roads", L"Streets"), Acad::eOk); });
       },
       {{L"roads", L"absent"}, {L"STREETS", L"Streets: width"}}},
      {"an entry respelled",
       [this] {
         // Only the case of the key changes. The lookup still finds the entry, but the name in the
         // answer must become ROADS.
         changeDictionary(
             [](AcDbDictionary& d) { EXPECT_EQ(d.setName(L"Roads", L"ROADS"), Acad::eOk); });
       },
       {{L"roads", L"ROADS: width"}}},
      {"an entry erased", [this] { setErased(roads_, true); }, {{L"roads", L"absent"}}},
      {"an entry erased, asked, and unerased",
       [this] {
         // Asking while the entry is erased makes the absence the latest answer. After the unerase
         // the next answer must be the entry again, not that absence.
         setErased(roads_, true);
         EXPECT_EQ(answer(L"roads"), L"absent");
         setErased(roads_, false);
       },
       {{L"roads", L"Roads: width"}}},
      {"an entry taken out, changed outside and put back",
       [this] {
         // The record is taken out of the dictionary, rewritten while outside it and put back
         // under the same key. The final answer must show lanes, not the width seen before the
         // removal.
         changeDictionary([](AcDbDictionary& d) { EXPECT_EQ(d.remove(L"Roads"), Acad::eOk); });
         setChain(roads_, {{1, std::wstring(L"lanes")}, {90, 2}});
         changeDictionary([this](AcDbDictionary& d) {
           AcDbObjectPointer<AcDbObject> record(roads_, AcDb::kForRead);
           AcDbObjectId id;
           EXPECT_EQ(d.setAt(L"Roads", record.object(), id), Acad::eOk);
         });
       },
       {{L"roads", L"Roads: lanes"}}},
      {"the dictionary erased", [this] { setErased(*od_, true); }, {{L"roads", L"absent"}}},
      {"the dictionary erased, asked, and unerased",
       [this] {
         // Erasing the dictionary itself makes every key absent. The question asked in between
         // yields that absence, and the unerase must bring back "Roads: width".
         setErased(*od_, true);
         EXPECT_EQ(answer(L"roads"), L"absent");
         setErased(*od_, false);
       },
       {{L"roads", L"Roads: width"}}},
      {"an entry that is no definition put under a missing key",
       [this] { putDictionary(*od_, L"Rivers"); },
       {{L"rivers", L"no table"}}},
  };
  // Cases run in order within one test, each on its own drawing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshDrawing();
    // Every name is asked first, so that a stale answer would be there to be given.
    EXPECT_EQ(answer(L"roads"), L"Roads: width");
    // Asks each of the case's names once and ignores the result, only so that an answer is there
    // to go stale. In the first case this asks RIVERS while it is absent.
    for (const auto& [name, expected] : c.answers) answer(name);
    c.change();
    // The streamed name shows which asked name failed when a case has several.
    for (const auto& [name, expected] : c.answers) EXPECT_EQ(answer(name), expected) << name;
  }
}

// Adding Rivers must keep the table object already given for Roads, so pointer equality shows
// Roads was not read again. Changing Roads must give a new one.
TEST_F(StoredTableCacheTest, AChangeKeepsTheAnswersItCannotHaveMadeStale) {
  const auto before = lookUpStoredTable(*od_, L"Roads").table;
  ASSERT_TRUE(before);
  // Rivers is answered absent before it is added.
  EXPECT_EQ(answer(L"Rivers"), L"absent");
  putXrecord(*od_, L"Rivers", {{1, std::wstring(L"depth")}, {40, 0.0}});
  EXPECT_EQ(answer(L"Rivers"), L"Rivers: depth");
  // The other definition was not read again.
  EXPECT_EQ(lookUpStoredTable(*od_, L"Roads").table, before);
  // The entry added last and asked at once still follows its changes.
  setChain(lookUpStoredTable(*od_, L"Rivers").table->id, {{1, std::wstring(L"bed")}, {40, 0.0}});
  // Rivers was added, asked and changed in quick succession, and its answer must still follow the
  // change.
  EXPECT_EQ(answer(L"Rivers"), L"Rivers: bed");
  setChain(roads_, {{1, std::wstring(L"lanes")}, {90, 2}});
  const auto after = lookUpStoredTable(*od_, L"Roads").table;
  ASSERT_TRUE(after);
  // Once Roads itself changes, a new table object comes back, with the single column from the
  // lanes pair.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->columns.size(), 1u);
}

// Every column as the store would give it: name, type, whether it has a text, and its value.
std::wstring describe(const std::vector<ODColumn>& columns) {
  std::wstring text;
  // The type is shown as its number, and a column whose value has no text shows none. Two lists
  // therefore compare equal only when name, type and text agree column by column.
  for (const ODColumn& column : columns)
    text += column.name() + L"/" + std::to_wstring(static_cast<int>(column.type())) + L"/" +
            (column.value().hasText() ? L"text:" + column.value().asText() : L"none") + L";";
  return text;
}

TEST_F(StoredTableCacheTest, ADefinitionJustWrittenIsAnsweredAsAFreshReadGivesIt) {
  // width and WIDTH differ only in case. The answer checked further down leaves WIDTH out, so the
  // first spelling of a name wins, as it does in a fresh read.
  std::vector<ODColumn> columns = {{L"Name", ODValueType::Character},
                                   {L"width", ODValueType::Real},
                                   {L"WIDTH", ODValueType::Integer},
                                   {L"Count", ODValueType::Integer},
                                   {L"Where", ODValueType::Point}};
  columns[1].value() = ODValue(2.5);
  ASSERT_EQ(writeStoredTable(od_, L"Rivers", columns), AcMap::kOk);
  // A definition with no columns is written and looked up like any other.
  ASSERT_EQ(writeStoredTable(od_, L"Empty", {}), AcMap::kOk);

  for (const wchar_t* name : {L"Rivers", L"Empty"}) {
    SCOPED_TRACE(name);
    // This answer is compared below with a direct read of the dictionary and the record
    // themselves.
    const StoredTableLookup lookup = lookUpStoredTable(*od_, name);
    ASSERT_TRUE(lookup.exists);
    ASSERT_TRUE(lookup.table);
    // What the drawing holds, read past the cache.
    AcDbObjectPointer<AcDbDictionary> dict(*od_, AcDb::kForRead);
    ASSERT_TRUE(dict);
    AcDbObjectId id;
    ASSERT_EQ(dict->getAt(name, id), Acad::eOk);
    AcString stored;
    // nameAt gives the key as stored, which the lookup's name must equal.
    ASSERT_EQ(dict->nameAt(id, stored), Acad::eOk);
    AcDbObjectPointer<AcDbXrecord> record(id, AcDb::kForRead);
    ASSERT_TRUE(record);
    const ResbufChain chain = chainOf(*record);
    EXPECT_EQ(lookup.table->id, id);
    EXPECT_EQ(lookup.table->name, std::wstring(stored.constPtr()));
    // Columns must match, property by property, those columnsOfDefinition builds from the record's
    // own chain.
    EXPECT_EQ(describe(lookup.table->columns), describe(columnsOfDefinition(chain.get())));
  }
  EXPECT_EQ(answer(L"Rivers"), L"Rivers: Name width Count Where");

  // A remembered definition still follows the changes of the drawing.
  const AcDbObjectId rivers = lookUpStoredTable(*od_, L"Rivers").table->id;
  // A definition written and looked up earlier must still show a change made straight to its
  // record.
  setChain(rivers, {{1, std::wstring(L"depth")}, {40, 0.0}});
  EXPECT_EQ(answer(L"Rivers"), L"Rivers: depth");
  // So does the definition written last, whose change follows its writing at once.
  setChain(lookUpStoredTable(*od_, L"Empty").table->id, {{1, std::wstring(L"x")}, {40, 1.0}});
  EXPECT_EQ(answer(L"Empty"), L"Empty: x");
  // A respelling of the key must reach the answer's name even though the columns are unchanged.
  changeDictionary([](AcDbDictionary& d) { EXPECT_EQ(d.setName(L"Empty", L"EMPTY"), Acad::eOk); });
  EXPECT_EQ(answer(L"Empty"), L"EMPTY: x");
}

// Every entry is asked in both spellings before every third is rewritten and every fifth erased.
// Each later answer, in either spelling, must then be the fresh one.
TEST_F(StoredTableCacheTest, ManyAnswersStayRightAsChangesDropSomeOfThem) {
  // Enough tables for the answers to collide and be moved about as others are dropped, each
  // asked in two spellings so that one entry gives two answers.
  const int count = 300;
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < count; ++i) {
    const std::wstring n = std::to_wstring(i);
    // Table T<i> holds the single column c<i>, for example T7 holds c7.
    ids.push_back(putXrecord(*od_, L"T" + n, {{1, L"c" + n}, {40, 1.0}}));
  }
  // Builds the answer a fresh read gives, with erasure taking precedence over change. For i = 6 (6
  // % 3 == 0 and 6 % 5 == 1) the answer is "absent", while i = 3 gives "T3: d3".
  const auto expected = [](int i, bool changed, bool erased) -> std::wstring {
    if (erased) return L"absent";
    const std::wstring n = std::to_wstring(i);
    return L"T" + n + L": " + (changed ? L"d" : L"c") + n;
  };
  for (int i = 0; i < count; ++i) {
    const std::wstring n = std::to_wstring(i);
    ASSERT_EQ(answer(L"T" + n), expected(i, false, false));
    ASSERT_EQ(answer(L"t" + n), expected(i, false, false));
  }
  // Every third entry, from 0, gets column d<i> in place of c<i>.
  for (int i = 0; i < count; i += 3) setChain(ids[i], {{1, L"d" + std::to_wstring(i)}, {40, 1.0}});
  // Every fifth entry, from 1 (1, 6, 11, ...), is erased.
  for (int i = 1; i < count; i += 5) setErased(ids[i], true);
  // Walks backwards and asks the lower-case spelling first, so answers are read in another order
  // than the one in which they were first asked.
  for (int i = count - 1; i >= 0; --i) {
    const std::wstring n = std::to_wstring(i);
    const std::wstring want = expected(i, i % 3 == 0, i % 5 == 1);
    EXPECT_EQ(answer(L"t" + n), want) << i;
    EXPECT_EQ(answer(L"T" + n), want) << i;
  }
}

}  // namespace
