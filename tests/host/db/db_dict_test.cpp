/*
 * Tests dictionaries: the standard entries, layouts and styles of the named-object dictionary,
 * keys matched in any case that keep their first spelling, replacement and removal, ordered
 * iteration through a snapshot iterator, extension dictionaries, and lookups that stay right
 * across renames, erasures and large sizes. The Dictionaries fixture gives each test a fresh
 * database with an empty TESTDICT under the named-object dictionary, and dbtest helpers add
 * xrecords, layouts and styles and list keys in stored order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db_fixtures.h"
#include "test_entity.h"

namespace {
class Dictionaries : public ::testing::Test {
 protected:
  // Runs after db is constructed, so TESTDICT can be added to its named-object dictionary before
  // each test.
  void SetUp() override {
    dictId = dbtest::addDictionary(db.namedObjectsDictionaryId(), L"TESTDICT");
  }

  // Walks from the iterator's current position to its end and so uses it up; the caller still
  // deletes it.
  std::vector<std::wstring> keys(AcDbDictionaryIterator* it) {
    std::vector<std::wstring> out;
    for (; !it->done(); it->next()) out.push_back(it->name());
    return out;
  }
  AcDbDatabase db;
  AcDbObjectId dictId;
};
}  // namespace

TEST_F(Dictionaries, NamedObjectsHoldTheStandardEntries) {
  AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId());
  ASSERT_TRUE(nod);
  for (const ACHAR* key : {L"ACAD_GROUP", L"ACAD_LAYOUT", L"ACAD_MLINESTYLE", L"ACAD_MLEADERSTYLE",
                           L"ACAD_PLOTSETTINGS"})
    EXPECT_TRUE(nod->has(key)) << key;

  AcDbObjectPointer<AcDbDictionary> layouts(db.layoutDictionaryId());
  ASSERT_TRUE(layouts);
  // The caller deletes the iterator, and each object opened through getObject is closed inside the
  // loop.
  AcDbDictionaryIterator* it = layouts->newIterator();
  std::vector<std::wstring> names;
  for (; !it->done(); it->next()) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(it->getObject(obj), Acad::eOk);
    auto* layout = AcDbLayout::cast(obj);
    ASSERT_NE(layout, nullptr);
    const ACHAR* name = nullptr;
    layout->getLayoutName(name);
    names.push_back(name);
    EXPECT_FALSE(layout->getBlockTableRecordId().isNull());
    obj->close();
  }
  delete it;
  // Layouts come in key order, so Model follows Layout1 and Layout2.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Layout1", L"Layout2", L"Model"}));

  AcDbObjectPointer<AcDbDictionary> mlines(db.mLStyleDictionaryId());
  AcDbObject* style = nullptr;
  // The lookup ignores case, and the style's own name keeps its stored spelling.
  ASSERT_EQ(mlines->getAt(L"standard", style, AcDb::kForRead), Acad::eOk);
  ASSERT_NE(AcDbMlineStyle::cast(style), nullptr);
  EXPECT_STREQ(AcDbMlineStyle::cast(style)->name(), L"Standard");
  style->close();
  AcDbObjectPointer<AcDbDictionary> mleaders(db.mleaderStyleDictionaryId());
  ASSERT_EQ(mleaders->getAt(L"STANDARD", style, AcDb::kForRead), Acad::eOk);
  // getName allocates a copy, which acutDelString frees below.
  ACHAR* name = nullptr;
  ASSERT_NE(AcDbMLeaderStyle::cast(style), nullptr);
  AcDbMLeaderStyle::cast(style)->getName(name);
  EXPECT_STREQ(name, L"Standard");
  acutDelString(name);
  style->close();
}

// Every spelling finds the first id, and nameAt returns the spelling used when the key was first
// set.
TEST_F(Dictionaries, KeysIgnoreCaseAndKeepTheFirstSpelling) {
  AcDbObjectId first = dbtest::addXrecord(dictId, L"Roads", nullptr);
  AcDbObjectPointer<AcDbDictionary> dict(dictId);
  for (const ACHAR* key : {L"roads", L"ROADS", L"Roads"}) {
    EXPECT_TRUE(dict->has(key));
    AcDbObjectId id;
    EXPECT_EQ(dict->getAt(key, id), Acad::eOk);
    EXPECT_EQ(id, first);
  }
  AcDbObjectId missing;
  EXPECT_EQ(dict->getAt(L"rivers", missing), Acad::eKeyNotFound);
  EXPECT_EQ(int(Acad::eKeyNotFound), 22);
  AcString key;
  ASSERT_EQ(dict->nameAt(first, key), Acad::eOk);
  EXPECT_STREQ(key.kACharPtr(), L"Roads");
  // Closed before the helper changes the dictionary, then reopened to read the result.
  dict.close();

  // Replacing under another spelling keeps the stored one.
  AcDbObjectId second = dbtest::addXrecord(dictId, L"ROADS", nullptr);
  dict.open(dictId);
  ACHAR* name = nullptr;
  // This nameAt overload allocates the key, which is freed below.
  ASSERT_EQ(dict->nameAt(second, name), Acad::eOk);
  EXPECT_STREQ(name, L"Roads");
  acutDelString(name);
  // Still one entry: the second add replaced the first instead of adding a key.
  EXPECT_EQ(dict->numEntries(), 1);
}

TEST_F(Dictionaries, SetAtReplacesAndErasesTheOldObject) {
  // The reactor is attached only around the replacement, so the log holds just its notifications:
  // the new xrecord appended, the old one erased, then the dictionary modified, in that order.
  dbtest::ReactorLog log;
  AcDbObjectId old = dbtest::addXrecord(dictId, L"K", nullptr);
  db.addReactor(&log);
  AcDbObjectId replacement = dbtest::addXrecord(dictId, L"k", nullptr);
  db.removeReactor(&log);
  EXPECT_TRUE(old.isErased());
  EXPECT_FALSE(replacement.isErased());
  EXPECT_EQ(log.lines, (std::vector<std::wstring>{L"appended AcDbXrecord", L"erased AcDbXrecord",
                                                  L"modified AcDbDictionary"}));
  AcDbObjectPointer<AcDbDictionary> dict(dictId);
  AcDbObjectId id;
  dict->getAt(L"K", id);
  EXPECT_EQ(id, replacement);
}

TEST_F(Dictionaries, SetAtNeedsWriteAndLeavesTheObjectOpen) {
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
  auto* rec = new AcDbXrecord;
  AcDbObjectId id;
  // setAt is refused on a read-open dictionary; after upgradeOpen, an empty key and a null object
  // are each refused before the valid call.
  EXPECT_EQ(dict->setAt(L"x", rec, id), Acad::eNotOpenForWrite);
  ASSERT_EQ(dict->upgradeOpen(), Acad::eOk);
  EXPECT_EQ(dict->setAt(L"", rec, id), Acad::eInvalidKey);
  EXPECT_EQ(dict->setAt(L"x", nullptr, id), Acad::eNullObjectPointer);
  ASSERT_EQ(dict->setAt(L"x", rec, id), Acad::eOk);
  // On success the dictionary owns the xrecord and leaves it open for write, so the test closes
  // it.
  EXPECT_TRUE(rec->isWriteEnabled());
  EXPECT_EQ(rec->ownerId(), dictId);
  rec->close();

  AcDbDictionary loose;  // in no database
  auto* other = new AcDbXrecord;
  // A dictionary in no database refuses setAt with eNoDatabase; the xrecord was not taken, so the
  // test deletes it.
  EXPECT_EQ(loose.setAt(L"y", other, id), Acad::eNoDatabase);
  delete other;
}

TEST_F(Dictionaries, RemoveKeepsTheObject) {
  AcDbObjectId a = dbtest::addXrecord(dictId, L"a", nullptr);
  AcDbObjectId b = dbtest::addXrecord(dictId, L"b", nullptr);
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
  AcDbObjectId removed;
  // Removal unlinks by key in any case ("A" finds "a") or by id, and removing a gone key gives
  // eKeyNotFound; the removed object is neither erased nor invalid.
  EXPECT_EQ(dict->remove(L"A", removed), Acad::eOk);
  EXPECT_EQ(removed, a);
  EXPECT_EQ(dict->remove(b), Acad::eOk);
  EXPECT_EQ(dict->remove(L"a"), Acad::eKeyNotFound);
  EXPECT_EQ(dict->numEntries(), 0);
  EXPECT_FALSE(a.isErased());
  EXPECT_TRUE(a.isValid());
}

TEST_F(Dictionaries, IterationIsInKeyOrderIgnoringCase) {
  // Added out of order and in mixed case, so the listing shows sorting rather than insertion
  // order.
  for (const ACHAR* key : {L"delta", L"Bravo", L"alpha", L"CHARLIE", L"_under", L"9nine"})
    dbtest::addXrecord(dictId, key, nullptr);
  AcDbObjectPointer<AcDbDictionary> dict(dictId);
  AcDbDictionaryIterator* it = dict->newIterator();
  // Keys compare after lower-casing, so '_' sorts before the letters.
  EXPECT_EQ(keys(it), (std::vector<std::wstring>{L"9nine", L"_under", L"alpha", L"Bravo",
                                                 L"CHARLIE", L"delta"}));
  delete it;
}

TEST_F(Dictionaries, IteratorSnapshotSurvivesRemovalCloseAndErase) {
  for (const ACHAR* key : {L"a", L"b", L"c", L"d"}) dbtest::addXrecord(dictId, key, nullptr);
  AcDbDictionaryIterator* it = nullptr;
  {
    AcDbObjectPointer<AcDbDictionary> dict(dictId);
    it = dict->newIterator();
  }  // the dictionary is closed; the iterator stays usable
  std::vector<std::wstring> seen;
  for (; !it->done(); it->next()) {
    seen.push_back(it->name());
    // Changes made during the walk are checked when the walk reaches each entry: "b", removed
    // after the snapshot, and "c", erased, are both skipped, while "d" is still seen.
    if (seen.back() == L"a") {
      AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
      dict->remove(L"b");  // removed after the snapshot: skipped
      AcDbObjectId c;
      dict->getAt(L"c", c);
      AcDbObjectPointer<AcDbXrecord> rec(c, AcDb::kForWrite);
      rec->erase();  // erased: skipped
    }
  }
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"a", L"d"}));
  delete it;

  // After its dictionary is erased an iterator is still usable: the entries the
  // dictionary owned went with it, and un-erasing it brings them back.
  AcDbObjectPointer<AcDbDictionary> dict(dictId);
  it = dict->newIterator();
  // Closed so the dictionary can be opened for write and erased in the next scope.
  dict.close();
  {
    AcDbObjectPointer<AcDbDictionary> doomed(dictId, AcDb::kForWrite);
    ASSERT_EQ(doomed->erase(), Acad::eOk);
  }
  // Once its dictionary is erased, the iterator yields nothing.
  EXPECT_EQ(keys(it), std::vector<std::wstring>{});
  delete it;
  // The open-erased flag lets the erased dictionary be reopened and unerased; a new iterator then
  // sees a and d again, because b was removed and c is still erased.
  AcDbObjectPointer<AcDbDictionary> back(dictId, AcDb::kForWrite, true);
  ASSERT_EQ(back->erase(false), Acad::eOk);
  it = back->newIterator();
  EXPECT_EQ(keys(it), (std::vector<std::wstring>{L"a", L"d"}));
  delete it;
}

TEST_F(Dictionaries, IteratorOutlivesItsDatabase) {
  auto* side = new AcDbDatabase;
  AcDbObjectId sideDict = dbtest::addDictionary(side->namedObjectsDictionaryId(), L"D");
  dbtest::addXrecord(sideDict, L"k", nullptr);
  AcDbDictionaryIterator* it = nullptr;
  {
    AcDbObjectPointer<AcDbDictionary> dict(sideDict);
    it = dict->newIterator();
  }
  // With its database deleted, the iterator reports done, getObject fails and the dictionary id is
  // invalid; the iterator is still deleted by the caller.
  delete side;
  EXPECT_TRUE(it->done());
  AcDbObject* obj = nullptr;
  EXPECT_NE(it->getObject(obj), Acad::eOk);
  EXPECT_FALSE(sideDict.isValid());
  delete it;
}

TEST_F(Dictionaries, ExtensionDictionaryCreateAndRelease) {
  AcDbObjectPointer<DbTestEntity> ent(dbtest::appendEntity(&db, new DbTestEntity), AcDb::kForRead);
  EXPECT_TRUE(ent->extensionDictionary().isNull());
  // The entity is open for read, so creating needs write and fails until upgradeOpen.
  EXPECT_EQ(ent->createExtensionDictionary(), Acad::eNotOpenForWrite);
  ASSERT_EQ(ent->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(ent->createExtensionDictionary(), Acad::eOk);
  AcDbObjectId xdict = ent->extensionDictionary();
  ASSERT_FALSE(xdict.isNull());
  // A second create is not an error and keeps the same dictionary.
  EXPECT_EQ(ent->createExtensionDictionary(), Acad::eOk);
  EXPECT_EQ(ent->extensionDictionary(), xdict);  // unchanged

  AcDbObjectId rec = dbtest::addXrecord(xdict, L"ODTABLE", nullptr);
  // Release is refused while the dictionary holds an entry; once the entry is removed, release
  // erases the dictionary and clears the id, and after downgradeOpen release needs write again.
  EXPECT_EQ(ent->releaseExtensionDictionary(), Acad::eContainerNotEmpty);
  EXPECT_EQ(ent->extensionDictionary(), xdict);
  {
    AcDbObjectPointer<AcDbDictionary> dict(xdict, AcDb::kForWrite);
    dict->remove(rec);
  }
  ASSERT_EQ(ent->releaseExtensionDictionary(), Acad::eOk);
  EXPECT_TRUE(ent->extensionDictionary().isNull());
  EXPECT_TRUE(xdict.isErased());
  ent->downgradeOpen();
  EXPECT_EQ(ent->releaseExtensionDictionary(), Acad::eNotOpenForWrite);
}

// The extension dictionary is told from its id's stub: it follows the dictionary erased and
// brought back directly, and with its owner.
TEST_F(Dictionaries, ExtensionDictionaryFollowsErasures) {
  const AcDbObjectId entId = dbtest::appendEntity(&db, new DbTestEntity);
  AcDbObjectId xdict;
  {
    AcDbObjectPointer<DbTestEntity> ent(entId, AcDb::kForWrite);
    ASSERT_EQ(ent->createExtensionDictionary(), Acad::eOk);
    xdict = ent->extensionDictionary();
  }
  const auto current = [&] {
    // Opened with the open-erased flag so the entity can be read while it is itself erased.
    AcDbObjectPointer<DbTestEntity> ent(entId, AcDb::kForRead, true);
    return ent->extensionDictionary();
  };
  // The open-erased flag is needed to reopen an erased object and unerase it.
  const auto erase = [](AcDbObjectId id, bool erasing) {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite, true);
    ASSERT_EQ(obj->erase(erasing), Acad::eOk);
  };
  erase(xdict, true);
  EXPECT_TRUE(current().isNull());
  erase(xdict, false);
  EXPECT_EQ(current(), xdict);
  erase(entId, true);
  EXPECT_TRUE(current().isNull());
  erase(entId, false);
  EXPECT_EQ(current(), xdict);
}

TEST(DictionaryFixtures, LayoutsAndStylesAreListedByName) {
  AcDbDatabase db;
  // addLayout makes a layout whose block is named *Paper_Space1 and points back to it; the styles
  // made below are then accepted by setSysVar in any case.
  AcDbObjectId layoutId = dbtest::addLayout(&db, L"Sheet");
  AcDbObjectPointer<AcDbLayout> layout(layoutId);
  ASSERT_TRUE(layout);
  AcDbObjectPointer<AcDbBlockTableRecord> block(layout->getBlockTableRecordId());
  ASSERT_TRUE(block);
  EXPECT_STREQ(block->name(), L"*Paper_Space1");
  EXPECT_TRUE(block->isLayout());
  EXPECT_EQ(block->getLayoutId(), layoutId);
  EXPECT_FALSE(dbtest::addMlineStyle(&db, L"Double").isNull());
  EXPECT_FALSE(dbtest::addMLeaderStyle(&db, L"Arrow").isNull());
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<ACHAR*>(L"double");
  EXPECT_EQ(db.setSysVar(L"CMLSTYLE", rb), Acad::eOk);
  rb.resval.rstring = const_cast<ACHAR*>(L"ARROW");
  EXPECT_EQ(db.setSysVar(L"CMLEADERSTYLE", rb), Acad::eOk);
}

// Lookups follow renames, removals and objects erased and brought back, and the entries keep
// the order they were added in. A few entries are searched in place, many through an index:
// both ways are run, and the crossing between them as entries come and go.
TEST_F(Dictionaries, LookupsFollowRenamesRemovalsAndErasures) {
  for (int fillers : {0, 7, 20}) {
    SCOPED_TRACE(fillers);
    // Each filler count gets its own dictionary, named by the count, so the runs do not share
    // entries.
    const AcDbObjectId listId = dbtest::addDictionary(
        db.namedObjectsDictionaryId(), (L"LOOKUPS" + std::to_wstring(fillers)).c_str());
    std::vector<std::wstring> order;
    for (int i = 0; i < fillers; ++i) {
      order.push_back(L"F" + std::to_wstring(i));
      dbtest::addXrecord(listId, order.back().c_str(), nullptr);
    }
    AcDbObjectId b = dbtest::addXrecord(listId, L"b", nullptr);
    AcDbObjectId a = dbtest::addXrecord(listId, L"A", nullptr);
    AcDbObjectId c = dbtest::addXrecord(listId, L"c", nullptr);
    {
      AcDbObjectPointer<AcDbDictionary> dict(listId, AcDb::kForWrite);
      // Renaming c to Road frees key c; renaming road onto "a", which matches "A", is refused with
      // eDuplicateKey.
      ASSERT_EQ(dict->setName(L"c", L"Road"), Acad::eOk);
      EXPECT_FALSE(dict->has(L"C"));
      EXPECT_TRUE(dict->has(L"ROAD"));
      EXPECT_EQ(dict->setName(L"road", L"a"), Acad::eDuplicateKey);
      ASSERT_EQ(dict->remove(L"b"), Acad::eOk);
      AcDbObjectId id;
      EXPECT_EQ(dict->getAt(L"a", id), Acad::eOk);
      EXPECT_EQ(id, a);
      EXPECT_EQ(dict->getAt(L"road", id), Acad::eOk);
      EXPECT_EQ(id, c);
      // The listing is in insertion order: the fillers, then A, then Road in c's place, with b
      // gone.
      const std::vector<std::wstring> listed = dbtest::listedKeys(dict.object());
      order.insert(order.end(), {L"A", L"Road"});
      EXPECT_EQ(listed, order);
    }
    {
      AcDbObjectPointer<AcDbObject> object(a, AcDb::kForWrite);
      ASSERT_EQ(object->erase(), Acad::eOk);
    }
    {
      AcDbObjectPointer<AcDbDictionary> dict(listId, AcDb::kForRead);
      EXPECT_FALSE(dict->has(L"a"));
      EXPECT_FALSE(dict->has(a));
      // The erased object is no longer found by key or id and is not counted, leaving the fillers
      // plus Road.
      EXPECT_EQ(dict->numEntries(), fillers + 1);
    }
    AcDbObjectId again = dbtest::addXrecord(listId, L"a", nullptr);  // takes the key of the erased
    AcDbObjectPointer<AcDbDictionary> dict(listId, AcDb::kForRead);
    EXPECT_EQ(dict->numEntries(), fillers + 2);
    AcDbObjectId id;
    EXPECT_EQ(dict->getAt(L"A", id), Acad::eOk);
    EXPECT_EQ(id, again);
    EXPECT_TRUE(dict->has(again));
    EXPECT_FALSE(dict->has(b));
    AcString key;
    ASSERT_EQ(dict->nameAt(again, key), Acad::eOk);
    // The new entry carries its own spelling "a", not the erased entry's "A".
    EXPECT_STREQ(key.kACharPtr(), L"a");
    if (fillers > 0) {
      AcDbObjectId first;
      // Fillers are found in any case ("f0" for F0) and by id too.
      EXPECT_EQ(dict->getAt(L"f0", first), Acad::eOk);
      EXPECT_TRUE(dict->has(first));
    }
  }
}

// Large dictionaries look entries up through an index: every change of a key or an object must
// keep it right, and the first live entry of a key wins over dead ones before it.
TEST_F(Dictionaries, IndexedLookupsFollowCaseReplacementsRenamesAndDeadEntries) {
  // Keys Key0 to Key299: each is found in upper and lower case, and nameAt returns the stored
  // spelling.
  const int count = 300;
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < count; ++i)
    ids.push_back(dbtest::addXrecord(dictId, (L"Key" + std::to_wstring(i)).c_str(), nullptr));
  {
    AcDbObjectPointer<AcDbDictionary> dict(dictId);
    for (int i = 0; i < count; ++i) {
      AcDbObjectId id;
      for (const std::wstring& key : {L"KEY" + std::to_wstring(i), L"key" + std::to_wstring(i)}) {
        ASSERT_EQ(dict->getAt(key.c_str(), id), Acad::eOk) << key;
        EXPECT_EQ(id, ids[static_cast<size_t>(i)]) << key;
      }
      AcString key;
      ASSERT_EQ(dict->nameAt(ids[static_cast<size_t>(i)], key), Acad::eOk);
      EXPECT_STREQ(key.kACharPtr(), (L"Key" + std::to_wstring(i)).c_str());
    }
    EXPECT_FALSE(dict->has(L"Key300"));
  }

  // Replacing objects: the new object is found under its key and by id, the old one not at all.
  for (int i = 0; i < count; i += 3) {
    // Every third entry is replaced under another spelling, such as kEy0 for Key0; the old object
    // is then not found by id, and the stored spelling stays Key0.
    const AcDbObjectId old = ids[static_cast<size_t>(i)];
    ids[static_cast<size_t>(i)] =
        dbtest::addXrecord(dictId, (L"kEy" + std::to_wstring(i)).c_str(), nullptr);
    AcDbObjectPointer<AcDbDictionary> dict(dictId);
    EXPECT_FALSE(dict->has(old));
    AcString key;
    ASSERT_EQ(dict->nameAt(ids[static_cast<size_t>(i)], key), Acad::eOk);
    EXPECT_STREQ(key.kACharPtr(), (L"Key" + std::to_wstring(i)).c_str());
  }

  {
    // Renames back and forth, more of them than the index has room for between rebuilds.
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
    // 1200 rounds rename KEY7 to Elsewhere on even rounds and back to Key7 on odd ones; round 1199
    // is odd, so the entry ends as Key7 for ids[7].
    for (int round = 0; round < 4 * count; ++round) {
      const bool there = round % 2 == 0;
      ASSERT_EQ(dict->setName(there ? L"KEY7" : L"elsewhere", there ? L"Elsewhere" : L"Key7"),
                Acad::eOk);
      EXPECT_EQ(dict->has(L"key7"), !there);
      EXPECT_EQ(dict->has(L"ELSEWHERE"), there);
    }
    AcString key;
    ASSERT_EQ(dict->nameAt(ids[7], key), Acad::eOk);
    EXPECT_STREQ(key.kACharPtr(), L"Key7");
  }

  // A dead entry of a key stays before a live one: an entry renamed onto the key of an erased
  // object is found, as its own spelling, and the dead entry keeps its place.
  {
    AcDbObjectPointer<AcDbObject> object(ids[1], AcDb::kForWrite);
    // Erasing ids[1] leaves a dead entry under Key1.
    ASSERT_EQ(object->erase(), Acad::eOk);
  }
  {
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
    EXPECT_FALSE(dict->has(L"key1"));
    // Renaming Key2 onto the dead key succeeds: key1 now finds ids[2] spelled KEY1, the listing
    // keeps the dead Key1 at position 1 with KEY1 at 2, and the count of 299 leaves out the dead
    // entry.
    ASSERT_EQ(dict->setName(L"Key2", L"KEY1"), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(dict->getAt(L"key1", id), Acad::eOk);
    EXPECT_EQ(id, ids[2]);
    AcString key;
    ASSERT_EQ(dict->nameAt(ids[2], key), Acad::eOk);
    EXPECT_STREQ(key.kACharPtr(), L"KEY1");
    EXPECT_EQ(dbtest::listedKeys(dict.object())[1], L"Key1");
    EXPECT_EQ(dbtest::listedKeys(dict.object())[2], L"KEY1");
    EXPECT_EQ(dict->numEntries(), count - 1);
  }
  // Setting the key again drops its dead entry and keeps the live one in its place.
  const AcDbObjectId again = dbtest::addXrecord(dictId, L"key1", nullptr);
  // Setting key1 replaced ids[2]'s object, now erased, and dropped the dead entry, so KEY1 moves
  // up to position 1 and the count stays 299.
  AcDbObjectPointer<AcDbDictionary> dict(dictId);
  AcDbObjectId id;
  ASSERT_EQ(dict->getAt(L"Key1", id), Acad::eOk);
  EXPECT_EQ(id, again);
  EXPECT_TRUE(ids[2].isErased());
  EXPECT_EQ(dbtest::listedKeys(dict.object())[1], L"KEY1");
  EXPECT_EQ(dict->numEntries(), count - 1);
  // Every key from 3 up still resolves to its object after these changes.
  for (int i = 3; i < count; ++i) {
    ASSERT_EQ(dict->getAt((L"KEY" + std::to_wstring(i)).c_str(), id), Acad::eOk);
    EXPECT_EQ(id, ids[static_cast<size_t>(i)]);
  }
  dict.close();

  // A dead entry after the live one of its key is dropped as well when the key is set again.
  {
    AcDbObjectPointer<AcDbObject> object(ids[5], AcDb::kForWrite);
    // ids[5] is erased, so the renamed Key4 below becomes a live KEY5 placed before the dead Key5.
    ASSERT_EQ(object->erase(), Acad::eOk);
  }
  {
    AcDbObjectPointer<AcDbDictionary> renaming(dictId, AcDb::kForWrite);
    ASSERT_EQ(renaming->setName(L"Key4", L"KEY5"), Acad::eOk);
    // A removal rebuilds the index in the entries' order: the live entry comes first now.
    ASSERT_EQ(renaming->remove(L"Key200"), Acad::eOk);
  }
  // Setting key5 replaces the live KEY5's object (ids[4]) and drops the dead entry, so Key6
  // follows KEY5; the count is 297 after dropping the dead Key1, erasing ids[5] and removing
  // Key200.
  const AcDbObjectId fifth = dbtest::addXrecord(dictId, L"key5", nullptr);
  AcDbObjectPointer<AcDbDictionary> after(dictId);
  ASSERT_EQ(after->getAt(L"Key5", id), Acad::eOk);
  EXPECT_EQ(id, fifth);
  EXPECT_TRUE(ids[4].isErased());
  const std::vector<std::wstring> keys = dbtest::listedKeys(after.object());
  const auto renamed = std::find(keys.begin(), keys.end(), L"KEY5");
  ASSERT_NE(renamed, keys.end()) << "the live entry keeps its place and spelling";
  ASSERT_NE(renamed + 1, keys.end());
  EXPECT_EQ(renamed[1], L"Key6") << "the dead entry is gone";
  EXPECT_EQ(after->numEntries(), count - 3);
}

// A large dictionary indexes its entries by object only when one is first looked for so:
// entries set, replaced and removed before and after that are all found by their objects.
TEST_F(Dictionaries, EntriesAreFoundByObjectWhateverCameBeforeTheFirstLookup) {
  std::vector<AcDbObjectId> ids;
  const auto add = [&](int i) {
    return dbtest::addXrecord(dictId, (L"Key" + std::to_wstring(i)).c_str(), nullptr);
  };
  // ids[3] is replaced before any lookup by object; ids[5] and a new Key20 come after the first
  // lookup, and Key20 is then removed and added again. After each phase, every entry is checked by
  // object.
  for (int i = 0; i < 20; ++i) ids.push_back(add(i));
  const AcDbObjectId replacedEarly = ids[3];
  ids[3] = add(3);  // before the index by object is made
  // nameAt by id must give each entry its KeyN spelling, and the object replaced early must not be
  // found.
  const auto expectFound = [&](const char* when) {
    SCOPED_TRACE(when);
    AcDbObjectPointer<AcDbDictionary> dict(dictId);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      AcString key;
      ASSERT_EQ(dict->nameAt(ids[i], key), Acad::eOk) << i;
      EXPECT_STREQ(key.kACharPtr(), (L"Key" + std::to_wstring(i)).c_str());
    }
    EXPECT_FALSE(dict->has(replacedEarly));
  };
  expectFound("first lookup by object");
  ids.push_back(add(20));  // appended after the index was made
  const AcDbObjectId replacedLate = ids[5];
  ids[5] = add(5);
  expectFound("after an entry was added and one replaced");
  {
    AcDbObjectPointer<AcDbDictionary> dict(dictId);
    EXPECT_FALSE(dict->has(replacedLate));
  }
  {
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
    ASSERT_EQ(dict->remove(L"Key20"), Acad::eOk);  // the index is made anew
  }
  ids.pop_back();
  ids.push_back(add(20));
  expectFound("after a removal");
}
