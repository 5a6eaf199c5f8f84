/*
 * Tests applyObjectByName and applyObjectToEntity. Each test first registers an object "Probe" in
 * desc_ through describe and adds entities to the fixture's drawing. It then runs the apply call
 * inside a module command through CommandDrawingTest::inCommand, and reads the entity back with
 * short read-only opens. The cases cover the two modes chosen by useDefaults, refused properties,
 * hatch, text and spline quirks, block references that are replaced or rescaled, records written
 * without properties, and inputs that are refused outright.
 */
#include <algorithm>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "CommandDrawing.h"
#include "DrawingFixture.h"
#include "db_fixtures.h"
#include "dbents.h"
#include "engine/applying/ApplyObject.h"
#include "engine/odstore/ODRecord.h"
#include "entaccess.h"
#include "model/Description.h"
#include "model/TextUtil.h"

using namespace testing_engine;

namespace {

// One property of Probe, passed unchanged to ObjectDefinition::setProperty: the keyword, the
// object's own value, and the extra allowed values (empty when there are none).
struct Property {
  const wchar_t* keyword;
  const wchar_t* value;
  const wchar_t* choices;
};

// layer() hands back a string that the caller frees with acutDelString, so it is copied into a
// std::wstring first; the entity closes when e leaves scope.
std::wstring layerOf(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
  ACHAR* name = e->layer();
  std::wstring text = name;
  acutDelString(name);
  return text;
}

double linetypeScaleOf(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
  return e->linetypeScale();
}

class ApplyObjectTest : public CommandDrawingTest {
 protected:
  // Every test starts with three layers, Walls, Doors and Roofs, and two blocks. Building them
  // needs the document's write lock, held by lock until SetUp returns.
  void SetUp() override {
    CommandDrawingTest::SetUp();
    BuildLock lock = buildLock();
    for (const wchar_t* layer : {L"Walls", L"Doors", L"Roofs"}) dbtest::addLayer(db(), layer);
    // door_ and window_ are the block records that the block reference tests insert and compare
    // against.
    door_ = dbtest::addBlock(db(), L"Door", AcDbBlockTableRecord::kUniform);
    window_ = dbtest::addBlock(db(), L"Window", AcDbBlockTableRecord::kUniform);
  }

  // The object "Probe" of the types with the properties and tables.
  ObjectDefinition& describe(const wchar_t* types, const std::vector<Property>& properties,
                             std::vector<ODTableDefinition> tables = {}) {
    // Replaces any earlier Probe under the key "probe". Tests call apply with "PROBE", so the
    // lookup is expected to ignore case. The returned reference points into desc_.objects and is
    // only good until that map changes.
    ObjectEntry entry;
    entry.definition = ObjectDefinition(L"Probe", types);
    for (const Property& p : properties)
      EXPECT_TRUE(entry.definition.setProperty(p.keyword, p.value, p.choices)) << p.keyword;
    entry.definition.tables = std::move(tables);
    desc_.objects[L"probe"] = entry;
    return desc_.objects[L"probe"].definition;
  }

  // Appends the entity under the write lock. The optional tweak sees it opened for write, and open
  // closes it again before the lock is released.
  AcDbObjectId add(AcDbEntity* entity, const std::function<void(AcDbEntity*)>& tweak = {}) {
    BuildLock lock = buildLock();
    const AcDbObjectId id = dbtest::appendEntity(db(), entity);
    if (tweak) {
      AcDbObjectPointer<AcDbEntity> open(id, AcDb::kForWrite);
      tweak(open.object());
    }
    return id;
  }
  // A linetype scale of 3.0 marks the line: tests check that it stays 3.0 when Probe sets no
  // linetype scale, and that it becomes 2.0 when Probe sets one.
  AcDbObjectId addLine(const wchar_t* layer) {
    return add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), [layer](AcDbEntity* e) {
      e->setLayer(layer);
      e->setLinetypeScale(3.0);
    });
  }

  // applyObjectByName inside a command.
  bool apply(AcDbObjectId& id, bool properties, bool records, bool useDefaults,
             const wchar_t* name = L"PROBE") {
    // result and id are captured by reference because the lambda only runs later, while inCommand
    // drives the session. id can come back changed when the entity is replaced.
    bool result = false;
    inCommand([&] {
      result = applyObjectByName(desc_, name, od_, id, properties, records, useDefaults);
    });
    return result;
  }

  // applyObjectToEntity inside a command, without importing anything first.
  bool applyDirectly(AcDbObjectId& id, bool useDefaults) {
    bool result = false;
    inCommand([&] {
      // properties true, records false, plus the mode; the Probe definition is taken from desc_
      // directly, not looked up by name.
      result = applyObjectToEntity(desc_.objects[L"probe"].definition, od_, id, true, false,
                                   useDefaults);
    });
    return result;
  }

  Description desc_;
  AcDbObjectId door_, window_;
};

// Probe allows walls, its own value, or doors. Without defaults, Doors is allowed and stays, while
// Roofs is not and becomes Walls. With defaults, every line ends on Walls.
TEST_F(ApplyObjectTest, ModeAllKeepsAllowedValuesModeDefaultWritesTheObjectsOwn) {
  struct Case {
    const wchar_t* layer;
    bool useDefaults;
    const wchar_t* expected;
  };
  const std::vector<Case> cases = {
      {L"Doors", false, L"Doors"},
      {L"Roofs", false, L"Walls"},
      {L"Doors", true, L"Walls"},
      {L"Walls", true, L"Walls"},
  };
  describe(L"Line", {{L"layer", L"walls", L"doors"}});
  for (const Case& c : cases) {
    AcDbObjectId id = addLine(c.layer);
    EXPECT_TRUE(apply(id, true, false, c.useDefaults)) << c.layer << " " << c.useDefaults;
    EXPECT_TRUE(equalsNoCase(layerOf(id), c.expected))
        << c.layer << " " << c.useDefaults << " " << layerOf(id).c_str();
    // Probe sets no linetype scale, so the 3.0 from addLine must survive both modes.
    EXPECT_EQ(linetypeScaleOf(id), 3.0) << "an unset property is never written";
  }
}

TEST_F(ApplyObjectTest, RefusedPropertyIsAFailureWhileTheOthersAreWritten) {
  // There is no layer named nowhere, so the layer is refused and apply returns false. The linetype
  // scale of 2 is still written, and the layer stays Doors.
  describe(L"Line", {{L"layer", L"nowhere", L""}, {L"linetypescale", L"2", L""}});
  for (bool useDefaults : {false, true}) {
    AcDbObjectId id = addLine(L"Doors");
    EXPECT_FALSE(applyDirectly(id, useDefaults));
    EXPECT_EQ(layerOf(id), L"Doors");
    EXPECT_EQ(linetypeScaleOf(id), 2.0);
  }
}

TEST_F(ApplyObjectTest, EmptyFirstColourWritesNoColour) {
  // The first value "*" leaves the colour unset, so index 5 survives even though only 1 is listed
  // as a choice.
  describe(L"Line", {{L"color", L"*", L"1"}});
  for (bool useDefaults : {false, true}) {
    AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)),
                          [](AcDbEntity* e) { e->setColorIndex(5); });
    EXPECT_TRUE(apply(id, true, false, useDefaults));
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    EXPECT_EQ(e->colorIndex(), 5);
  }
}

// A fresh hatch gets pattern scale 2. patternFill then shows that the SOLID fill was generated
// once more, now at scale 2.
TEST_F(ApplyObjectTest, HatchGetsItsPatternSetAgainAfterANewScale) {
  describe(L"Hatch", {{L"patternscale", L"2", L""}});
  AcDbObjectId id = add(new AcDbHatch());
  EXPECT_TRUE(apply(id, true, false, false));
  AcDbObjectPointer<AcDbHatch> hatch(id, AcDb::kForRead);
  EXPECT_EQ(hatch->patternScale(), 2.0);
  const AcDbEntHost::PatternFill fill = AcDbEntHost::patternFill(*hatch);
  EXPECT_EQ(fill.generated, 1);
  EXPECT_EQ(fill.name, L"SOLID");
  EXPECT_EQ(fill.scale, 2.0) << "the fill must be generated again after the new scale";
}

// Middle-centre justification keeps the text where it was: the alignment point ends up on the old
// position, (1, 2, 0).
TEST_F(ApplyObjectTest, CentredTextAlignsOnItsLeftBaselinePoint) {
  describe(L"Text", {{L"textjustification", L"middlecenter", L""}});
  AcDbObjectId id = add(new AcDbText(AcGePoint3d(1, 2, 0), L"Label", AcDbObjectId::kNull, 2.5));
  EXPECT_TRUE(apply(id, true, false, true));
  AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
  EXPECT_EQ(text->justification(), kTextAlignmentMiddleCenter);
  EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(1, 2, 0)));
}

// closed 0 on an open spline is accepted as is, and closed 1 closes it. Asking for 0 again fails,
// because a closed spline cannot be opened.
TEST_F(ApplyObjectTest, SplineIsClosedByOneAndNeverOpened) {
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0), AcGePoint3d(10, 0, 0)})
    points.append(p);
  auto closedFlag = [](AcDbObjectId id) {
    AcDbObjectPointer<AcDbSpline> spline(id, AcDb::kForRead);
    return spline->isClosed();
  };
  describe(L"Spline", {{L"closed", L"0", L""}});
  AcDbObjectId open = add(new AcDbSpline(points));
  EXPECT_TRUE(apply(open, true, false, true));
  EXPECT_FALSE(closedFlag(open));
  describe(L"Spline", {{L"closed", L"1", L""}});
  EXPECT_TRUE(apply(open, true, false, true));
  EXPECT_TRUE(closedFlag(open));
  describe(L"Spline", {{L"closed", L"0", L""}});
  EXPECT_FALSE(apply(open, true, false, true)) << "a closed spline cannot be opened";
}

// Probe wants block window, but the entity references Door. The reference is replaced by a new
// entity at the same position (3, 4, 0), the Openings record goes on the new id, and the old id
// carries none.
TEST_F(ApplyObjectTest, ReferenceOfAnotherBlockIsReplacedAndTheRecordsGoToTheNewOne) {
  describe(L"BlockReference", {{L"blockname", L"window", L""}},
           {makeTable(L"Openings", {{L"name", FieldTypeCharacter}})});
  const AcDbObjectId old = add(new AcDbBlockReference(AcGePoint3d(3, 4, 0), door_));
  AcDbObjectId id = old;
  // The session transcript is printed on failure, to show what the host commands reported.
  EXPECT_TRUE(apply(id, true, true, false)) << session_->transcript();
  EXPECT_NE(id, old);
  AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->blockTableRecord(), window_);
  EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(3, 4, 0)));
  // The reference is closed here so it is no longer held open while the record tables are read.
  reference.close();
  EXPECT_EQ(collectRecordTables(id), std::vector<std::wstring>{L"Openings"});
  EXPECT_TRUE(collectRecordTables(old).empty());
}

// The block already matches, so in both modes the reference keeps its id and only its X scale
// becomes 2.
TEST_F(ApplyObjectTest, ReferenceOfTheRightBlockIsRescaledInPlaceInBothModes) {
  describe(L"BlockReference", {{L"blockname", L"door", L""}, {L"blockscale", L"2", L""}});
  for (bool useDefaults : {false, true}) {
    const AcDbObjectId old = add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), door_));
    AcDbObjectId id = old;
    EXPECT_TRUE(apply(id, true, false, useDefaults));
    EXPECT_EQ(id, old);
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 2.0);
  }
}

// properties false, records true: the layer stays Roofs although Probe says walls, and both tables
// get a record.
TEST_F(ApplyObjectTest, RecordsWithoutPropertiesLeaveTheEntityAsItIs) {
  describe(L"Line", {{L"layer", L"walls", L""}},
           {makeTable(L"Walls", {{L"name", FieldTypeCharacter}}),
            makeTable(L"Heights", {{L"h", FieldTypeReal}})});
  AcDbObjectId id = addLine(L"Roofs");
  EXPECT_TRUE(apply(id, false, true, true));
  EXPECT_EQ(layerOf(id), L"Roofs");
  std::vector<std::wstring> tables = collectRecordTables(id);
  std::sort(tables.begin(), tables.end());
  EXPECT_EQ(tables, (std::vector<std::wstring>{L"Heights", L"Walls"}));
}

// Three refusals in turn. A line does not match a Circle object, so neither its layer nor any
// records are written. An unknown object name is reported in the transcript in lower case. An
// erased entity is refused even once Probe describes lines.
TEST_F(ApplyObjectTest, EntitiesOfOtherTypesUnknownObjectsAndErasedEntitiesAreRefused) {
  describe(L"Circle", {{L"layer", L"walls", L""}});
  AcDbObjectId line = addLine(L"Roofs");
  EXPECT_FALSE(apply(line, true, true, true));
  EXPECT_EQ(layerOf(line), L"Roofs");
  EXPECT_TRUE(collectRecordTables(line).empty());

  EXPECT_FALSE(apply(line, true, true, true, L"GhostObject"));
  EXPECT_NE(session_->transcript().find(L"error: 'ghostobject' undefined"), std::wstring::npos);

  describe(L"Line", {{L"layer", L"walls", L""}});
  {
    BuildLock lock = buildLock();
    AcDbObjectPointer<AcDbEntity> e(line, AcDb::kForWrite);
    e->erase();
  }
  EXPECT_FALSE(apply(line, true, true, true));
}

// Dependencies load for a defined name and fail for an unknown one. A layer value naming a missing
// layer makes the load fail, and apply reports it in the transcript and returns false.
TEST_F(ApplyObjectTest, DependenciesByName) {
  describe(L"Line", {{L"layer", L"walls", L""}});
  EXPECT_TRUE(loadObjectDependenciesByName(desc_, L"Probe"));
  EXPECT_FALSE(loadObjectDependenciesByName(desc_, L"ghost"));
  describe(L"Line", {{L"layer", L"missing", L""}});
  AcDbObjectId id = addLine(L"Roofs");
  EXPECT_FALSE(apply(id, true, false, false));
  EXPECT_NE(session_->transcript().find(L"error: unable to load dependecies for object 'Probe'"),
            std::wstring::npos);
}

}  // namespace
