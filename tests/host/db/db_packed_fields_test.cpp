// An object's open and erase flags, an entity's flags and small fields, and a stub's erased
// flag share their bytes: each one changed alone leaves the others as they were, through a
// copy, a drawing's defaults, opens, erasures and un-erasures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db_fixtures.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbmain.h"
#include "dbopen.h"
#include "test_entity.h"
#include "tests/support/EntityShown.h"

namespace {

struct FieldCase {
  const char* name;
  std::function<void(AcDbEntity*)> change;
  EntityShown unappended;  // as changed, in no drawing
  EntityShown appended;    // after joining a drawing whose current values differ from the defaults
};

}  // namespace

TEST(PackedFields, EachEntityFieldChangedAloneKeepsTheOthersAndItsOwnDefaultMark) {
  AcDbDatabase db;
  AcCmColor red;
  red.setColorIndex(1);
  ASSERT_EQ(db.setCecolor(red), Acad::eOk);
  ASSERT_EQ(db.setCelweight(AcDb::kLnWt050), Acad::eOk);
  ASSERT_EQ(db.setCeltscale(2.5), Acad::eOk);
  const EntityShown plain{};
  const EntityShown current{AcDb::kVisible, AcDb::kLnWt050, 1, 2.5};
  // clang-format off
  const std::vector<FieldCase> cases = {
    {"none", [](AcDbEntity*) {}, plain, current},
    {"invisible", [](AcDbEntity* e) { e->setVisibility(AcDb::kInvisible); },
     {AcDb::kInvisible, AcDb::kLnWtByLayer, 256, 1.0}, {AcDb::kInvisible, AcDb::kLnWt050, 1, 2.5}},
    {"invisible, then visible", [](AcDbEntity* e) { e->setVisibility(AcDb::kInvisible); e->setVisibility(AcDb::kVisible); },
     plain, current},
    {"weight", [](AcDbEntity* e) { e->setLineWeight(AcDb::kLnWt211); },
     {AcDb::kVisible, AcDb::kLnWt211, 256, 1.0}, {AcDb::kVisible, AcDb::kLnWt211, 1, 2.5}},
    {"weight by block", [](AcDbEntity* e) { e->setLineWeight(AcDb::kLnWtByBlock); },
     {AcDb::kVisible, AcDb::kLnWtByBlock, 256, 1.0}, {AcDb::kVisible, AcDb::kLnWtByBlock, 1, 2.5}},
    {"colour", [](AcDbEntity* e) { e->setColorIndex(3); },
     {AcDb::kVisible, AcDb::kLnWtByLayer, 3, 1.0}, {AcDb::kVisible, AcDb::kLnWt050, 3, 2.5}},
    {"scale", [](AcDbEntity* e) { e->setLinetypeScale(0.5); },
     {AcDb::kVisible, AcDb::kLnWtByLayer, 256, 0.5}, {AcDb::kVisible, AcDb::kLnWt050, 1, 0.5}},
    {"all", [](AcDbEntity* e) { e->setVisibility(AcDb::kInvisible); e->setLineWeight(AcDb::kLnWt000);
                                e->setColorIndex(5); e->setLinetypeScale(4.0); },
     {AcDb::kInvisible, AcDb::kLnWt000, 5, 4.0}, {AcDb::kInvisible, AcDb::kLnWt000, 5, 4.0}},
  };
  // clang-format on
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* ent = new DbTestEntity;
    c.change(ent);
    EXPECT_EQ(shownBy(ent), c.unappended);
    std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(ent->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(shownBy(copy.get()), c.unappended);
    AcDbObjectPointer<DbTestEntity> appended(dbtest::appendEntity(&db, ent), AcDb::kForRead);
    ASSERT_TRUE(appended);
    EXPECT_EQ(shownBy(appended.object()), c.appended);
    auto* copyAppended = AcDbEntity::cast(copy.release());
    AcDbObjectPointer<AcDbEntity> second(dbtest::appendEntity(&db, copyAppended), AcDb::kForRead);
    ASSERT_TRUE(second);
    EXPECT_EQ(shownBy(second.object()), c.appended);
  }
}

// An entity open for write, changed and erased, with its extension dictionary erased along:
// the opens, the change, the erasure and the erasure with the owner are each kept, and asking
// by id finds the same object, erased or not.
TEST(PackedFields, OpensChangesAndErasuresAreKeptApart) {
  AcDbDatabase db;
  dbtest::ReactorLog log;
  db.addReactor(&log);
  const AcDbObjectId id = dbtest::appendEntity(&db, new DbTestEntity);
  AcDbObjectId xdictId;
  const DbTestEntity* address = nullptr;
  {
    AcDbObjectPointer<DbTestEntity> ent(id, AcDb::kForWrite);
    ASSERT_TRUE(ent);
    address = ent.object();
    ASSERT_EQ(ent->createExtensionDictionary(), Acad::eOk);
    xdictId = ent->extensionDictionary();
  }
  log.lines.clear();

  DbTestEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(ent->isWriteEnabled());
  ASSERT_EQ(ent->setColorIndex(2), Acad::eOk);
  ASSERT_EQ(ent->erase(), Acad::eOk);
  EXPECT_TRUE(ent->isErased());
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(xdictId.isErased());
  EXPECT_EQ(id.objectClass(), DbTestEntity::desc());
  ASSERT_EQ(ent->downgradeOpen(), Acad::eOk);  // the change is told once, on the downgrade
  EXPECT_FALSE(ent->isWriteEnabled());
  EXPECT_TRUE(ent->isReadEnabled());
  EXPECT_TRUE(ent->isErased());
  ASSERT_EQ(ent->close(), Acad::eOk);
  EXPECT_FALSE(ent->isReadEnabled());
  EXPECT_EQ(log.lines, (std::vector<std::wstring>{L"erased DbTestEntity", L"erased AcDbDictionary",
                                                  L"modified DbTestEntity"}));

  AcDbObject* erased = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(erased, id, AcDb::kForRead), Acad::eWasErased);
  ASSERT_EQ(acdbOpenAcDbObject(erased, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(erased, address);
  EXPECT_EQ(AcDbEntity::cast(erased)->colorIndex(), 2);
  ASSERT_EQ(erased->erase(false), Acad::eOk);  // brings back what it took along
  EXPECT_FALSE(id.isErased());
  EXPECT_FALSE(xdictId.isErased());
  ASSERT_EQ(erased->close(), Acad::eOk);

  // The dictionary erased by itself is not brought back with its owner.
  AcDbDictionary* xdict = nullptr;
  ASSERT_EQ(acdbOpenObject(xdict, xdictId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(xdict->erase(), Acad::eOk);
  ASSERT_EQ(xdict->close(), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(ent->erase(), Acad::eOk);
  ASSERT_EQ(ent->erase(false), Acad::eOk);
  ASSERT_EQ(ent->close(), Acad::eOk);
  EXPECT_FALSE(id.isErased());
  EXPECT_TRUE(xdictId.isErased());
  AcDbObject* found = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(found, xdictId, AcDb::kForRead, true), Acad::eOk);
  EXPECT_EQ(found->ownerId(), id);
  found->close();
  db.removeReactor(&log);
}

// A dictionary's treat-as-hard flag sits beside its object's flags and goes with a copy;
// erasing the dictionary takes its entries along and un-erasing brings them back.
TEST(PackedFields, ADictionaryKeepsItsHardFlagThroughACopyAndErasures) {
  AcDbDatabase db;
  const AcDbObjectId dictId = dbtest::addDictionary(db.namedObjectsDictionaryId(), L"HARD");
  const AcDbObjectId entryId = dbtest::addXrecord(dictId, L"ONE", nullptr);
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
  ASSERT_TRUE(dict);
  EXPECT_FALSE(dict->isTreatElementsAsHard());
  dict->setTreatElementsAsHard(true);
  std::unique_ptr<AcDbDictionary> copy(AcDbDictionary::cast(dict->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isTreatElementsAsHard());
  EXPECT_EQ(copy->numEntries(), 1);
  ASSERT_EQ(dict->erase(), Acad::eOk);
  EXPECT_TRUE(entryId.isErased());
  EXPECT_TRUE(dict->isTreatElementsAsHard());
  ASSERT_EQ(dict->erase(false), Acad::eOk);
  EXPECT_FALSE(entryId.isErased());
  EXPECT_TRUE(dict->isTreatElementsAsHard());
  EXPECT_EQ(dict->numEntries(), 1);
}

// Ids reach their stubs through chunks of the session's stub table: a drawing of more
// objects than a chunk holds spans two at least, and every id still finds its object, its
// handle and its erasure; once the drawing is gone its ids find nothing.
TEST(PackedFields, IdsOfADrawingOverSeveralStubChunksFindTheirObjects) {
  constexpr int kCount = 70000;  // more than a chunk's 65,536 stubs
  auto db = std::make_unique<AcDbDatabase>();
  const std::vector<AcDbObjectId> ids = dbtest::appendUnitLines(db.get(), kCount);
  ASSERT_EQ(ids.size(), static_cast<size_t>(kCount));
  for (int at : {0, 1, kCount / 2, kCount - 2}) {
    AcDbObjectPointer<AcDbLine> line(ids[at], AcDb::kForWrite);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->erase(), Acad::eOk);
  }
  for (int at = 0; at < kCount; ++at) {
    const AcDbObjectId id = ids[at];
    const bool erased = at == 0 || at == 1 || at == kCount / 2 || at == kCount - 2;
    ASSERT_EQ(id.isErased(), erased) << at;
    ASSERT_TRUE(id.isValid()) << at;
    AcDbObjectId byHandle;
    ASSERT_EQ(db->getAcDbObjectId(byHandle, false, id.handle()), Acad::eOk) << at;
    ASSERT_EQ(byHandle, id) << at;
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead, true), Acad::eOk) << at;
    ASSERT_EQ(line->objectId(), id) << at;
    ASSERT_EQ(line->close(), Acad::eOk);
  }
  db.reset();
  for (const AcDbObjectId& id : ids) ASSERT_FALSE(id.isValid());
  // The released stubs serve a new drawing's objects, which the old ids do not name.
  AcDbDatabase next;
  const std::vector<AcDbObjectId> later = dbtest::appendUnitLines(&next, 10);
  for (const AcDbObjectId& id : ids) ASSERT_EQ(id.database(), nullptr);
  for (const AcDbObjectId& id : later) EXPECT_TRUE(id.isValid());
}
