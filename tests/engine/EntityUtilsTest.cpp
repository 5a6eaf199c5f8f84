/*
 * Tests the drawing helpers for entities and the list helpers. The fixture adds block references
 * and builds a dynamic block with an anonymous block that shows it, so block names and unit scales
 * can be checked for both kinds. The colour tests treat one value as a colour index and three
 * values as RGB. The spline tests close a fitted spline and a NURBS spline, and check that closing
 * twice adds nothing. The list tests cover case-insensitive name and field searches and character
 * counts.
 */
#include "DrawingFixture.h"
#include "db_fixtures.h"
#include "dbents.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/drawing/EntityUtils.h"
#include "engine/drawing/ListUtils.h"
#include "entaccess.h"
#include "model/ODDefinitions.h"

using namespace testing_engine;

namespace {

class EntityUtilsTest : public DrawingTest {
 protected:
  // Appends a reference at the origin to the given block.
  AcDbObjectId reference(AcDbObjectId block) {
    return dbtest::appendEntity(db_, new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
  }
  // A dynamic block and an anonymous block that shows it.
  std::pair<AcDbObjectId, AcDbObjectId> dynamicBlock(AcDb::UnitsValue dynamicUnits,
                                                     AcDb::UnitsValue anonymousUnits) {
    const AcDbObjectId door =
        dbtest::addBlock(db_, L"Door", AcDbBlockTableRecord::kAny, dynamicUnits);
    const AcDbObjectId shown =
        dbtest::addBlock(db_, L"*U7", AcDbBlockTableRecord::kAny, anonymousUnits);
    putXrecord(ensureExtensionDictionary(door), L"ACAD_ENHANCEDBLOCK", {{1, L"dynamic"}});
    const AcDbObjectId representation =
        putXrecord(ensureExtensionDictionary(shown), L"AcDbBlockRepresentation", {});
    ads_name name;
    acdbGetAdsName(name, door);
    resbuf* link = acutNewRb(330);
    link->resval.rlname[0] = name[0];
    link->resval.rlname[1] = name[1];
    AcDbObjectPointer<AcDbXrecord> record(representation, AcDb::kForWrite);
    record->setFromRbChain(*link);
    // The chain is released once the record has taken its data.
    acutRelRb(link);
    return {door, shown};
  }
  template <class F>
  auto withReference(AcDbObjectId id, F f) {
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    return f(ref.object());
  }
};

TEST_F(EntityUtilsTest, BlockNameOfADynamicBlockIsItsOwnName) {
  const auto [door, shown] = dynamicBlock(AcDb::kUnitsMillimeters, AcDb::kUnitsInches);
  const AcDbObjectId plain = dbtest::addBlock(db_, L"Window");
  // The reference to *U7 reaches Door through the representation link.
  EXPECT_EQ(withReference(reference(shown), blockNameOf), L"Door");
  EXPECT_EQ(withReference(reference(plain), blockNameOf), L"Window");
  EXPECT_EQ(blockNameOf(nullptr), L"");
}

TEST_F(EntityUtilsTest, BlockUnitScale) {
  struct Case {
    AcDb::UnitsValue block;
    AcDb::UnitsValue drawing;
    double factor;
  };
  // The factor converts block units to drawing units. An undefined block unit gives 1, millimetres
  // in metres give 0.001, an undefined drawing unit gives the same 0.001 as metres, and metres in
  // millimetres give 1000.
  const Case cases[] = {{AcDb::kUnitsUndefined, AcDb::kUnitsMeters, 1.0},
                        {AcDb::kUnitsMillimeters, AcDb::kUnitsMeters, 0.001},
                        {AcDb::kUnitsMillimeters, AcDb::kUnitsUndefined, 0.001},
                        {AcDb::kUnitsMeters, AcDb::kUnitsMillimeters, 1000.0}};
  int n = 0;
  for (const Case& c : cases) {
    // Each case needs a new block name, B0 to B3.
    const std::wstring name = L"B" + std::to_wstring(n++);
    const AcDbObjectId block =
        dbtest::addBlock(db_, name.c_str(), AcDbBlockTableRecord::kAny, c.block);
    db_->setInsunits(c.drawing);
    // n has already been incremented, so it names the case counting from 1.
    EXPECT_DOUBLE_EQ(withReference(reference(block), blockUnitScale), c.factor) << n;
  }
  db_->setInsunits(AcDb::kUnitsMeters);
  const auto [door, shown] = dynamicBlock(AcDb::kUnitsMillimeters, AcDb::kUnitsInches);
  // *U7 is in inches, but the expected 0.001 is millimetres to metres, so the units come from the
  // dynamic block Door.
  EXPECT_DOUBLE_EQ(withReference(reference(shown), blockUnitScale), 0.001);
}

TEST_F(EntityUtilsTest, ColoursOfTheDescription) {
  AcDbLine line;
  // One value is a colour index, with 256 meaning ByLayer. Three values are RGB. Any other count
  // is refused and leaves the colour unchanged, so the index is still 1 after the two failures.
  EXPECT_TRUE(setEntityColor(&line, {256}));
  EXPECT_TRUE(line.color().isByLayer());
  EXPECT_TRUE(setEntityColor(&line, {1}));
  EXPECT_FALSE(setEntityColor(&line, {1, 2}));
  EXPECT_FALSE(setEntityColor(&line, {}));
  EXPECT_EQ(line.colorIndex(), 1);
  EXPECT_TRUE(entityHasColor(&line, {1}));
  EXPECT_FALSE(entityHasColor(&line, {255, 0, 0}));  // the shade of index 1, but not an index
  EXPECT_FALSE(entityHasColor(&line, {1, 2}));
  EXPECT_TRUE(setEntityColor(&line, {10, 20, 30}));
  EXPECT_TRUE(entityHasColor(&line, {10, 20, 30}));
  EXPECT_FALSE(entityHasColor(&line, {30, 20, 10}));
  EXPECT_TRUE(setEntityColor(&line, {255, 0, 0}));
  EXPECT_FALSE(entityHasColor(&line, {1}));  // the shade of index 1, but a true colour
  // After a true colour is set, even the entity's own colorIndex is not a match, because an index
  // never matches a true colour.
  EXPECT_FALSE(entityHasColor(&line, {line.colorIndex()}));
}

TEST_F(EntityUtilsTest, AttributeCount) {
  const AcDbObjectId block = dbtest::addBlock(db_, L"Tag");
  dbtest::appendEntity(db_, new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"v", L"T1", L"?"),
                       block);
  dbtest::appendEntity(db_, new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"v", L"T2", L"?"),
                       block);
  dbtest::appendEntity(db_, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), block);
  // Block names match without case, and the line in the block is not counted.
  EXPECT_EQ(countAttributeDefinitions(L"tag"), 2);
  EXPECT_EQ(countAttributeDefinitions(L"missing"), 0);
}

TEST_F(EntityUtilsTest, ClosingSplines) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 1, 0));
  points.append(AcGePoint3d(2, 0, 0));
  // A fitted spline through three points; closing it keeps its fit data.
  AcDbSpline fitted(points, 4, 0.0);
  closeSpline(&fitted);
  EXPECT_TRUE(fitted.isClosed());
  EXPECT_TRUE(fitted.hasFitData());

  AcGeDoubleArray knots, weights;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  points.append(AcGePoint3d(3, 1, 0));
  // Degree 3, non-rational, open and not periodic, with four control points and eight knots.
  // Weights are left empty because it is not rational.
  AcDbSpline nurbs(3, false, false, false, points, knots, weights);
  closeSpline(&nurbs);
  EXPECT_TRUE(entData(nurbs).closed);
  const AcDbSpline::Data before = entData(nurbs);
  closeSpline(&nurbs);
  // A second close of a closed spline leaves the number of control points unchanged.
  EXPECT_EQ(entData(nurbs).controlPoints.length(), before.controlPoints.length());
}

TEST(ListUtilsTest, NamesAndFields) {
  const std::vector<std::wstring> names = {L"Road", L"road", L"River"};
  // "ROAD" matches Road and road, so it is a duplicate; "river" matches only once, and an empty
  // list has none.
  EXPECT_TRUE(hasDuplicateName(names, L"ROAD"));
  EXPECT_FALSE(hasDuplicateName(names, L"river"));
  EXPECT_FALSE(hasDuplicateName({}, L"x"));
  const ODTableDefinition table =
      makeTable(L"T", {{L"Key", FieldTypeCharacter}, {L"Width", FieldTypeReal}});
  EXPECT_EQ(findFieldDefinition(table, L"WIDTH"), 1);
  EXPECT_EQ(findFieldDefinition(table, L"depth"), -1);
  // Counts across all strings: one comma in "a,b", one in ",", none in "", so 2.
  EXPECT_EQ(countCharInStrings({L"a,b", L",", L""}, L','), 2);
}

}  // namespace
