#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db_fixtures.h"
#include "ent_test_filer.h"

namespace {
std::vector<std::wstring> markersOf(const AcDbObject& obj) {
  RecordingFiler filer;
  EXPECT_EQ(obj.dxfOutFields(&filer), Acad::eOk);
  EXPECT_TRUE(filer.typeName.empty());  // no class writes group 0
  return filer.markers;
}
}  // namespace

TEST(DxfOut, SubclassMarkersInHierarchyOrder) {
  using Markers = std::vector<std::wstring>;
  struct Case {
    std::unique_ptr<AcDbObject> obj;
    Markers markers;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<AcDbDictionary>(), Markers{L"AcDbDictionary"}});
  cases.push_back({std::make_unique<AcDbXrecord>(), Markers{L"AcDbXrecord"}});
  cases.push_back({std::make_unique<AcDbLayout>(), Markers{L"AcDbPlotSettings", L"AcDbLayout"}});
  cases.push_back({std::make_unique<AcDbMlineStyle>(), Markers{L"AcDbMlineStyle"}});
  cases.push_back({std::make_unique<AcDbMLeaderStyle>(), Markers{L"AcDbMLeaderStyle"}});
  cases.push_back({std::make_unique<AcDbSortentsTable>(), Markers{L"AcDbSortentsTable"}});
  cases.push_back({std::make_unique<AcDbLayerTable>(), Markers{L"AcDbSymbolTable", L"AcDbLayerTable"}});
  cases.push_back({std::make_unique<AcDbBlockTable>(), Markers{L"AcDbSymbolTable", L"AcDbBlockTable"}});
  cases.push_back({std::make_unique<AcDbLinetypeTable>(), Markers{L"AcDbSymbolTable", L"AcDbLinetypeTable"}});
  cases.push_back({std::make_unique<AcDbTextStyleTable>(), Markers{L"AcDbSymbolTable", L"AcDbTextStyleTable"}});
  cases.push_back({std::make_unique<AcDbDimStyleTable>(), Markers{L"AcDbSymbolTable", L"AcDbDimStyleTable"}});
  cases.push_back({std::make_unique<AcDbLayerTableRecord>(),
                   Markers{L"AcDbSymbolTableRecord", L"AcDbLayerTableRecord"}});
  cases.push_back({std::make_unique<AcDbBlockTableRecord>(),
                   Markers{L"AcDbSymbolTableRecord", L"AcDbBlockTableRecord"}});
  cases.push_back({std::make_unique<AcDbLinetypeTableRecord>(),
                   Markers{L"AcDbSymbolTableRecord", L"AcDbLinetypeTableRecord"}});
  cases.push_back({std::make_unique<AcDbTextStyleTableRecord>(),
                   Markers{L"AcDbSymbolTableRecord", L"AcDbTextStyleTableRecord"}});
  cases.push_back({std::make_unique<AcDbDimStyleTableRecord>(),
                   Markers{L"AcDbSymbolTableRecord", L"AcDbDimStyleTableRecord"}});
  for (const Case& c : cases) EXPECT_EQ(markersOf(*c.obj), c.markers) << c.obj->isA()->name();
}

TEST(DxfOut, ResidentObjectsWriteTheSameMarkers) {
  AcDbDatabase db;
  AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId());
  EXPECT_EQ(markersOf(*nod), (std::vector<std::wstring>{L"AcDbDictionary"}));
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId());
  EXPECT_EQ(markersOf(*space), (std::vector<std::wstring>{L"AcDbSymbolTableRecord", L"AcDbBlockTableRecord"}));
}

TEST(DxfOut, XrecordWritesItsItemsThroughTheFiler) {
  AcDbXrecord rec;
  resbuf* chain = acutBuildList(1, L"a", 40, 2.5, 70, 3, 90, 9, RTNONE);
  rec.setFromRbChain(*chain);
  acutRelRb(chain);
  RecordingFiler filer;
  ASSERT_EQ(rec.dxfOutFields(&filer), Acad::eOk);
  for (int code : {1, 40, 70, 90})
    EXPECT_NE(std::find(filer.codes.begin(), filer.codes.end(), code), filer.codes.end()) << code;
}

TEST(Clone, OtherClassesCopyTheirLinksAsIds) {
  AcDbDatabase db;
  AcDbObjectPointer<AcDbLayerTableRecord> layer(dbtest::addLayer(&db, L"Copied", {.locked = true}));
  auto* copy = AcDbLayerTableRecord::cast(layer->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->name(), L"Copied");
  EXPECT_TRUE(copy->isLocked());
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_EQ(copy->linetypeObjectId(), layer->linetypeObjectId());
  delete copy;
}
