/*
 * Checks what objects write through a DXF filer. Each class must emit its subclass markers from
 * base to most derived, and objects the database created itself must write the same markers as new
 * ones. An xrecord must pass every item of its resbuf chain to the filer with its exact value.
 * RecordingFiler collects the markers, and a derived filer also records typed values as (group
 * code, text) pairs. A last test checks that cloning a layer record copies its fields but not its
 * identity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db_fixtures.h"
#include "ent_test_filer.h"

namespace {
// Writes the object into a fresh recording filer and returns its markers in write order. EXPECT is
// used rather than ASSERT because gtest's ASSERT macros only compile in functions returning void.
std::vector<std::wstring> markersOf(const AcDbObject& obj) {
  RecordingFiler filer;
  EXPECT_EQ(obj.dxfOutFields(&filer), Acad::eOk);
  EXPECT_TRUE(filer.typeName.empty());  // no class writes group 0
  return filer.markers;
}
}  // namespace

TEST(DxfOut, SubclassMarkersInHierarchyOrder) {
  using Markers = std::vector<std::wstring>;
  // Each case owns a fresh object outside any database and lists its markers from base class to
  // most derived, e.g. a layout writes AcDbPlotSettings before AcDbLayout.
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
  cases.push_back(
      {std::make_unique<AcDbLayerTable>(), Markers{L"AcDbSymbolTable", L"AcDbLayerTable"}});
  cases.push_back(
      {std::make_unique<AcDbBlockTable>(), Markers{L"AcDbSymbolTable", L"AcDbBlockTable"}});
  cases.push_back(
      {std::make_unique<AcDbLinetypeTable>(), Markers{L"AcDbSymbolTable", L"AcDbLinetypeTable"}});
  cases.push_back(
      {std::make_unique<AcDbTextStyleTable>(), Markers{L"AcDbSymbolTable", L"AcDbTextStyleTable"}});
  cases.push_back(
      {std::make_unique<AcDbDimStyleTable>(), Markers{L"AcDbSymbolTable", L"AcDbDimStyleTable"}});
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
  // The class name goes into the failure message, so a mismatch names its case.
  for (const Case& c : cases) EXPECT_EQ(markersOf(*c.obj), c.markers) << c.obj->isA()->name();
}

// The named objects dictionary and the model space record are opened from a new database through
// smart pointers and must match the markers of new objects.
TEST(DxfOut, ResidentObjectsWriteTheSameMarkers) {
  AcDbDatabase db;
  AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId());
  EXPECT_EQ(markersOf(*nod), (std::vector<std::wstring>{L"AcDbDictionary"}));
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId());
  EXPECT_EQ(markersOf(*space),
            (std::vector<std::wstring>{L"AcDbSymbolTableRecord", L"AcDbBlockTableRecord"}));
}

// Every item comes out in order with its value: strings of any length (a null one as empty,
// one at an odd place in the data), binary chunks byte for byte, numbers exactly.
TEST(DxfOut, XrecordWritesItsItemsThroughTheFiler) {
  struct ValueFiler : RecordingFiler {
    std::vector<std::pair<int, std::wstring>> items;  // after the marker and group 280
    Acad::ErrorStatus writeString(AcDb::DxfCode c, const ACHAR* text) override {
      // The subclass marker also arrives through writeString, so it is kept out of items and only
      // the base class records it.
      if (c != AcDb::kDxfSubclass) items.emplace_back(c, text);
      return RecordingFiler::writeString(c, text);
    }
    Acad::ErrorStatus writeBChunk(AcDb::DxfCode c, const ads_binary& chunk) override {
      std::wstring bytes;
      // Bytes are cast to unsigned char before formatting so 255 prints as 255 and not as a
      // negative number; each byte gets a trailing space, giving "0 7 255 " here.
      for (int i = 0; i < chunk.clen; ++i)
        bytes += std::to_wstring(static_cast<unsigned char>(chunk.buf[i])) + L" ";
      items.emplace_back(c, bytes);
      return Acad::eOk;
    }
    Acad::ErrorStatus writeInt16(AcDb::DxfCode c, Adesk::Int16 v) override {
      // Group 280 is dropped here, as the note on items says, so only the chain's own int16 items
      // are compared.
      if (c != 280) items.emplace_back(c, std::to_wstring(v));
      return Acad::eOk;
    }
    Acad::ErrorStatus writeInt32(AcDb::DxfCode c, Adesk::Int32 v) override {
      items.emplace_back(c, std::to_wstring(v));
      return Acad::eOk;
    }
    Acad::ErrorStatus writeDouble(AcDb::DxfCode c, double v, int) override {
      items.emplace_back(c, std::to_wstring(v));
      return Acad::eOk;
    }
  };
  // 300 copies of a non-ASCII character give a string longer than 255 characters.
  const std::wstring longText(300, L'\u00e9');
  resbuf* chain =
      acutBuildList(70, 3, 1, L"a", 40, 2.5, 1, L"", 300, longText.c_str(), 90, -9, RTNONE);
  // The chain is walked to its last node so more nodes can be linked on by hand after what
  // acutBuildList made.
  resbuf* tail = chain;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = acutNewRb(1);  // a string item without a string
  // The binary item holds 0 and 255 and sits between the null string and the final string, so a
  // value at an odd place in the data is covered.
  char bytes[] = {0, 7, static_cast<char>(255)};
  resbuf* chunk = acutNewRb(310);
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  std::memcpy(chunk->resval.rbinary.buf, bytes, 3);
  tail->rbnext->rbnext = chunk;
  chunk->rbnext = acutBuildList(1, L"last", RTNONE);
  AcDbXrecord rec;
  ASSERT_EQ(rec.setFromRbChain(*chain), Acad::eOk);
  // The chain is released before dxfOutFields, so the record must already hold its own copy of
  // every value.
  acutRelRb(chain);
  ValueFiler filer;
  ASSERT_EQ(rec.dxfOutFields(&filer), Acad::eOk);
  // Pairs follow chain order, and both the empty string and the null string come out empty. The
  // double is formatted with the same to_wstring as the filer, so the comparison is exact.
  const std::vector<std::pair<int, std::wstring>> expected = {
      {70, L"3"},  {1, L"a"}, {40, std::to_wstring(2.5)}, {1, L""},     {300, longText},
      {90, L"-9"}, {1, L""},  {310, L"0 7 255 "},         {1, L"last"},
  };
  EXPECT_EQ(filer.items, expected);
}

// The copy has the source's name and lock and the same linetype id, but a null object id. It is
// not in any database, so the test deletes it.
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
