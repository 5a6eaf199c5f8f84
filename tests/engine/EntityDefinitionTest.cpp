/*
 * Tests reading an entity into an ObjectDefinition: its type keyword, the obj_prop lines every
 * entity gives, the extra lines each type adds, and the dimension mode of each dimension class.
 * One test checks that a single EntityDefinitionReader used over many entities gives the same text
 * as a fresh read and shares the values that repeat. The fixture sets LUPREC to 2, so reals print
 * with two decimals. read() appends the entity, opens it for read and reads it into a definition
 * that already holds a name, a type and a table, so the tests show that reading replaces all of
 * them. propertyLines keeps the formatted text from the first obj_prop line on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "DrawingFixture.h"
#include "db_fixtures.h"
#include "dbdimstyletable.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/identity/EntityDefinition.h"
#include "model/ObjectDefinition.h"
#include "model/TemplateWriter.h"

using namespace testing_engine;

namespace {

// The lines of a plain entity on layer 0, in the order they are formatted; linetypeScale 1 prints
// as 1.00 because SetUp sets LUPREC to 2.
constexpr const wchar_t* kCommonLines =
    L"\t\tobj_prop\tcolor\tByLayer\n\t\tobj_prop\tlayer\t0\n\t\tobj_prop\tlinetype\tByLayer\n"
    L"\t\tobj_prop\tlinetypeScale\t1.00\n\t\tobj_prop\tlineWeight\tByLayer\n";

class EntityDefinitionTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    db_->setLuprec(2);
  }
  // The definition read from the entity once it is in model space.
  ObjectDefinition read(AcDbEntity* entity) {
    const AcDbObjectId id = dbtest::appendEntity(db_, entity);
    AcDbObjectPointer<AcDbEntity> opened(id, AcDb::kForRead);
    // The name, type and table are filled in on purpose: the tests expect the name to be empty,
    // the table gone and the types replaced after the read.
    ObjectDefinition d(L"stale", L"Arc");
    d.tables.push_back({L"T", {}});
    readObjectDefinition(d, opened.object());
    return d;
  }
  // The obj_prop lines the definition gives.
  std::wstring propertyLines(AcDbEntity* entity) {
    const std::wstring text = formatObjectDefinition(read(entity));
    const std::size_t first = text.find(L"\t\tobj_prop");
    // Gives an empty string when the text has no obj_prop line.
    return first == std::wstring::npos ? L"" : text.substr(first);
  }
};

TEST_F(EntityDefinitionTest, EveryEntityGivesItsTypeAndCommonProperties) {
  const ObjectDefinition d = read(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  EXPECT_EQ(d.name, L"");
  EXPECT_TRUE(d.tables.empty());
  EXPECT_EQ(d.types, std::vector<std::wstring>{L"Line"});
  EXPECT_EQ(propertyLines(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), kCommonLines);

  dbtest::addLayer(db_, L"Walls");
  // The expected text shows how each value is printed: a true red as "(255 0 0)", a scale of 0.5
  // as "0.50", kLnWt035 as "35". The linetype is left at ByLayer.
  auto* styled = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  styled->setLayer(L"Walls");
  AcCmColor red;
  red.setRGB(255, 0, 0);
  styled->setColor(red);
  styled->setLinetypeScale(0.5);
  styled->setLineWeight(AcDb::kLnWt035);
  EXPECT_EQ(propertyLines(styled),
            L"\t\tobj_prop\tcolor\t(255 0 0)\n\t\tobj_prop\tlayer\tWalls\n"
            L"\t\tobj_prop\tlinetype\tByLayer\n\t\tobj_prop\tlinetypeScale\t0.50\n"
            L"\t\tobj_prop\tlineWeight\t35\n");
}

// One reader over many entities: each definition is the one its entity gives alone, whatever
// the entities before it repeat or change, and what they repeat is held once.
TEST_F(EntityDefinitionTest, OneReaderGivesEachEntityItsOwnValuesAndHoldsRepeatsOnce) {
  dbtest::addLayer(db_, L"Walls");
  dbtest::addLinetype(db_, L"Dashed");
  // A negative colour stands for a true colour whose blue part is its magnitude, so -5 gives RGB
  // (0,0,5); zero or more sets a colour index.
  auto line = [](int color, const wchar_t* layer, const wchar_t* linetype) {
    auto* entity = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    if (color < 0) {
      AcCmColor rgb;
      rgb.setRGB(0, 0, static_cast<std::uint8_t>(-color));
      entity->setColor(rgb);
    } else {
      entity->setColorIndex(static_cast<std::uint16_t>(color));
    }
    entity->setLayer(layer);
    entity->setLinetype(linetype);
    return static_cast<AcDbEntity*>(entity);
  };
  auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  circle->setColorIndex(1);
  // Repeats, then one change at a time in colour index, layer and linetype, a circle of another
  // type, two true colours, and a last line equal to the first, so that the first and last
  // definitions can be checked for shared values.
  const std::vector<AcDbEntity*> entities = {
      line(1, L"0", L"ByLayer"),     line(1, L"0", L"ByLayer"),  line(2, L"0", L"ByLayer"),
      line(1, L"Walls", L"ByLayer"), line(1, L"0", L"Dashed"),   circle,
      line(-5, L"0", L"ByLayer"),    line(-6, L"0", L"ByLayer"), line(1, L"0", L"ByLayer"),
  };
  EntityDefinitionReader reader;
  std::vector<ObjectDefinition> read;
  for (AcDbEntity* entity : entities) {
    const AcDbObjectId id = dbtest::appendEntity(db_, entity);
    AcDbObjectPointer<AcDbEntity> opened(id, AcDb::kForRead);
    ObjectDefinition alone;
    readObjectDefinition(alone, opened.object());
    // Each definition starts with stale values and is built in place in the vector. The references
    // to the first and last are taken only after the loop, when the vector no longer grows.
    reader.read(read.emplace_back(L"stale", L"Arc"), opened.object());
    // read.size() names the failing entity, counting from 1.
    EXPECT_EQ(formatObjectDefinition(alone), formatObjectDefinition(read.back())) << read.size();
  }
  const ObjectDefinition& first = read[0];
  const ObjectDefinition& last = read.back();
  // sharesWith checks that the same stored value is held, not merely an equal one.
  EXPECT_TRUE(first.types.sharesWith(last.types));
  EXPECT_TRUE(first.properties->color.colors.sharesWith(last.properties->color.colors));
  EXPECT_TRUE(first.properties->layer.value.sharesWith(last.properties->layer.value));
  EXPECT_TRUE(first.properties->linetype.value.sharesWith(last.properties->linetype.value));
}

TEST_F(EntityDefinitionTest, TypesAddTheirOwnProperties) {
  const AcDbObjectId valve = dbtest::addBlock(db_, L"Valve");
  struct Case {
    const char* what;
    std::function<AcDbEntity*()> make;
    std::wstring lines;  // after the common lines
  };
  const Case cases[] = {
      {"circle", [] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2); },
       L"\t\tobj_prop\tcircleMode\tCenter\n"},
      {"open polyline without constant width",
       [] {
         auto* p = new AcDbPolyline();
         // The first vertex has a start width of 0 and an end width of 1, so the widths differ and
         // no constantWidth line is expected.
         p->addVertexAt(0, AcGePoint2d(0, 0), 0, 0, 1);
         p->addVertexAt(1, AcGePoint2d(1, 0));
         return p;
       },
       L"\t\tobj_prop\tclosed\t0\n"},
      {"closed polyline of constant width",
       [] {
         auto* p = new AcDbPolyline();
         // Both vertices have width 0.25, so the polyline has a constant width, printed as 0.25
         // after closed 1.
         p->addVertexAt(0, AcGePoint2d(0, 0), 0, 0.25, 0.25);
         p->addVertexAt(1, AcGePoint2d(1, 0), 0, 0.25, 0.25);
         p->setClosed(true);
         return p;
       },
       L"\t\tobj_prop\tclosed\t1\n\t\tobj_prop\tconstantWidth\t0.25\n"},
      {"block reference without rotation",
       [&] {
         // A uniform scale of 2 prints as the single value 2.00, and with no rotation there is no
         // rotate line.
         auto* r = new AcDbBlockReference(AcGePoint3d(0, 0, 0), valve);
         r->setScaleFactors(AcGeScale3d(2, 2, 2));
         return r;
       },
       L"\t\tobj_prop\tblockName\tValve\n\t\tobj_prop\tblockScale\t2.00\n"},
      {"rotated block reference",
       [&] {
         auto* r = new AcDbBlockReference(AcGePoint3d(0, 0, 0), valve);
         // A rotation of 0.5 radians adds the line "rotate 1", and the uneven scale (1, 2, 1)
         // prints as a triple.
         r->setRotation(0.5);
         r->setScaleFactors(AcGeScale3d(1, 2, 1));
         return r;
       },
       L"\t\tobj_prop\tblockName\tValve\n\t\tobj_prop\trotate\t1\n"
       L"\t\tobj_prop\tblockScale\t(1.00 2.00 1.00)\n"},
      {"hatch",
       [] {
         auto* h = new AcDbHatch();
         // The angle is pi/4 radians and is expected in degrees as 45.00. The pattern stays at
         // SOLID.
         h->setPatternAngle(0.7853981633974483);
         h->setPatternScale(2);
         return h;
       },
       L"\t\tobj_prop\tpattern\tSOLID\n\t\tobj_prop\tpatternAngle\t45.00\n"
       L"\t\tobj_prop\tpatternScale\t2.00\n"},
      {"polygon",
       [] {
         auto* m = new AcDbMPolygon();
         m->setPatternAngle(0.7853981633974483);
         m->setPatternScale(3);
         return m;
       },
       L"\t\tobj_prop\tpattern\tSOLID\n\t\tobj_prop\tpatternAngle\t45.00\n"
       L"\t\tobj_prop\tpatternScale\t3.00\n"},
      {"closed multiline",
       [] {
         // Two points, closed, with Zero justification and scale 2. No style is set, and Standard
         // is expected.
         auto* m = new AcDbMline();
         for (const AcGePoint3d& at : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)})
           m->appendSeg(at);
         m->setClosedMline(true);
         m->setJustification(Mline::kZero);
         m->setScale(2.0);
         return m;
       },
       L"\t\tobj_prop\tclosed\t1\n\t\tobj_prop\tmlineJustification\tZero\n"
       L"\t\tobj_prop\tmlineScale\t2.00\n\t\tobj_prop\tmlineStyle\tStandard\n"},
      {"text",
       [] {
         // The height 2.5 prints as 2.50. A null style id is given, and Standard is expected.
         auto* t = new AcDbText(AcGePoint3d(0, 0, 0), L"x", AcDbObjectId::kNull, 2.5, 0);
         t->setJustification(kTextAlignmentMiddle);
         return t;
       },
       L"\t\tobj_prop\ttextHeight\t2.50\n\t\tobj_prop\ttextJustification\tMiddle\n"
       L"\t\tobj_prop\ttextStyle\tStandard\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(propertyLines(c.make()), kCommonLines + c.lines) << c.what;
}

TEST_F(EntityDefinitionTest, DimensionClassesGiveTheirModes) {
  struct Case {
    AcRxClass* cls;
    const wchar_t* mode;
  };
  // Both angular classes give Angular, and AcDbRadialDimensionLarge gives Jogged. Every class
  // gives the type Dimension.
  const Case cases[] = {
      // clang-format off
      {AcDbAlignedDimension::desc(), L"Aligned"},     {AcDb2LineAngularDimension::desc(), L"Angular"},
      {AcDb3PointAngularDimension::desc(), L"Angular"}, {AcDbArcDimension::desc(), L"Arc"},
      {AcDbDiametricDimension::desc(), L"Diameter"},  {AcDbRadialDimensionLarge::desc(), L"Jogged"},
      {AcDbRotatedDimension::desc(), L"Linear"},      {AcDbOrdinateDimension::desc(), L"Ordinate"},
      {AcDbRadialDimension::desc(), L"Radius"},
      // clang-format on
  };
  for (const Case& c : cases) {
    // Each dimension is created empty through its class descriptor, so the mode comes from the
    // class alone.
    const ObjectDefinition d = read(AcDbEntity::cast(c.cls->create()));
    EXPECT_EQ(d.types, std::vector<std::wstring>{L"Dimension"});
    EXPECT_EQ(d.properties->dimension->dimensionmode.value, c.mode);
  }
}

}  // namespace
