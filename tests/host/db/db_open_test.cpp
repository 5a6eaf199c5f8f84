/*
 * Tests the host's rules for opening and closing database objects. Whether an open succeeds
 * depends on what is already held, and erased objects, wrong classes and null ids are refused with
 * distinct statuses. A locked layer or a failing write check blocks writing, and upgradeOpen works
 * only for a single reader. The host's audit of open objects, its misuse reports for bad closes,
 * and AcDbObjectPointer's close-or-delete behaviour are checked too. The fixture demands that
 * every object be closed by the end of each test.
 */
#include <gtest/gtest.h>

#include "db_fixtures.h"
#include "dbhost.h"
#include "test_entity.h"

namespace {
class OpenRules : public ::testing::Test {
 protected:
  // The write check is cleared first because a test may install a lambda that captures its own
  // locals by reference.
  void TearDown() override {
    AcDbHost::setWriteCheck(nullptr);
    EXPECT_TRUE(AcDbHost::openObjects(&db).empty()) << "a test left an object open";
  }
  // The layer is set before the entity is appended, so an entity can be placed on a locked layer
  // without a write open.
  AcDbObjectId appendEntity(AcDbObjectId layer = AcDbObjectId::kNull) {
    auto* ent = new DbTestEntity;
    if (!layer.isNull()) ent->setLayer(layer);
    return dbtest::appendEntity(&db, ent);
  }
  AcDbDatabase db;
};

// What is already open on the object before the open under test.
enum class Held { None, Read, TwoReads, Write };

// Opens the object once or twice for read, or once for write, collecting each pointer for the
// caller to close. ASSERT inside this void helper returns only from the helper, so the caller
// continues with fewer pointers.
void hold(AcDbObjectId id, Held held, std::vector<AcDbObject*>& opened) {
  int reads = held == Held::Read ? 1 : held == Held::TwoReads ? 2 : 0;
  for (int i = 0; i < reads; ++i) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    opened.push_back(obj);
  }
  if (held == Held::Write) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    opened.push_back(obj);
  }
}
}  // namespace

TEST_F(OpenRules, OpenStatesDecideTheResult) {
  struct Case {
    Held held;
    AcDb::OpenMode mode;
    Acad::ErrorStatus expected;
  };
  // Readers share freely; a write open fails with eWasOpenForRead while any reader exists, and
  // while a writer holds the object every open fails with eWasOpenForWrite.
  const Case cases[] = {
      {Held::None, AcDb::kForRead, Acad::eOk},
      {Held::None, AcDb::kForWrite, Acad::eOk},
      {Held::Read, AcDb::kForRead, Acad::eOk},
      {Held::TwoReads, AcDb::kForRead, Acad::eOk},
      {Held::Read, AcDb::kForWrite, Acad::eWasOpenForRead},
      {Held::Write, AcDb::kForRead, Acad::eWasOpenForWrite},
      {Held::Write, AcDb::kForWrite, Acad::eWasOpenForWrite},
  };
  // A new entity per case keeps the cases apart, and each case closes all it opened so nothing
  // stays open before the next case or TearDown.
  for (const Case& c : cases) {
    AcDbObjectId id = appendEntity();
    std::vector<AcDbObject*> opened;
    hold(id, c.held, opened);
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, c.mode), c.expected) << int(c.held) << " " << c.mode;
    EXPECT_EQ(ent != nullptr, c.expected == Acad::eOk);
    if (ent) opened.push_back(ent);
    for (AcDbObject* obj : opened) EXPECT_EQ(obj->close(), Acad::eOk);
  }
}

TEST_F(OpenRules, ErasedWrongClassAndBadIds) {
  AcDbObjectId id = appendEntity();
  {
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    ASSERT_EQ(ent.openStatus(), Acad::eOk);
    ASSERT_EQ(ent->erase(), Acad::eOk);
  }
  AcDbEntity* ent = nullptr;
  // An erased object opens only when the last argument allows erased objects; otherwise the status
  // is eWasErased and the pointer stays null.
  EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(ent, nullptr);
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead, true), Acad::eOk);
  EXPECT_TRUE(ent->isErased());
  ent->close();

  AcDbObjectId live = appendEntity();
  DbOtherEntity* other = nullptr;
  // A wrong target class fails with eNotThatKindOfClass in either mode and leaves the pointer
  // null.
  EXPECT_EQ(acdbOpenObject(other, live, AcDb::kForRead), Acad::eNotThatKindOfClass);
  EXPECT_EQ(other, nullptr);
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(acdbOpenObject(dict, live, AcDb::kForWrite), Acad::eNotThatKindOfClass);

  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
}

// Read opens still work on a locked layer; a refused upgrade leaves the object open for read, so
// it must still be closed.
TEST_F(OpenRules, LockedLayerRefusesWritesOnly) {
  AcDbObjectId locked = dbtest::addLayer(&db, L"Locked", {.locked = true});
  AcDbObjectId id = appendEntity(locked);
  ASSERT_FALSE(id.isNull());
  AcDbEntity* ent = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOnLockedLayer);
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->upgradeOpen(), Acad::eOnLockedLayer);
  EXPECT_FALSE(ent->isWriteEnabled());
  ent->close();
}

// The check receives the target database, and returning false refuses both write opens and
// upgrades with eLockViolation.
TEST_F(OpenRules, WriteCheckRefusesWritesWithLockViolation) {
  AcDbObjectId id = appendEntity();
  const AcDbDatabase* asked = nullptr;
  AcDbHost::setWriteCheck([&](const AcDbDatabase* target) {
    asked = target;
    return false;
  });
  AcDbEntity* ent = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eLockViolation);
  EXPECT_EQ(asked, &db);
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->upgradeOpen(), Acad::eLockViolation);
  ent->close();
}

// The upgrade fails while a second reader is open and succeeds once it is closed. While the object
// is upgraded, new readers get eWasOpenForWrite until downgradeOpen.
TEST_F(OpenRules, UpgradeNeedsASingleReader) {
  AcDbObjectId id = appendEntity();
  AcDbEntity* first = nullptr;
  AcDbEntity* second = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(first, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbEntity(second, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(first->upgradeOpen(), Acad::eHadMultipleReaders);
  second->close();
  ASSERT_EQ(first->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(first->isWriteEnabled());
  EXPECT_EQ(acdbOpenAcDbEntity(second, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  ASSERT_EQ(first->downgradeOpen(), Acad::eOk);
  EXPECT_FALSE(first->isWriteEnabled());
  EXPECT_TRUE(first->isReadEnabled());
  first->close();
}

// openObjects reports the id and whether it is held for write, and describeOpenObjects gives one
// line per object naming its class and mode.
TEST_F(OpenRules, AuditListsObjectsStillOpen) {
  AcDbObjectId id = appendEntity();
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
  auto open = AcDbHost::openObjects(&db);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].id, id);
  EXPECT_TRUE(open[0].writer);
  auto lines = AcDbHost::describeOpenObjects(&db);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"DbTestEntity"), std::wstring::npos);
  EXPECT_NE(lines[0].find(L"open for write"), std::wstring::npos);
  ent->close();
  EXPECT_TRUE(AcDbHost::openObjects(&db).empty());
}

// The audit sees every way an object becomes open or closed again: reads, writes, upgrades,
// downgrades, the host's own write scopes and a new object that is still open for write.
TEST_F(OpenRules, AuditFollowsEveryOpenAndClose) {
  const AcDbObjectId id = appendEntity();
  // The audit counts objects, not opens: two readers on one entity count as one.
  auto openCount = [&] { return AcDbHost::openObjects(&db).size(); };
  AcDbEntity* first = nullptr;
  AcDbEntity* second = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(first, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbEntity(second, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(openCount(), 1u);
  second->close();
  EXPECT_EQ(openCount(), 1u);
  ASSERT_EQ(first->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(first->downgradeOpen(), Acad::eOk);
  EXPECT_EQ(openCount(), 1u);
  first->close();
  EXPECT_EQ(openCount(), 0u);
  {
    // A host WriteScope counts as an open only while the scope lives.
    AcDbObject* target = AcDbHost::objectOf(id);
    const AcDbHost::WriteScope scope(target);
    EXPECT_EQ(openCount(), 1u);
  }
  EXPECT_EQ(openCount(), 0u);
  AcDbBlockTableRecord* model = nullptr;
  // The appended entity stays open for write, so it and model space make two open objects until
  // both are closed.
  ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* fresh = new DbTestEntity;
  ASSERT_EQ(model->appendAcDbEntity(fresh), Acad::eOk);
  EXPECT_EQ(openCount(), 2u);
  model->close();
  fresh->close();
  EXPECT_EQ(openCount(), 0u);
  // After closing, the new entity has an id and reopens like any resident object.
  ASSERT_EQ(acdbOpenAcDbEntity(first, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbEntity(second, fresh->objectId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(openCount(), 2u);
  first->close();
  second->close();
}

TEST_F(OpenRules, MisusedClosesAreReportedNotFatal) {
  // Earlier reports are drained first so only this test's two bad closes are counted, and the
  // silent reporter keeps them from being fatal.
  AcDbHost::takeMisuseReports();
  AcDbHost::setMisuseReporter([](const std::wstring&) {});
  auto* loose = new DbTestEntity;
  EXPECT_EQ(loose->close(), Acad::eOk);  // deleted by the host
  AcDbObjectId id = appendEntity();
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  ent->close();
  EXPECT_EQ(ent->close(), Acad::eNotOpenForRead);
  EXPECT_EQ(AcDbHost::takeMisuseReports().size(), 2u);
  AcDbHost::setMisuseReporter(nullptr);
}

// The second open fails with its status in openStatus and an empty pointer. Leaving the scope
// closes the write open, so the stored 5 reads back.
TEST_F(OpenRules, SmartPointerClosesResidentAndDeletesNewObjects) {
  AcDbObjectId id = appendEntity();
  {
    AcDbObjectPointer<DbTestEntity> ent(id, AcDb::kForWrite);
    ASSERT_TRUE(ent);
    ent->value = 5;
    AcDbObjectPointer<DbTestEntity> again(id, AcDb::kForRead);
    EXPECT_EQ(again.openStatus(), Acad::eWasOpenForWrite);
    EXPECT_FALSE(again);
  }
  AcDbObjectPointer<DbTestEntity> ent(id, AcDb::kForRead);
  EXPECT_EQ(ent->value, 5);
  AcDbObjectPointer<DbTestEntity> fresh;
  DbTestEntity* made = new DbTestEntity;
  // acquire takes the new object and nulls the caller's pointer.
  EXPECT_EQ(fresh.acquire(made), Acad::eOk);  // deleted at scope end (ASan checks)
  EXPECT_EQ(made, nullptr);                   // the holder alone ends it now
}
