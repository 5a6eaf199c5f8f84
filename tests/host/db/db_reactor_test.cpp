/*
 * Checks a drawing's reactors: appends, erasures and un-erasures are told only to the reactors of
 * that drawing, at once, with an appended object still open for write. A reactor may remove itself
 * or add another during a dispatch, and one added then hears only later events. An append made
 * inside a notification is told too, and deleting the drawing tells goodbye.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "db_fixtures.h"
#include "test_entity.h"

namespace {
// Removes itself and adds another reactor during a notification.
class SelfRemover : public AcDbDatabaseReactor {
 public:
  AcDbDatabaseReactor* toAdd = nullptr;
  int calls = 0;
  // Removing itself first means the next append finds it gone, so calls stays at 1; adding toAdd
  // here must not make the running dispatch call it for the same event.
  void objectAppended(const AcDbDatabase* db, const AcDbObject*) override {
    ++calls;
    db->removeReactor(this);
    if (toAdd) db->addReactor(toAdd);
  }
};

// Appends another object from inside the notification.
class NestedAppender : public AcDbDatabaseReactor {
 public:
  bool done = false;
  void objectAppended(const AcDbDatabase* db, const AcDbObject* obj) override {
    // The flag and the type check stop the xrecord's own append, told back here, from appending
    // again without end.
    if (done || !DbTestEntity::cast(obj)) return;
    done = true;
    dbtest::addXrecord(const_cast<AcDbDatabase*>(db)->namedObjectsDictionaryId(), L"NESTED",
                       nullptr);
  }
};
}  // namespace

TEST(DatabaseReactors, AppendedFiresSynchronouslyWithTheObjectWritable) {
  AcDbDatabase db;
  dbtest::ReactorLog log;
  db.addReactor(&log);
  dbtest::appendEntity(&db, new DbTestEntity);
  dbtest::addXrecord(db.namedObjectsDictionaryId(), L"X", nullptr);
  dbtest::addLayer(&db, L"L");
  db.removeReactor(&log);
  ASSERT_GE(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0], L"appended DbTestEntity");
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), L"appended AcDbXrecord"),
            log.lines.end());
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), L"appended AcDbLayerTableRecord"),
            log.lines.end());
  // Every append told must have found its object open for write.
  for (bool writable : log.appendedWhileWritable) EXPECT_TRUE(writable);
}

TEST(DatabaseReactors, ErasedAndUnerasedBothNotify) {
  AcDbDatabase db;
  AcDbObjectId id = dbtest::appendEntity(&db, new DbTestEntity);
  dbtest::ReactorLog log;
  db.addReactor(&log);
  {
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    ASSERT_EQ(ent->erase(), Acad::eOk);
    EXPECT_TRUE(ent->isErased());
    ASSERT_EQ(ent->erase(false), Acad::eOk);
    EXPECT_FALSE(ent->isErased());
  }
  db.removeReactor(&log);
  EXPECT_EQ(log.lines,
            (std::vector<std::wstring>{L"erased DbTestEntity", L"unerased DbTestEntity"}));
}

TEST(DatabaseReactors, ReactorsArePerDatabase) {
  AcDbDatabase a, b;
  dbtest::ReactorLog log;
  a.addReactor(&log);
  dbtest::appendEntity(&b, new DbTestEntity);
  EXPECT_TRUE(log.lines.empty());
  // b never had the log, so removing it there answers eKeyNotFound.
  EXPECT_EQ(b.removeReactor(&log), Acad::eKeyNotFound);  // harmless
  a.removeReactor(&log);
}

TEST(DatabaseReactors, DispatchSurvivesChangesToTheList) {
  AcDbDatabase db;
  dbtest::ReactorLog late;
  SelfRemover remover;
  remover.toAdd = &late;
  db.addReactor(&remover);
  dbtest::appendEntity(&db, new DbTestEntity);
  EXPECT_EQ(remover.calls, 1);
  // Added during the dispatch: not called for that event, only for later ones.
  EXPECT_EQ(std::count(late.lines.begin(), late.lines.end(), L"appended DbTestEntity"), 0);
  // The second append finds the remover gone and the late log in the list.
  dbtest::appendEntity(&db, new DbTestEntity);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(std::count(late.lines.begin(), late.lines.end(), L"appended DbTestEntity"), 1);
  db.removeReactor(&late);
}

TEST(DatabaseReactors, NestedAppendsNotifyToo) {
  AcDbDatabase db;
  NestedAppender nested;
  dbtest::ReactorLog log;
  db.addReactor(&nested);
  db.addReactor(&log);
  // The nested reactor appends an xrecord from inside this append's notification; the log must see
  // both appends, whatever their order.
  dbtest::appendEntity(&db, new DbTestEntity);
  db.removeReactor(&nested);
  db.removeReactor(&log);
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), L"appended AcDbXrecord"),
            log.lines.end());
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), L"appended DbTestEntity"),
            log.lines.end());
}

TEST(DatabaseReactors, GoodbyeBeforeTheDatabaseDies) {
  auto* db = new AcDbDatabase;
  dbtest::ReactorLog log;
  db->addReactor(&log);
  // The log holds goodbye and nothing else: no other event is told while the drawing is deleted.
  delete db;
  EXPECT_EQ(log.lines, (std::vector<std::wstring>{L"goodbye"}));
}
