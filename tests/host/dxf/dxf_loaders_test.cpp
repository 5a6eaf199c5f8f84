// Linetype and multiline-style files, copying between drawings, XRecords through a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "adsdef.h"
#include "dbapserv.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbidmap.h"
#include "dblayertable.h"
#include "dblayout.h"
#include "dblinetypetable.h"
#include "dbopen.h"
#include "dbreactor.h"
#include "dbxrecord.h"
#include "dxf_sample.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "hostpath.h"

namespace {

using dxftest::sandboxFile;

// Returns false when the table cannot be opened. The table is closed before the result is
// returned.
bool hasLinetype(AcDbDatabase& db, const ACHAR* name) {
  AcDbLinetypeTable* t = nullptr;
  if (db.getLinetypeTable(t) != Acad::eOk) return false;
  const bool has = t->has(name);
  t->close();
  return has;
}

}  // namespace

// The file defines DASHED and GAS_LINE and starts with a ";;" comment line.
TEST(DxfLoaders, LinetypeFileLoadsOneOrAllAndRefusesDuplicates) {
  const std::wstring lin =
      sandboxFile("test.lin",
                  ";; comment\n*DASHED,Dashed __ __\nA,.5,-.25\n"
                  "*GAS_LINE,Gas ----GAS----\nA,.5,-.2,[\"GAS\",STANDARD,S=.1],-.25\n");
  AcDbDatabase db;
  struct Case {
    const ACHAR* name;
    Acad::ErrorStatus expected;
  };
  // The order matters. "dashed" loads DASHED, which shows that names match without regard to case.
  // Asking for DASHED again then reports a duplicate. A name that is not in the file reports
  // eKeyNotFound. The "?*" pattern returns eOk both times, even though DASHED is already loaded.
  const Case cases[] = {{L"dashed", Acad::eOk},
                        {L"DASHED", Acad::eDuplicateRecordName},
                        {L"nothere", Acad::eKeyNotFound},
                        {L"?*", Acad::eOk},
                        {L"?*", Acad::eOk}};
  for (const Case& c : cases)
    EXPECT_EQ(db.loadLineTypeFile(c.name, lin.c_str()), c.expected) << c.name;
  EXPECT_TRUE(hasLinetype(db, L"DASHED"));
  EXPECT_TRUE(hasLinetype(db, L"GAS_LINE"));
  // A path that does not exist gives eFileNotFound, even with the all-names pattern.
  EXPECT_EQ(db.loadLineTypeFile(L"?*", L"C:\\dxftest\\missing.lin"), Acad::eFileNotFound);
}

// The loader works on the working database, so db is made the working database first and the
// working database is cleared again at the end.
TEST(DxfLoaders, MlineStyleFileAddsTheStyleOnce) {
  const std::wstring mln =
      sandboxFile("test.mln", "MLSTYLE\n2\nROAD\n70\n0\n3\nA road\n71\n2\n49\n0.5\n49\n-0.5\n");
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  // "road" finds ROAD in the file, loading the same name twice is a duplicate, and "rail" is not
  // in the file at all.
  EXPECT_EQ(acdbLoadMlineStyleFile(L"road", mln.c_str()), Acad::eOk);
  EXPECT_EQ(acdbLoadMlineStyleFile(L"road", mln.c_str()), Acad::eDuplicateRecordName);
  EXPECT_EQ(acdbLoadMlineStyleFile(L"rail", mln.c_str()), Acad::eKeyNotFound);
  AcDbDictionary* styles = nullptr;
  ASSERT_EQ(db.getMLStyleDictionary(styles), Acad::eOk);
  EXPECT_TRUE(styles->has(L"ROAD"));
  styles->close();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// Both databases get a layer named "road": color 1 in the source and 5 in the destination. Cloning
// with kDrcIgnore keeps 5, and kDrcReplace then copies 1. Ignore must run first, because after
// Replace the color is already 1.
TEST(DxfClone, ReplaceGivesAnExistingLayerTheSourcesProperties) {
  AcDbDatabase src, dest;
  for (AcDbDatabase* db : {&src, &dest}) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* road = new AcDbLayerTableRecord;
    road->setName(L"road");
    AcCmColor color;
    color.setColorIndex(db == &src ? 1 : 5);
    road->setColor(color);
    ASSERT_EQ(layers->add(road), Acad::eOk);
    road->close();
    layers->close();
  }
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(src.getLayerTable(layers), Acad::eOk);
  AcDbObjectId roadId;
  layers->getAt(L"road", roadId);
  layers->close();
  AcDbObjectIdArray ids;
  ids.append(roadId);
  for (AcDb::DuplicateRecordCloning drc : {AcDb::kDrcIgnore, AcDb::kDrcReplace}) {
    AcDbIdMapping map;
    ASSERT_EQ(dest.wblockCloneObjects(ids, dest.layerTableId(), map, drc), Acad::eOk);
    AcDbLayerTableRecord* road = nullptr;
    ASSERT_EQ(dest.getLayerTable(layers), Acad::eOk);
    ASSERT_EQ(layers->getAt(L"road", road, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(road->color().colorIndex(), drc == AcDb::kDrcIgnore ? 5 : 1);
    road->close();
    layers->close();
  }
}

// The first clone creates the layer, so the map marks the pair as cloned. On the second pass the
// destination already has it, so kDrcIgnore clones nothing and isCloned is false.
TEST(DxfClone, LayerIsCopiedOnceWithIgnore) {
  AcDbDatabase src, dest;
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(src.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* road = new AcDbLayerTableRecord;
  road->setName(L"road");
  AcDbObjectId roadId;
  ASSERT_EQ(layers->add(roadId, road), Acad::eOk);
  road->close();
  layers->close();
  AcDbObjectIdArray ids;
  ids.append(roadId);
  for (int pass = 0; pass < 2; ++pass) {
    AcDbIdMapping map;
    ASSERT_EQ(dest.wblockCloneObjects(ids, dest.layerTableId(), map, AcDb::kDrcIgnore), Acad::eOk);
    AcDbIdPair pair(roadId, AcDbObjectId::kNull, false);
    // compute fills the pair with the source id's mapped entry.
    ASSERT_TRUE(map.compute(pair));
    EXPECT_EQ(pair.isCloned(), pass == 0);
  }
  ASSERT_EQ(dest.getLayerTable(layers), Acad::eOk);
  // Looking up "ROAD" finds the layer named "road".
  EXPECT_TRUE(layers->has(L"ROAD"));
  layers->close();
}

// An xrecord under a new dictionary in the named objects dictionary holds a non-ASCII string, a
// point, a real, a 16-bit int and a 32-bit int. Its summary must be identical after a save and
// reopen.
TEST(DxfDatabase, XrecordsSurviveSaveAndReopen) {
  AcDbDatabase db;
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
  auto* dict = new AcDbDictionary;
  AcDbObjectId dictId;
  ASSERT_EQ(named->setAt(L"ODEMUDATA", dict, dictId), Acad::eOk);
  named->close();
  auto* xr = new AcDbXrecord;
  AcDbObjectId xrId;
  ASSERT_EQ(dict->setAt(L"roads", xr, xrId), Acad::eOk);
  const double pt[3] = {1.5, -2, 3};
  resbuf* chain = acutBuildList(1, L"name \u00e9", 10, pt, 40, 2.25, 70, 7, 90, 123456, RTNONE);
  ASSERT_EQ(xr->setFromRbChain(*chain), Acad::eOk);
  acutRelRb(chain);
  xr->close();
  dict->close();
  const std::string before = dxftest::summarize(&db);
  // The file is created empty, and saveAs then writes the drawing to that path.
  const std::wstring path = sandboxFile("xrecords.dxf", "");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase again(false, true);
  ASSERT_EQ(again.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_EQ(dxftest::summarize(&again), before);
  // Checking for the 90 group makes sure the summary covers the xrecord, so the equality above
  // cannot pass just because both summaries leave it out.
  EXPECT_NE(before.find("(90 123456)"), std::string::npos) << before;
}

namespace {

// Counts every object-appended notification the database sends while the reactor is attached.
struct AppendCounter : AcDbDatabaseReactor {
  int appended = 0;
  void objectAppended(const AcDbDatabase*, const AcDbObject*) override { ++appended; }
};

// Returns the ids in iterator order, or an empty array if the block cannot be opened. The iterator
// is deleted before the block is closed.
AcDbObjectIdArray entitiesOf(AcDbObjectId blockId) {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  block->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.append(id);
  }
  delete it;
  block->close();
  return ids;
}

// Leaves the id default-constructed when the block table cannot be opened.
AcDbObjectId blockNamed(AcDbDatabase& db, const ACHAR* name) {
  AcDbBlockTable* table = nullptr;
  AcDbObjectId id;
  if (db.getBlockTable(table) == Acad::eOk) {
    table->getAt(name, id);
    table->close();
  }
  return id;
}

// Adds a named block holding the one given entity, which is closed here. No status is checked.
AcDbObjectId addBlock(AcDbDatabase& db, const ACHAR* name, AcDbEntity* content) {
  AcDbBlockTable* table = nullptr;
  db.getBlockTable(table, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  table->add(id, block);
  table->close();
  block->appendAcDbEntity(content);
  content->close();
  block->close();
  return id;
}

}  // namespace

// The sample's model-space entities are cloned into a SAMPLE block of the destination with
// kDrcReplace. The count is reset after addBlock, so only the clone's appends are counted.
TEST(DxfClone, EntitiesTakeTheirStylesLayersBlocksAndAttributesAlong) {
  AcDbDatabase src;
  dxftest::buildSampleDrawing(&src);
  AcDbDatabase dest;
  AppendCounter counter;
  dest.addReactor(&counter);
  const AcDbObjectId target = addBlock(dest, L"SAMPLE", new AcDbPoint(AcGePoint3d(0, 0, 0)));
  counter.appended = 0;
  const AcDbObjectIdArray ids = entitiesOf(src.modelSpaceId());
  AcDbIdMapping map;
  ASSERT_EQ(dest.wblockCloneObjects(ids, target, map, AcDb::kDrcReplace), Acad::eOk);
  dest.removeReactor(&counter);
  // More objects than entities are appended, because referenced records, attributes and vertices
  // come along.
  EXPECT_GT(counter.appended, ids.length());  // records, attributes and vertices too
  const std::string summary = dxftest::summarize(&dest);
  for (const char* expected :
       {"layer road", "linetype DASHED", "style Mono", "block TAG", "sub: AcDbAttribute"})
    EXPECT_NE(summary.find(expected), std::string::npos) << expected;
  // The copied reference names the target's block.
  for (const AcDbObjectId& id : entitiesOf(target)) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id) != Acad::eOk) continue;
    // Minsert blocks and tables are left out, as are references with no block. Every other
    // reference must point to the destination's TAG block, not the source's.
    if (!AcDbMInsertBlock::cast(ref) && !AcDbTable::cast(ref) &&
        !ref->blockTableRecord().isNull()) {
      EXPECT_EQ(ref->blockTableRecord(), blockNamed(dest, L"TAG"));
    }
    ref->close();
  }
}

// "TAG" and "tag" collide because block names match without regard to case. kDrcIgnore leaves the
// destination's line in destTag, while kDrcReplace puts the circle into that same record. Each
// mode starts with fresh databases.
TEST(DxfClone, DuplicateBlocksAreKeptWithIgnoreAndOverwrittenWithReplace) {
  for (AcDb::DuplicateRecordCloning drc : {AcDb::kDrcIgnore, AcDb::kDrcReplace}) {
    AcDbDatabase src, dest;
    const AcDbObjectId srcTag =
        addBlock(src, L"TAG", new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
    const AcDbObjectId destTag =
        addBlock(dest, L"tag", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    AcDbObjectIdArray ids;
    ids.append(srcTag);
    AcDbIdMapping map;
    ASSERT_EQ(dest.wblockCloneObjects(ids, dest.blockTableId(), map, drc), Acad::eOk);
    const AcDbObjectIdArray content = entitiesOf(destTag);
    ASSERT_EQ(content.length(), 1);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, content[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->isA(), drc == AcDb::kDrcIgnore ? AcDbLine::desc() : AcDbCircle::desc());
    ent->close();
  }
}

// Layout2 comes from a new database. A circle is added to its paper-space block, and then only the
// layout is cloned.
TEST(DxfClone, LayoutBringsItsPaperSpaceBlockAlong) {
  AcDbDatabase src, dest;
  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(src.getLayoutDictionary(layouts), Acad::eOk);
  AcDbObjectId layoutId;
  ASSERT_EQ(layouts->getAt(L"Layout2", layoutId), Acad::eOk);
  layouts->close();
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(acdbOpenObject(layout, layoutId, AcDb::kForWrite), Acad::eOk);
  const AcDbObjectId paper = layout->getBlockTableRecordId();
  layout->close();
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, paper, AcDb::kForWrite), Acad::eOk);
  auto* circle = new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2);
  block->appendAcDbEntity(circle);
  circle->close();
  block->close();
  AcDbObjectIdArray ids;
  ids.append(layoutId);
  AcDbIdMapping map;
  ASSERT_EQ(dest.wblockCloneObjects(ids, dest.layoutDictionaryId(), map, AcDb::kDrcReplace),
            Acad::eOk);
  // The map gives the copied layout, whose block must be the destination's *Paper_Space1 holding
  // the single circle.
  AcDbIdPair pair(layoutId, AcDbObjectId::kNull, false);
  ASSERT_TRUE(map.compute(pair));
  ASSERT_EQ(acdbOpenObject(layout, pair.value()), Acad::eOk);
  const AcDbObjectId copyBlock = layout->getBlockTableRecordId();
  layout->close();
  EXPECT_EQ(copyBlock, blockNamed(dest, L"*Paper_Space1"));
  EXPECT_EQ(entitiesOf(copyBlock).length(), 1);
}

// insert makes a block named SAMPLE that holds as many entities as the source's model space.
TEST(DxfClone, InsertMakesABlockOfTheModelSpace) {
  AcDbDatabase src, dest;
  dxftest::buildSampleDrawing(&src);
  AcDbObjectId blockId;
  ASSERT_EQ(dest.insert(blockId, L"SAMPLE", &src), Acad::eOk);
  EXPECT_EQ(blockId, blockNamed(dest, L"SAMPLE"));
  EXPECT_EQ(entitiesOf(blockId).length(), entitiesOf(src.modelSpaceId()).length());
}
