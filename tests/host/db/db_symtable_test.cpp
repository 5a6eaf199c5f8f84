/*
 * Checks a drawing's symbol tables: a new drawing's standard records, and lookups by name that
 * ignore letter case, accented and Greek ones too, keep the first spelling, follow renames and let
 * an erased record's name be taken again. Adding checks names and needs the table open for write
 * and of the record's kind; iterators follow creation order and skip erased records on request.
 * Block records are told apart as anonymous or layout by name, and an entity appended to a block
 * stays open for write and takes the drawing's current layer, linetype, colour, scale and weight
 * where none was set on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_fixtures.h"
#include "test_entity.h"

namespace {
class SymbolTables : public ::testing::Test {
 protected:
  AcDbDatabase db;
};

// Lists layer names in iterator order; skipDeleted, passed to the iterator's creation and to each
// step, decides whether erased records appear, and each record is opened with erased ones allowed
// so any listed one can be read.
std::vector<std::wstring> layerNames(AcDbDatabase& db, bool skipDeleted = true) {
  std::vector<std::wstring> names;
  AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
  AcDbLayerTableIterator* it = nullptr;
  table->newIterator(it, true, skipDeleted);
  for (; !it->done(); it->step(true, skipDeleted)) {
    AcDbLayerTableRecord* rec = nullptr;
    EXPECT_EQ(it->getRecord(rec, AcDb::kForRead, true), Acad::eOk);
    names.push_back(rec->name());
    rec->close();
  }
  // The caller owns the iterator and must delete it.
  delete it;
  return names;
}
}  // namespace

TEST_F(SymbolTables, DefaultDrawingHasTheStandardRecords) {
  struct Case {
    AcDbObjectId table;
    const ACHAR* name;
  };
  const Case cases[] = {{db.layerTableId(), L"0"},
                        {db.linetypeTableId(), L"ByBlock"},
                        {db.linetypeTableId(), L"ByLayer"},
                        {db.linetypeTableId(), L"Continuous"},
                        {db.textStyleTableId(), L"Standard"},
                        {db.dimStyleTableId(), L"Standard"},
                        {db.blockTableId(), L"*Model_Space"},
                        {db.blockTableId(), L"*Paper_Space"},
                        {db.blockTableId(), L"*Paper_Space0"}};
  for (const Case& c : cases) {
    AcDbObjectPointer<AcDbSymbolTable> table(c.table);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->has(c.name)) << c.name;
  }
  // Making the standard records does not mark the drawing modified.
  EXPECT_FALSE(db.isModified());
}

TEST_F(SymbolTables, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  AcDbObjectId id = dbtest::addLayer(&db, L"Roads");
  ASSERT_FALSE(id.isNull());
  AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
  for (const ACHAR* asked : {L"roads", L"ROADS", L"Roads"}) {
    EXPECT_TRUE(table->has(asked)) << asked;
    AcDbObjectId found;
    EXPECT_EQ(table->getAt(asked, found), Acad::eOk);
    EXPECT_EQ(found, id);
  }
  AcDbObjectId missing;
  // A failed lookup leaves the id null.
  EXPECT_EQ(table->getAt(L"rivers", missing), Acad::eKeyNotFound);
  EXPECT_TRUE(missing.isNull());
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(table->getAt(L"ROADS", rec, AcDb::kForRead), Acad::eOk);
  ACHAR* copy = nullptr;
  // This form hands out a new string that the caller frees with acutDelString; the AcString form
  // below needs no freeing.
  ASSERT_EQ(rec->getName(copy), Acad::eOk);
  EXPECT_STREQ(copy, L"Roads");
  acutDelString(copy);
  AcString name;
  rec->getName(name);
  EXPECT_STREQ(name.kACharPtr(), L"Roads");
  rec->close();
}

TEST_F(SymbolTables, AddValidatesNamesAndRefusesDuplicates) {
  struct Case {
    std::wstring name;
    Acad::ErrorStatus expected;
  };
  // Each listed character makes a name invalid, as does an empty name; 255 characters pass and 256
  // do not, and the last case differs from the first only in case, so it is a duplicate.
  const Case cases[] = {
      // clang-format off
      {L"Ok name-1", Acad::eOk},     {L"", Acad::eInvalidInput},      {L"a<b", Acad::eInvalidInput},
      {L"a>b", Acad::eInvalidInput}, {L"a/b", Acad::eInvalidInput},    {L"a\\b", Acad::eInvalidInput},
      {L"a\"b", Acad::eInvalidInput}, {L"a:b", Acad::eInvalidInput},   {L"a;b", Acad::eInvalidInput},
      {L"a?b", Acad::eInvalidInput}, {L"a*b", Acad::eInvalidInput},    {L"a|b", Acad::eInvalidInput},
      {L"a,b", Acad::eInvalidInput}, {L"a=b", Acad::eInvalidInput},    {L"a`b", Acad::eInvalidInput},
      {std::wstring(255, L'x'), Acad::eOk}, {std::wstring(256, L'y'), Acad::eInvalidInput},
      {L"OK NAME-1", Acad::eDuplicateRecordName},
      // clang-format on
  };
  AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
  ASSERT_TRUE(table);
  for (const Case& c : cases) {
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(c.name.c_str());  // an invalid name is refused here too and stays empty
    AcDbObjectId id;
    // The size stands in the message since some names are too long to print usefully.
    EXPECT_EQ(table->add(id, rec), c.expected) << c.name.size();
    if (c.expected == Acad::eOk) {
      EXPECT_EQ(rec->objectId(), id);
      rec->close();
    } else {
      EXPECT_TRUE(rec->isNewObject());  // in no database: the caller still owns it
      delete rec;
    }
  }
}

TEST_F(SymbolTables, AddNeedsTheTableOpenForWrite) {
  AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForRead);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(L"New");
  EXPECT_EQ(table->add(rec), Acad::eNotOpenForWrite);
  delete rec;
  AcDbObjectPointer<AcDbLinetypeTable> linetypes(db.linetypeTableId(), AcDb::kForWrite);
  auto* wrongKind = new AcDbLayerTableRecord;
  wrongKind->setName(L"Layer");
  // The qualified call reaches the base class's add, which takes any record, so the kind check is
  // what refuses a layer record in the linetype table.
  EXPECT_EQ(linetypes->AcDbSymbolTable::add(wrongKind), Acad::eWrongObjectType);
  delete wrongKind;
}

TEST_F(SymbolTables, IteratorsFollowCreationOrderAndSkipErased) {
  dbtest::addLayer(&db, L"b");
  AcDbObjectId a = dbtest::addLayer(&db, L"A");
  dbtest::addLayer(&db, L"c");
  // Creation order, not name order: b comes before A.
  EXPECT_EQ(layerNames(db), (std::vector<std::wstring>{L"0", L"b", L"A", L"c"}));
  {
    AcDbObjectPointer<AcDbLayerTableRecord> rec(a, AcDb::kForWrite);
    rec->erase();
  }
  EXPECT_EQ(layerNames(db), (std::vector<std::wstring>{L"0", L"b", L"c"}));
  // Listed with erased ones, A keeps its place.
  EXPECT_EQ(layerNames(db, false), (std::vector<std::wstring>{L"0", L"b", L"A", L"c"}));
  AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
  // has ignores the erased record, while getAt asking for erased ones finds it.
  EXPECT_FALSE(table->has(L"a"));
  AcDbObjectId erased;
  EXPECT_EQ(table->getAt(L"a", erased, true), Acad::eOk);
  EXPECT_EQ(erased, a);
}

// An erased record's name may be taken again: the live record is found first, and of erased
// ones, asked for, the first made.
TEST_F(SymbolTables, AnErasedRecordsNameMayBeTakenAgain) {
  const auto erase = [](AcDbObjectId id) {
    AcDbObjectPointer<AcDbLayerTableRecord> rec(id, AcDb::kForWrite);
    ASSERT_EQ(rec->erase(), Acad::eOk);
  };
  const AcDbObjectId first = dbtest::addLayer(&db, L"Pipes");
  erase(first);
  const AcDbObjectId second = dbtest::addLayer(&db, L"PIPES");
  ASSERT_FALSE(second.isNull());
  AcDbObjectId found;
  for (bool getErased : {false, true}) {
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    EXPECT_EQ(table->getAt(L"pipes", found, getErased), Acad::eOk);
    // With the second record live, even a lookup that allows erased records answers the live one.
    EXPECT_EQ(found, second);
  }
  erase(second);
  AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
  EXPECT_FALSE(table->has(L"Pipes"));
  // With both erased, the first one made is found.
  EXPECT_EQ(table->getAt(L"pipes", found, true), Acad::eOk);
  EXPECT_EQ(found, first);
}

TEST_F(SymbolTables, LayerStatesCanAllBeSet) {
  struct Case {
    dbtest::LayerStates states;
  };
  // Each case sets one state alone, so a state leaking into another shows as a mismatch.
  const Case cases[] = {{{true, false, false, false}},
                        {{false, true, false, false}},
                        {{false, false, true, false}},
                        {{false, false, false, true}}};
  int n = 0;
  for (const Case& c : cases) {
    std::wstring name = L"L" + std::to_wstring(n++);
    AcDbObjectPointer<AcDbLayerTableRecord> rec(dbtest::addLayer(&db, name.c_str(), c.states));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->isFrozen(), c.states.frozen);
    EXPECT_EQ(rec->isHidden(), c.states.hidden);
    EXPECT_EQ(rec->isLocked(), c.states.locked);
    EXPECT_EQ(rec->isOff(), c.states.off);
  }
}

TEST_F(SymbolTables, BlockRecordKinds) {
  struct Case {
    const ACHAR* name;
    bool anonymous;
    bool layout;
  };
  // Layout names match whatever their case and with a number after the paper space name; the names
  // starting with an asterisk and U, D, X or T are anonymous.
  const Case cases[] = {{L"*Model_Space", false, true},  {L"*Paper_Space", false, true},
                        {L"*PAPER_SPACE7", false, true}, {L"*U12", true, false},
                        {L"*D3", true, false},           {L"*X1", true, false},
                        {L"*T2", true, false},           {L"Door", false, false}};
  for (const Case& c : cases) {
    AcDbObjectId id;
    AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId());
    // The two spaces already exist; other names become new blocks, with the table closed first so
    // it is not held open while the block is added.
    if (table->getAt(c.name, id) != Acad::eOk) {
      table.close();
      id = dbtest::addBlock(&db, c.name);
    }
    AcDbObjectPointer<AcDbBlockTableRecord> rec(id);
    ASSERT_TRUE(rec) << c.name;
    EXPECT_EQ(rec->isAnonymous(), c.anonymous) << c.name;
    EXPECT_EQ(rec->isLayout(), c.layout) << c.name;
  }
}

TEST_F(SymbolTables, BlockScalingAndUnits) {
  AcDbObjectPointer<AcDbBlockTableRecord> rec(
      dbtest::addBlock(&db, L"Uniform", AcDbBlockTableRecord::kUniform, AcDb::kUnitsMeters));
  EXPECT_EQ(rec->blockScaling(), AcDbBlockTableRecord::kUniform);
  EXPECT_EQ(rec->blockInsertUnits(), AcDb::kUnitsMeters);
  // The scaling values are fixed numbers: any is 0 and uniform is 1.
  EXPECT_EQ(int(AcDbBlockTableRecord::kAny), 0);
  EXPECT_EQ(int(AcDbBlockTableRecord::kUniform), 1);
}

TEST_F(SymbolTables, AppendKeepsEntityOpenAndIteratesInAppendOrder) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 3; ++i) {
    auto* ent = new DbTestEntity;
    ent->value = i;
    AcDbObjectId id;
    // Appending leaves the entity open for write, owned by the block and in the drawing; the
    // caller must close it, and appending it again is refused as already in the drawing.
    ASSERT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
    EXPECT_TRUE(ent->isWriteEnabled());
    EXPECT_EQ(ent->ownerId(), db.modelSpaceId());
    EXPECT_EQ(ent->database(), &db);
    EXPECT_EQ(space->appendAcDbEntity(ent), Acad::eAlreadyInDb);
    ent->close();
    ids.push_back(id);
  }
  EXPECT_EQ(space->appendAcDbEntity(nullptr), Acad::eNullEntityPointer);
  space.close();

  AcDbObjectPointer<AcDbBlockTableRecord> reader(db.modelSpaceId());
  AcDbBlockTableRecordIterator* it = nullptr;
  reader->newIterator(it);
  std::vector<AcDbObjectId> seen;
  // The block's iterator yields its entities in append order.
  for (it->start(); !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
    seen.push_back(ent->objectId());
    ent->close();
  }
  delete it;
  EXPECT_EQ(seen, ids);
}

TEST_F(SymbolTables, AppendNeedsTheBlockOpenForWrite) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForRead);
  auto* ent = new DbTestEntity;
  EXPECT_EQ(space->appendAcDbEntity(ent), Acad::eNotOpenForWrite);
  // A refused entity stays new and in no drawing, so the caller deletes it.
  EXPECT_TRUE(ent->isNewObject());
  delete ent;
}

TEST_F(SymbolTables, AppendGivesTheDrawingDefaultsToPropertiesNeverSet) {
  AcDbObjectId current = dbtest::addLayer(&db, L"Current");
  AcDbObjectId other = dbtest::addLayer(&db, L"Other");
  AcDbObjectId dashed = dbtest::addLinetype(&db, L"Dashed");
  db.setClayer(current);
  db.setCeltype(dashed);
  db.setCeltscale(2.5);
  db.setCelweight(AcDb::kLnWt050);
  AcCmColor red;
  red.setColorIndex(1);
  db.setCecolor(red);

  // An entity with nothing set takes each current value of the drawing when appended.
  AcDbObjectPointer<DbTestEntity> plain(dbtest::appendEntity(&db, new DbTestEntity),
                                        AcDb::kForRead);
  EXPECT_EQ(plain->layerId(), current);
  EXPECT_EQ(plain->linetypeId(), dashed);
  EXPECT_EQ(plain->colorIndex(), 1);
  EXPECT_DOUBLE_EQ(plain->linetypeScale(), 2.5);
  EXPECT_EQ(plain->lineWeight(), AcDb::kLnWt050);

  // Layer and colour set before the append are kept; the linetype, never set, still takes the
  // drawing's.
  auto* chosen = new DbTestEntity;
  chosen->setLayer(other);
  chosen->setColorIndex(3);
  AcDbObjectPointer<DbTestEntity> kept(dbtest::appendEntity(&db, chosen), AcDb::kForRead);
  EXPECT_EQ(kept->layerId(), other);
  EXPECT_EQ(kept->colorIndex(), 3);
  EXPECT_EQ(kept->linetypeId(), dashed);

  // Later changes of the defaults reach later entities.
  db.setClayer(other);
  db.setCelweight(AcDb::kLnWt100);
  // A default colour is by layer, and the next entity takes that.
  db.setCecolor(AcCmColor());
  AcDbObjectPointer<DbTestEntity> later(dbtest::appendEntity(&db, new DbTestEntity),
                                        AcDb::kForRead);
  EXPECT_EQ(later->layerId(), other);
  EXPECT_EQ(later->lineWeight(), AcDb::kLnWt100);
  EXPECT_TRUE(later->color().isByLayer());
}

// Names match whatever the case of their letters, accented and Greek ones too, and only
// whole names match.
TEST_F(SymbolTables, NamesMatchIgnoringTheCaseOfAnyLetter) {
  const AcDbObjectId layer = dbtest::addLayer(&db, L"Caf\u00e9 \u03a3");
  struct Case {
    const ACHAR* name;
    bool found;
  };
  // Case-folded letters match, é with É and Σ with σ; a plain e, a prefix and a longer name do
  // not.
  for (const Case& c : {Case{L"Caf\u00e9 \u03a3", true}, Case{L"CAF\u00c9 \u03c3", true},
                        Case{L"caf\u00e9 \u03a3", true}, Case{L"Cafe \u03a3", false},
                        Case{L"Caf\u00e9", false}, Case{L"Caf\u00e9 \u03a3s", false}}) {
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    AcDbObjectId id;
    EXPECT_EQ(table->getAt(c.name, id) == Acad::eOk, c.found) << c.name;
    // A failed lookup leaves the id null, so it equals kNull.
    EXPECT_EQ(id, c.found ? layer : AcDbObjectId::kNull);
  }
}

// Lookups go through an index by name that follows a record's renaming.
TEST_F(SymbolTables, LookupsFollowRenamedRecords) {
  AcDbObjectId roads = dbtest::addLayer(&db, L"Roads");
  AcDbObjectId rivers = dbtest::addLayer(&db, L"Rivers");
  {
    AcDbObjectPointer<AcDbLayerTableRecord> rec(roads, AcDb::kForWrite);
    // Renaming to another record's name, differing only in case, is refused and leaves the name as
    // it was.
    EXPECT_EQ(rec->setName(L"RIVERS"), Acad::eDuplicateRecordName);
    ASSERT_EQ(rec->setName(L"Streets"), Acad::eOk);
  }
  AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
  EXPECT_FALSE(table->has(L"roads"));
  AcDbObjectId found;
  EXPECT_EQ(table->getAt(L"STREETS", found), Acad::eOk);
  EXPECT_EQ(found, roads);
  EXPECT_EQ(table->getAt(L"rivers", found), Acad::eOk);
  EXPECT_EQ(found, rivers);
  // Asked by id, the table still holds the renamed record.
  EXPECT_TRUE(table->has(roads));
  table.close();
  EXPECT_EQ(layerNames(db), (std::vector<std::wstring>{L"0", L"Streets", L"Rivers"}));
  // A new record may take the name given up.
  EXPECT_FALSE(dbtest::addLayer(&db, L"roads").isNull());
}
