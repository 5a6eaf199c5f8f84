/*
 * Tests how entities are named and matched. getEntityTypeKeyword gives a class its keyword, or its
 * last subclass marker when it only derives from a keyword class, and a proxy gives the class it
 * stands for. getDxfClassName falls back to the group 0 text of a class with no marker of its own.
 * MyDxfFiler, the filer that gathers these names, keeps the group 100 markers and the last group 0
 * text. isEntityTypeOfObject checks an entity against a definition's list of types.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dbents.h"
#include "dbmain.h"
#include "engine/identity/EntityType.h"
#include "engine/odstore/MyDxfFiler.h"
#include "model/ObjectDefinition.h"

namespace {

// Creates through the registered class descriptor. cast gives null if the object is not an entity,
// and the ASSERT_NE in the loop catches that.
template <class T>
std::unique_ptr<AcDbEntity> make() {
  return std::unique_ptr<AcDbEntity>(AcDbEntity::cast(T::desc()->create()));
}

TEST(EntityTypeTest, EveryClassGetsItsKeywordOrItsLastMarker) {
  struct Case {
    std::unique_ptr<AcDbEntity> (*make)();
    const wchar_t* keyword;
  };
  // The last four derive from keyword classes but are not those classes, so each expects its own
  // marker instead of the parent's keyword.
  const Case cases[] = {
      {make<AcDbFace>, L"3DFace"},
      {make<AcDb3dPolyline>, L"3DPolyline"},
      {make<AcDb3dSolid>, L"3DSolid"},
      {make<AcDbArc>, L"Arc"},
      {make<AcDbBlockReference>, L"BlockReference"},
      {make<AcDbCircle>, L"Circle"},
      {make<AcDbAlignedDimension>, L"Dimension"},
      {make<AcDbRotatedDimension>, L"Dimension"},
      {make<AcDbRadialDimension>, L"Dimension"},
      {make<AcDbEllipse>, L"Ellipse"},
      {make<AcDbHatch>, L"Hatch"},
      {make<AcDbLine>, L"Line"},
      {make<AcDbSubDMesh>, L"Mesh"},
      {make<AcDbMLeader>, L"MLeader"},
      {make<AcDbMline>, L"Mline"},
      {make<AcDbMPolygon>, L"MPolygon"},
      {make<AcDbMText>, L"MText"},
      {make<AcDbPoint>, L"Point"},
      {make<AcDbPolyFaceMesh>, L"PolyFaceMesh"},
      {make<AcDbPolyline>, L"Polyline"},
      {make<AcDbRay>, L"Ray"},
      {make<AcDbSpline>, L"Spline"},
      {make<AcDbSurface>, L"Surface"},
      {make<AcDbText>, L"Text"},
      {make<AcDbWipeout>, L"Wipeout"},
      {make<AcDbXline>, L"Xline"},
      // Derived from a class with a keyword, but not that class: the last marker.
      {make<AcDbAttributeDefinition>, L"AcDbAttributeDefinition"},
      {make<AcDbMInsertBlock>, L"AcDbMInsertBlock"},
      {make<AcDb2dPolyline>, L"AcDb2dPolyline"},
      {make<AcDbExtrudedSurface>, L"AcDbExtrudedSurface"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AcDbEntity> entity = c.make();
    ASSERT_NE(entity, nullptr) << c.keyword;
    EXPECT_EQ(getEntityTypeKeyword(entity.get()), c.keyword);
  }
}

TEST(EntityTypeTest, AProxyIsNamedByTheClassItStandsFor) {
  AcDbProxyEntity proxy(L"ThirdPartyPipe");
  EXPECT_EQ(getEntityTypeKeyword(&proxy), L"ThirdPartyPipe");
}

// An entity class whose own output ends with the entity's marker and a group 0.
class BareEntity : public AcDbEntity {
 public:
  explicit BareEntity(const wchar_t* typeName) : typeName_(typeName) {}
  // Writes the base fields, then only a group 0 string, with no subclass marker of its own, so the
  // class name can come only from that group 0 text.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    AcDbEntity::dxfOutFields(filer);
    if (typeName_) filer->writeString(static_cast<AcDb::DxfCode>(0), typeName_);
    return Acad::eOk;
  }

 private:
  // Not owned; the tests pass string literals or null.
  const wchar_t* typeName_;
};

TEST(EntityTypeTest, WithoutOwnMarkerTheGroupZeroTextNamesTheClass) {
  BareEntity named(L"THING");
  EXPECT_EQ(getDxfClassName(&named), L"THING");
  BareEntity unnamed(nullptr);
  // With no name, no group 0 is written and the result is empty.
  EXPECT_EQ(getDxfClassName(&unnamed), L"");
}

TEST(MyDxfFilerTest, RecordsMarkersInOrderAndTheLastTypeName) {
  std::wstring typeName;
  std::vector<std::wstring> markers;
  util::MyDxfFiler filer(&typeName, &markers);
  // Only group 100 strings go into markers, in order. Group 8 and the double are ignored, and the
  // second group 0 replaces the first as the type name.
  filer.writeString(static_cast<AcDb::DxfCode>(100), L"AcDbEntity");
  filer.writeString(static_cast<AcDb::DxfCode>(8), L"layer");
  filer.writeString(static_cast<AcDb::DxfCode>(0), L"FIRST");
  filer.writeString(static_cast<AcDb::DxfCode>(100), AcString(L"AcDbText"));
  filer.writeString(static_cast<AcDb::DxfCode>(0), L"SECOND");
  filer.writeDouble(static_cast<AcDb::DxfCode>(40), 2.5, AcDbDxfFiler::kDfltPrec);
  EXPECT_EQ(markers, (std::vector<std::wstring>{L"AcDbEntity", L"AcDbText"}));
  EXPECT_EQ(typeName, L"SECOND");
  EXPECT_EQ(filer.filerType(), AcDb::kIdFiler);
  EXPECT_EQ(filer.database(), nullptr);
  EXPECT_FALSE(filer.includesDefaultValues());
}

TEST(EntityTypeTest, ObjectsAcceptTheirTypes) {
  AcDbLine line;
  AcDbPolyline polyline;
  AcDbCircle circle;
  struct Case {
    const wchar_t* types;
    const AcDbEntity* entity;
    bool accepts;
  };
  // Types are a comma-separated list, matched without case, as the "line" row shows; a list that
  // starts with "?" accepts nothing, even Line.
  const Case cases[] = {
      {L"Line, Polyline", &line, true},
      {L"Line, Polyline", &polyline, true},
      {L"Line, Polyline", &circle, false},
      {L"line", &line, true},  // drawn by the line command, so it must be accepted
      {L"?, Line", &line, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isEntityTypeOfObject(ObjectDefinition(L"Road", c.types), c.entity), c.accepts)
        << c.types;
  // A default definition has no types and accepts no entity.
  EXPECT_FALSE(isEntityTypeOfObject(ObjectDefinition(), &line));
}

}  // namespace
