/*
 * Tests entityConformsToObject and entityConformsToClassNode. describe registers the object
 * "Probe" with the given types and properties, replacing any earlier one. The free factories build
 * unsaved entities, and the Tweak lambdas adjust them once add has put them in the drawing. A
 * table of cases covers single values, lists, ranges and the unset "*" for several property kinds.
 * Further tests pin down precision on ellipses, MText formatting, block scale across units,
 * dimension classes, and lookups through the class tree.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "DrawingFixture.h"
#include "db_fixtures.h"
#include "dbents.h"
#include "engine/identity/Conformity.h"
#include "model/Description.h"

using namespace testing_engine;

namespace {

using Tweak = std::function<void(AcDbEntity*)>;

// Keyword, the object's own value, and extra allowed values: a comma list such as "3,4", a range
// such as "1:3", or a word such as "none".
struct Property {
  const wchar_t* keyword;
  const wchar_t* value;
  const wchar_t* choices;
};

class ConformityTest : public DrawingTest {
 protected:
  // The layers must exist, because onLayer asserts that setLayer succeeds.
  void SetUp() override {
    DrawingTest::SetUp();
    for (const wchar_t* layer : {L"Walls", L"Doors", L"Roofs"}) dbtest::addLayer(db_, layer);
  }

  // Appends the entity to model space and adjusts it once it is in the drawing.
  AcDbObjectId add(AcDbEntity* entity, const Tweak& tweak = {}) {
    AcDbObjectId id = dbtest::appendEntity(db_, entity);
    if (tweak) {
      AcDbObjectPointer<AcDbEntity> open(id, AcDb::kForWrite);
      tweak(open.object());
    }
    return id;
  }

  // The object "Probe" of the types with the properties, replacing any earlier one.
  void describe(const wchar_t* types, const std::vector<Property>& properties) {
    // ASSERT_TRUE returns from describe only; the caller goes on, with a Probe that lacks the
    // refused property.
    ObjectEntry entry;
    entry.definition = ObjectDefinition(L"Probe", types);
    for (const Property& p : properties)
      ASSERT_TRUE(entry.definition.setProperty(p.keyword, p.value, p.choices)) << p.keyword;
    desc_.objects[L"probe"] = entry;
  }

  // Probe is stored under "probe" and looked up as "PROBE", so each of these checks also relies on
  // lookups that ignore case.
  bool conforms(AcDbObjectId id) { return entityConformsToObject(desc_, id, L"PROBE"); }

  Description desc_;
};

AcDbEntity* line() { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }
AcDbEntity* circle(double radius) {
  return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, radius);
}
Tweak onLayer(const wchar_t* layer) {
  return [layer](AcDbEntity* e) { ASSERT_EQ(e->setLayer(layer), Acad::eOk); };
}
// Colour index 256 is BYLAYER, which the "colour list, bylayer" case uses.
Tweak colored(int index) {
  return [index](AcDbEntity* e) { e->setColorIndex(static_cast<Adesk::UInt16>(index)); };
}
// A true colour, so (255 0 0) given as RGB is told apart from index 1, even though that index
// shows the same shade.
Tweak rgb(int r, int g, int b) {
  return [=](AcDbEntity* e) {
    AcCmColor c;
    c.setRGB(static_cast<Adesk::UInt8>(r), static_cast<Adesk::UInt8>(g),
             static_cast<Adesk::UInt8>(b));
    e->setColor(c);
  };
}
// Degrees become radians: 355 gives about 6.196 and -90 gives about -1.571.
AcDbEntity* text(double degrees) {
  return new AcDbText(AcGePoint3d(0, 0, 0), L"Label", AcDbObjectId::kNull, 2.5,
                      degrees * std::numbers::pi / 180.0);
}
// Only the first segment's widths vary; the second is always 1 to 1. So polyline(1, 1) has a
// constant width of 1, and polyline(0.5, 1) does not.
AcDbEntity* polyline(double startWidth, double endWidth) {
  auto* p = new AcDbPolyline();
  p->addVertexAt(0, AcGePoint2d(0, 0), 0.0, startWidth, endWidth);
  p->addVertexAt(1, AcGePoint2d(5, 0), 0.0, 1.0, 1.0);
  return p;
}
// Major axis of length 2 along X, radius ratio 0.5; start and end are ellipse parameters in
// radians, so 0 to pi is half an ellipse.
AcDbEntity* ellipse(double start, double end) {
  return new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5,
                         start, end);
}
// Without a background the hatch has none; with one, its background is colour index 3.
AcDbEntity* hatch(bool withBackground) {
  auto* h = new AcDbHatch();
  if (withBackground) {
    AcCmColor c;
    c.setColorIndex(3);
    h->setBackgroundColor(c);
  }
  return h;
}

// Each kind of property value, for several kinds of property: one value, a list, a range,
// and the unset value that accepts everything.
TEST_F(ConformityTest, PropertyValuesAcceptTheEntityByKind) {
  struct Case {
    const wchar_t* label;
    const wchar_t* types;
    Property property;
    std::function<AcDbObjectId()> entity;
    bool conforms;
  };
  // The radius 2.00001 passes as 2 within the drawing's precision, and the range 1:3 includes its
  // bound 3. Text angles are compared modulo a turn: -90 matches what the host stores, 360 matches
  // 0, and 355 lies inside -10:10.
  const std::vector<Case> cases = {
      // clang-format off
      {L"layer single, other case", L"Line", {L"layer", L"WALLS", L""}, [&] { return add(line(), onLayer(L"Walls")); }, true},
      {L"layer single, other layer", L"Line", {L"layer", L"walls", L""}, [&] { return add(line(), onLayer(L"Doors")); }, false},
      {L"layer list, second entry", L"Line", {L"layer", L"walls", L"doors"}, [&] { return add(line(), onLayer(L"Doors")); }, true},
      {L"layer list, not listed", L"Line", {L"layer", L"walls", L"doors"}, [&] { return add(line(), onLayer(L"Roofs")); }, false},
      {L"layer unset", L"Line", {L"layer", L"*", L""}, [&] { return add(line(), onLayer(L"Roofs")); }, true},
      {L"radius single within LUPREC", L"Circle", {L"circleradius", L"2", L""}, [&] { return add(circle(2.00001)); }, true},
      {L"radius single, other", L"Circle", {L"circleradius", L"2", L""}, [&] { return add(circle(2.1)); }, false},
      {L"radius list", L"Circle", {L"circleradius", L"2", L"3,4"}, [&] { return add(circle(4)); }, true},
      {L"radius range inside", L"Circle", {L"circleradius", L"2", L"1:3"}, [&] { return add(circle(2.5)); }, true},
      {L"radius range bound", L"Circle", {L"circleradius", L"2", L"1:3"}, [&] { return add(circle(3)); }, true},
      {L"radius range outside", L"Circle", {L"circleradius", L"2", L"1:3"}, [&] { return add(circle(3.5)); }, false},
      {L"colour list, index", L"Line", {L"color", L"bylayer", L"1"}, [&] { return add(line(), colored(1)); }, true},
      {L"colour list, bylayer", L"Line", {L"color", L"bylayer", L"1"}, [&] { return add(line(), colored(256)); }, true},
      {L"colour list, other index", L"Line", {L"color", L"bylayer", L"1"}, [&] { return add(line(), colored(2)); }, false},
      {L"colour rgb, rgb entity", L"Line", {L"color", L"(255 0 0)", L""}, [&] { return add(line(), rgb(255, 0, 0)); }, true},
      {L"colour rgb, index of that shade", L"Line", {L"color", L"(255 0 0)", L""}, [&] { return add(line(), colored(1)); }, false},
      {L"colour unset (asked when drawn)", L"Line", {L"color", L"*", L""}, [&] { return add(line(), colored(5)); }, true},
      {L"text angle as the host stores it", L"Text", {L"angle", L"-90", L""}, [&] { return add(text(-90)); }, true},
      {L"text angle a whole turn on", L"Text", {L"angle", L"360", L""}, [&] { return add(text(0)); }, true},
      {L"text angle range across zero", L"Text", {L"angle", L"0", L"-10:10"}, [&] { return add(text(355)); }, true},
      {L"text angle other", L"Text", {L"angle", L"90", L""}, [&] { return add(text(0)); }, false},
      {L"text contents without case", L"Text", {L"text", L"LABEL", L""}, [&] { return add(text(0)); }, true},
      {L"constant width", L"Polyline", {L"constantwidth", L"1", L""}, [&] { return add(polyline(1, 1)); }, true},
      {L"varying widths", L"Polyline", {L"constantwidth", L"1", L"0:5"}, [&] { return add(polyline(0.5, 1)); }, false},
      {L"open polyline, closed wanted", L"Polyline", {L"closed", L"1", L""}, [&] { return add(polyline(1, 1)); }, false},
      {L"ellipse arc", L"Ellipse", {L"ellipsemode", L"arc", L""}, [&] { return add(ellipse(0, std::numbers::pi)); }, true},
      {L"ellipse arc is no center", L"Ellipse", {L"ellipsemode", L"center", L""}, [&] { return add(ellipse(0, std::numbers::pi)); }, false},
      {L"background none", L"Hatch", {L"backgroundcolor", L"none", L""}, [&] { return add(hatch(false)); }, true},
      {L"background index vs none", L"Hatch", {L"backgroundcolor", L"1", L""}, [&] { return add(hatch(false)); }, false},
      {L"background index", L"Hatch", {L"backgroundcolor", L"3", L"none"}, [&] { return add(hatch(true)); }, true},
      {L"type of other case", L"line", {L"layer", L"*", L""}, [&] { return add(line()); }, true},
      {L"type not listed", L"Circle, Arc", {L"layer", L"*", L""}, [&] { return add(line()); }, false},
      // clang-format on
  };
  // Each case replaces Probe and adds a fresh entity, so no case sees another's state.
  for (const Case& c : cases) {
    describe(c.types, {c.property});
    EXPECT_EQ(conforms(c.entity()), c.conforms) << c.label;
  }
}

// A closed ellipse is full whatever the drawing's precision; so is one a hair short of a turn
// at the precision shown.
TEST_F(ConformityTest, ClosedEllipseIsFullForEveryPrecision) {
  const AcDbObjectId closed = add(ellipse(0, 2 * std::numbers::pi));
  // 1e-9 radians short of a full turn; it must still count as full at every precision from 0 to 8.
  const AcDbObjectId almost = add(ellipse(0, 2 * std::numbers::pi - 1e-9));
  for (int luprec = 0; luprec <= 8; ++luprec) {
    ASSERT_EQ(db_->setLuprec(static_cast<Adesk::Int16>(luprec)), Acad::eOk);
    describe(L"Ellipse", {{L"ellipsemode", L"center", L""}});
    EXPECT_TRUE(conforms(closed)) << "LUPREC " << luprec;
    EXPECT_TRUE(conforms(almost)) << "LUPREC " << luprec;
    describe(L"Ellipse", {{L"ellipsemode", L"arc", L""}});
    EXPECT_FALSE(conforms(closed)) << "LUPREC " << luprec;
  }
}

// No precision makes an arc full: not one of 310 degrees at LUPREC 0, not one a thousandth of a
// degree short of a turn at LUPREC 8.
TEST_F(ConformityTest, AnArcStaysAnArcAtEveryPrecision) {
  const double degree = std::numbers::pi / 180.0;
  // The arcs start at 0.25. Sweeps of 310 degrees, and of 359.999 degrees, must stay arcs even at
  // LUPREC 0.
  for (const double sweep : {310 * degree, 359.999 * degree}) {
    const AcDbObjectId arc = add(ellipse(0.25, 0.25 + sweep));
    for (int luprec : {0, 4, 8}) {
      ASSERT_EQ(db_->setLuprec(static_cast<Adesk::Int16>(luprec)), Acad::eOk);
      describe(L"Ellipse", {{L"ellipsemode", L"arc", L""}});
      EXPECT_TRUE(conforms(arc)) << "LUPREC " << luprec << ", sweep " << sweep;
      describe(L"Ellipse", {{L"ellipsemode", L"center", L""}});
      EXPECT_FALSE(conforms(arc)) << "LUPREC " << luprec << ", sweep " << sweep;
    }
  }
}

// A multiline text conforms by its plain text: the formatting of its contents does not count.
TEST_F(ConformityTest, MTextComparesItsPlainText) {
  struct Case {
    const wchar_t* contents;
    const wchar_t* wanted;
    bool conforms;
  };
  // Braces and font codes in the contents are ignored and case does not count; braces in the
  // wanted value are not stripped, so they do not match.
  const Case cases[] = {
      {L"{Pole 7}", L"Pole 7", true},
      {L"{\\fArial|b1;Pole} 7", L"pole 7", true},
      {L"Pole 7", L"{Pole 7}", false},
      {L"{Pole 8}", L"Pole 7", false},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id =
        add(new AcDbMText(), [&](AcDbEntity* e) { AcDbMText::cast(e)->setContents(c.contents); });
    describe(L"MText", {{L"text", c.wanted, L""}});
    EXPECT_EQ(conforms(id), c.conforms) << c.contents;
  }
}

TEST_F(ConformityTest, BlockReferencesCompareScaleWithoutUnitsAndNameWithoutCase) {
  // A block in millimetres inserted into a drawing in metres. The stored scale of 0.001 only
  // converts the units, so it compares as 1. The rotation of pi / 2 compares as 90 degrees, and
  // the name DOOR matches Door.
  ASSERT_EQ(db_->setInsunits(AcDb::kUnitsMeters), Acad::eOk);
  const AcDbObjectId block =
      dbtest::addBlock(db_, L"Door", AcDbBlockTableRecord::kAny, AcDb::kUnitsMillimeters);
  const AcDbObjectId reference =
      add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block), [](AcDbEntity* e) {
        auto* r = AcDbBlockReference::cast(e);
        r->setScaleFactors(AcGeScale3d(0.001, 0.001, 0.001));
        r->setRotation(std::numbers::pi / 2);
      });
  describe(L"BlockReference",
           {{L"blockname", L"DOOR", L""}, {L"blockscale", L"1", L""}, {L"angle", L"90", L""}});
  EXPECT_TRUE(conforms(reference));
  describe(L"BlockReference", {{L"blockscale", L"0.001", L""}});
  EXPECT_FALSE(conforms(reference));
  describe(L"BlockReference", {{L"blockname", L"window", L""}});
  EXPECT_FALSE(conforms(reference));
}

TEST_F(ConformityTest, DimensionKindFollowsTheExactClass) {
  // AcDbRadialDimensionLarge counts as jogged and AcDbRadialDimension as radius; the radial one
  // does not match jogged.
  const AcDbObjectId jogged = add(new AcDbRadialDimensionLarge());
  const AcDbObjectId radial = add(new AcDbRadialDimension());
  describe(L"Dimension", {{L"dimensionmode", L"jogged", L""}});
  EXPECT_TRUE(conforms(jogged));
  EXPECT_FALSE(conforms(radial));
  describe(L"Dimension", {{L"dimensionmode", L"radius", L""}});
  EXPECT_TRUE(conforms(radial));
}

TEST_F(ConformityTest, ClassNamesSearchTheirObjectsAndDescendants) {
  // Probe (a Circle) sits in Outer, and Wall (a Line) in Inner under Outer. The line therefore
  // conforms to Outer through its descendant and to Inner directly, but not to Empty, to an
  // unknown name, or to a null node.
  describe(L"Circle", {});
  ObjectEntry lineEntry;
  lineEntry.definition = ObjectDefinition(L"Wall", L"Line");
  desc_.objects[L"wall"] = lineEntry;
  ClassNode inner;
  inner.name = L"Inner";
  inner.objects = {L"wall"};
  ClassNode outer;
  outer.name = L"Outer";
  outer.objects = {L"probe"};
  outer.children = {inner};
  ClassNode empty;
  empty.name = L"Empty";
  desc_.classRoot.children = {outer, empty};

  const AcDbObjectId id = add(line());
  EXPECT_TRUE(entityConformsToObject(desc_, id, L"outer"));
  EXPECT_TRUE(entityConformsToObject(desc_, id, L"INNER"));
  EXPECT_FALSE(entityConformsToObject(desc_, id, L"empty"));
  EXPECT_FALSE(entityConformsToObject(desc_, id, L"nothing"));
  EXPECT_FALSE(entityConformsToClassNode(desc_, id, nullptr));
  {
    // The same answers on the entity held open; none without an entity.
    AcDbObjectPointer<AcDbEntity> open(id, AcDb::kForRead);
    // A null entity conforms to nothing, whatever the name.
    const AcDbEntity* none = nullptr;
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"outer", true}, {L"INNER", true}, {L"empty", false}, {L"nothing", false}};
    for (const auto& [name, conforms] : cases) {
      EXPECT_EQ(entityConformsToObject(desc_, open.object(), name), conforms) << name;
      EXPECT_FALSE(entityConformsToObject(desc_, none, name)) << name;
    }
  }
  {
    AcDbObjectPointer<AcDbEntity> open(id, AcDb::kForWrite);
    // Once erased, the line no longer conforms even to Wall, which describes lines.
    open->erase();
  }
  EXPECT_FALSE(entityConformsToObject(desc_, id, L"wall"));
}

}  // namespace
