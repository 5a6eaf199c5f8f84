/*
 * Tests the per-database cache of the Object Data dictionary, the entry named ODDictionaryName in
 * a database's named objects dictionary. getODDictionaryId returns 1 and a pointer to the cached
 * id, creating the entry when needed, or 0 with a pointer to a null id. findODDictionary only
 * looks and never creates. The tests force database address reuse to show that a destroyed
 * database's id is never handed to a new one at the same address. They also show that failures,
 * whether a blocking entry or a refused document lock, are not cached.
 */
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODStoredTable.h"
#include "hosttest.h"

using namespace testing_engine;

namespace {

// Counts the named objects dictionary's entries, so a test can show that creation adds exactly one
// and a repeated call adds none.
int entriesOf(AcDbDatabase* db) {
  AcDbDictionary* nod = nullptr;
  db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  const int n = nod->numEntries();
  nod->close();
  return n;
}

// The second call returns the same pointer, not just an equal id, so the cached slot for a
// database stays at one address.
TEST(ODDictionaryCacheTest, CreatesOnceAndCachesPerDatabase) {
  AcDbDatabase db(true, true);
  ASSERT_TRUE(findODDictionary(&db).isNull());
  const int before = entriesOf(&db);
  AcDbObjectId* first = nullptr;
  ASSERT_EQ(getODDictionaryId(&db, first), 1);
  EXPECT_EQ(*first, findODDictionary(&db));
  EXPECT_EQ(entriesOf(&db), before + 1);
  AcDbObjectId* second = nullptr;
  ASSERT_EQ(getODDictionaryId(&db, second), 1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(entriesOf(&db), before + 1);
}

// Address reuse is switched on before the delete and the new allocation, so the new database may
// land where the old one was. After the delete, the cached slot itself is null. The if is needed
// because reuse is still not guaranteed, and only at a reused address must the fresh id differ
// from oldId.
TEST(ODDictionaryCacheTest, NeverHandsOutTheIdOfADestroyedDatabase) {
  AcDbHost::setReuseDatabaseAddresses(true);
  auto* db = new AcDbDatabase(true, true);
  AcDbObjectId* old = nullptr;
  ASSERT_EQ(getODDictionaryId(db, old), 1);
  const AcDbObjectId oldId = *old;
  AcDbDatabase* const address = db;
  delete db;
  EXPECT_TRUE(old->isNull());  // the retired entry no longer names anything

  auto* again = new AcDbDatabase(true, true);
  AcDbHost::setReuseDatabaseAddresses(false);
  if (again == address) {
    AcDbObjectId* fresh = nullptr;
    ASSERT_EQ(getODDictionaryId(again, fresh), 1);
    EXPECT_NE(*fresh, oldId);
    EXPECT_EQ(*fresh, findODDictionary(again));
  }
  delete again;
}

// An XRecord stored under ODDictionaryName occupies the name. Creation then fails with 0, and the
// returned pointer still points to a null id. Once the XRecord is removed, the next call creates
// the dictionary, so the failure was not remembered.
TEST(ODDictionaryCacheTest, AFailedCreationIsNotCached) {
  AcDbDatabase db(true, true);
  AcDbObjectId bad;
  {
    AcDbDictionary* nod = nullptr;
    db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
    AcDbXrecord* record = new AcDbXrecord;
    nod->setAt(ODDictionaryName, record, bad);
    record->close();
    nod->close();
  }
  // An entry of another kind is no dictionary of tables, to a plain look-up either.
  EXPECT_TRUE(findODDictionary(&db).isNull());
  AcDbObjectId* id = nullptr;
  EXPECT_EQ(getODDictionaryId(&db, id), 0);
  ASSERT_NE(id, nullptr);
  EXPECT_TRUE(id->isNull());

  {
    AcDbDictionary* nod = nullptr;
    db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
    nod->remove(bad);
    nod->close();
  }
  EXPECT_EQ(getODDictionaryId(&db, id), 1);
  EXPECT_FALSE(id->isNull());
}

// getCurrentODDictionaryId resolves through the working database at each call. With no working
// database it gives a null id.
TEST(ODDictionaryCacheTest, CurrentIdFollowsTheWorkingDatabase) {
  AcDbDatabase a(true, true), b(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(&a);
  AcDbObjectId* ofA = getCurrentODDictionaryId();
  acdbHostApplicationServices()->setWorkingDatabase(&b);
  AcDbObjectId* ofB = getCurrentODDictionaryId();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(*ofA, findODDictionary(&a));
  EXPECT_EQ(*ofB, findODDictionary(&b));
  EXPECT_NE(*ofA, *ofB);
  EXPECT_TRUE(getCurrentODDictionaryId()->isNull());
}

// The reader's drawing keeps the dictionary it was given while the working database stays
// the same; another working database, or a new one at the address of one gone, is asked anew.
TEST(ODDictionaryCacheTest, TheReadersDrawingFollowsTheWorkingDatabase) {
  const auto tables = [](AcDbDatabase* db) {
    std::vector<std::wstring> names;
    listTableNames(db, names, kListTables);
    return names;
  };
  const auto ensure = [](EngineReaderDrawing& drawing, const wchar_t* name) {
    return drawing.ensureStoredTable(makeTable(name, {{L"x", FieldTypeInteger}}), nullptr);
  };
  EngineReaderDrawing drawing;
  AcDbDatabase a(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(&a);
  EXPECT_TRUE(ensure(drawing, L"First"));
  AcDbHost::setReuseDatabaseAddresses(true);
  auto* b = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(b);
  EXPECT_TRUE(ensure(drawing, L"Second"));
  EXPECT_EQ(tables(&a), std::vector<std::wstring>{L"First"});
  EXPECT_EQ(tables(b), std::vector<std::wstring>{L"Second"});

  AcDbDatabase* const address = b;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete b;
  auto* c = new AcDbDatabase(true, true);
  AcDbHost::setReuseDatabaseAddresses(false);
  EXPECT_EQ(c, address);
  acdbHostApplicationServices()->setWorkingDatabase(c);
  EXPECT_TRUE(ensure(drawing, L"Third"));
  EXPECT_EQ(tables(c), std::vector<std::wstring>{L"Third"});
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete c;
}

}  // namespace

namespace {

// A drawing open as a document may only be changed under its lock; the cache takes the lock
// itself, since palettes ask for the dictionary outside any command.
TEST(ODDictionaryCacheTest, CreatesUnderTheDocumentsOwnLockAndNeverCachesARefusal) {
  host::testing::Session session;
  AcDbDatabase* db = session.document()->database();
  acDocManager->failNextLock();
  AcDbObjectId* id = nullptr;
  EXPECT_EQ(getODDictionaryId(db, id), 0);
  EXPECT_TRUE(id->isNull());
  EXPECT_TRUE(findODDictionary(db).isNull());

  EXPECT_EQ(getODDictionaryId(db, id), 1);
  EXPECT_FALSE(id->isNull());
  EXPECT_EQ(*id, findODDictionary(db));
  EXPECT_EQ(session.document()->myLockMode(), AcAp::kNotLocked);
}

}  // namespace
