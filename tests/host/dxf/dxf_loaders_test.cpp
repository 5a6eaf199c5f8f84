// Linetype and multiline-style files, copying between drawings, XRecords through a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "adsdef.h"
#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbidmap.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "hostpath.h"

namespace {

using dxftest::sandboxFile;

bool hasLinetype(AcDbDatabase& db, const ACHAR* name) {
  AcDbLinetypeTable* t = nullptr;
  if (db.getLinetypeTable(t) != Acad::eOk) return false;
  const bool has = t->has(name);
  t->close();
  return has;
}

}  // namespace

TEST(DxfLoaders, LinetypeFileLoadsOneOrAllAndRefusesDuplicates) {
  const std::wstring lin = sandboxFile("test.lin",
                                       ";; comment\n*DASHED,Dashed __ __\nA,.5,-.25\n"
                                       "*GAS_LINE,Gas ----GAS----\nA,.5,-.2,[\"GAS\",STANDARD,S=.1],-.25\n");
  AcDbDatabase db;
  struct Case {
    const ACHAR* name;
    Acad::ErrorStatus expected;
  };
  const Case cases[] = {{L"dashed", Acad::eOk},
                        {L"DASHED", Acad::eDuplicateRecordName},
                        {L"nothere", Acad::eKeyNotFound},
                        {L"?*", Acad::eOk},
                        {L"?*", Acad::eOk}};
  for (const Case& c : cases) EXPECT_EQ(db.loadLineTypeFile(c.name, lin.c_str()), c.expected) << c.name;
  EXPECT_TRUE(hasLinetype(db, L"DASHED"));
  EXPECT_TRUE(hasLinetype(db, L"GAS_LINE"));
  EXPECT_EQ(db.loadLineTypeFile(L"?*", L"C:\\dxftest\\missing.lin"), Acad::eFileNotFound);
}

TEST(DxfLoaders, MlineStyleFileAddsTheStyleOnce) {
  const std::wstring mln = sandboxFile("test.mln", "MLSTYLE\n2\nROAD\n70\n0\n3\nA road\n71\n2\n49\n0.5\n49\n-0.5\n");
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  EXPECT_EQ(acdbLoadMlineStyleFile(L"road", mln.c_str()), Acad::eOk);
  EXPECT_EQ(acdbLoadMlineStyleFile(L"road", mln.c_str()), Acad::eDuplicateRecordName);
  EXPECT_EQ(acdbLoadMlineStyleFile(L"rail", mln.c_str()), Acad::eKeyNotFound);
  AcDbDictionary* styles = nullptr;
  ASSERT_EQ(db.getMLStyleDictionary(styles), Acad::eOk);
  EXPECT_TRUE(styles->has(L"ROAD"));
  styles->close();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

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
    ASSERT_TRUE(map.compute(pair));
    EXPECT_EQ(pair.isCloned(), pass == 0);
  }
  ASSERT_EQ(dest.getLayerTable(layers), Acad::eOk);
  EXPECT_TRUE(layers->has(L"ROAD"));
  layers->close();
}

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
  const std::wstring path = sandboxFile("xrecords.dxf", "");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase again(false, true);
  ASSERT_EQ(again.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_EQ(dxftest::summarize(&again), before);
  EXPECT_NE(before.find("(90 123456)"), std::string::npos) << before;
}
