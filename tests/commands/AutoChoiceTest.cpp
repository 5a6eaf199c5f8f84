#include <gtest/gtest.h>

#include <climits>

#include "ClassifiedFixture.h"
#include "acmap.h"
#include "adsdef.h"
#include "commands/app/Commands.h"
#include "commands/classify/AutoChoice.h"
#include "db_fixtures.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/applying/ApplyObject.h"
#include "engine/identity/Conformity.h"
#include "engine/odstore/ODRecordIterator.h"
#include "model/Description.h"
#include "model/TextUtil.h"

using namespace testing_frame;

namespace {

class AutoChoiceTest : public ClassifiedTest {
 protected:
  // An object of the types taking part (drawable) or not, its layer given as value and choices.
  void describe(const std::wstring& name, const wchar_t* types, std::int32_t priority,
                bool drawable, const wchar_t* layer, const wchar_t* layerChoices,
                const std::wstring& key = {}) {
    ObjectEntry entry;
    entry.definition = ObjectDefinition(name, types);
    ASSERT_TRUE(entry.definition.setProperty(L"layer", layer, layerChoices)) << name;
    entry.priority = priority;
    entry.drawable = drawable;
    description_.objects[key.empty() ? toLowerName(name) : key] = entry;
  }
  static std::wstring toLowerName(std::wstring name) {
    for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
    return name;
  }
  AcDbObjectId add(AcDbEntity* entity, const wchar_t* layer) {
    const BuildLock lock = buildLock();
    const AcDbObjectId id = dbtest::appendEntity(db(), entity);
    AcDbObjectPointer<AcDbEntity> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->setLayer(layer), Acad::eOk);
    return id;
  }
};

// Every object asked in the description's order, keeping the first of the highest priority
// that conforms: what the choice must answer.
const ObjectEntry* askingEveryObject(const Description& description, AcDbObjectId id,
                                     bool undrawable) {
  const ObjectEntry* best = nullptr;
  std::int32_t bestPriority = INT32_MIN;
  for (const auto& [key, entry] : description.objects) {
    if (!takesPart(entry, undrawable) || entry.priority <= bestPriority) continue;
    if (!entityConformsToObject(description, id, entry.definition.name)) continue;
    best = &entry;
    bestPriority = entry.priority;
  }
  return best;
}

// The choice found from the entity's type and layer is the one of asking every object: ties of
// priority, layers in another case, lists of layers (with the unset entry), ranges, objects of
// several types, placeholders, undrawable objects, the lowest priority, an object kept under a
// key its name does not find, and an entity that does not open.
TEST_F(AutoChoiceTest, TheChoiceIsThatOfAskingEveryObject) {
  {
    const BuildLock lock = buildLock();
    for (const wchar_t* layer : {L"Walls", L"Doors", L"Roofs", L"Misc", L"Zones"})
      dbtest::addLayer(db(), layer);
  }
  describe(L"WallA", L"Line", 5, true, L"walls", L"");
  describe(L"WallB", L"Line", 5, true, L"WALLS", L"");  // ties WallA, later in the order
  describe(L"Door", L"Line, Circle", 3, true, L"doors", L"walls,doors");
  describe(L"Roof", L"Circle", 7, true, L"roofs", L"");
  describe(L"Hidden", L"Line", 9, false, L"walls", L"");  // undrawable
  describe(L"Any", L"Line", 1, true, L"*", L"");
  describe(L"Listed", L"Circle", 4, true, L"misc", L"misc,*");  // any layer through the list
  describe(L"Ranged", L"Line", 6, true, L"A", L"A:E");          // a range of names
  describe(L"Lowest", L"Line", INT32_MIN, true, L"zones", L"");
  describe(L"Placeholder", L"?", 8, true, L"*", L"");
  describe(L"Elsewhere", L"Line", 2, true, L"zones", L"", L"zz-elsewhere");
  describe(L"Zoned", L"Line", 2, true, L"zones", L"");
  std::vector<AcDbObjectId> ids;
  for (const wchar_t* layer : {L"Walls", L"walls", L"Doors", L"Roofs", L"Misc", L"Zones", L"0"}) {
    ids.push_back(add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), layer));
    ids.push_back(add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1), layer));
    ids.push_back(add(new AcDbPoint(AcGePoint3d(0, 0, 0)), layer));
  }
  ids.push_back(AcDbObjectId());  // does not open
  for (bool undrawable : {false, true}) {
    ConformingChoice choice(description_, undrawable);
    for (AcDbObjectId id : ids) {
      const ObjectEntry* expected = askingEveryObject(description_, id, undrawable);
      const ObjectEntry* chosen = choice.of(id);
      EXPECT_EQ(chosen, expected) << (chosen ? chosen->definition.name : L"none") << " vs "
                                  << (expected ? expected->definition.name : L"none");
    }
  }
  // The cases the table is meant to hold are there.
  ConformingChoice choice(description_, false);
  EXPECT_EQ(choice.of(ids[0])->definition.name, L"WallA");
  EXPECT_EQ(choice.of(ids[6])->definition.name, L"Door");
  EXPECT_EQ(description_.findObject(L"Ranged")->properties->layer.state, PropertyState::Range);
  EXPECT_EQ(choice.of(ids[15])->definition.name, L"Zoned");
  // An entity moved to another layer is chosen for by its new layer.
  {
    const BuildLock lock = buildLock();
    AcDbObjectPointer<AcDbEntity> line(ids[0], AcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    ASSERT_EQ(line->setLayer(L"Doors"), Acad::eOk);
  }
  EXPECT_EQ(choice.of(ids[0])->definition.name, L"Door");
}

}  // namespace

namespace {

// The records of the first entity define the object's table in the drawing: every later
// entity is still asked anew, so each gets the object's records once, and one that carries
// them already gets none.
TEST_F(AutoChoiceTest, EachEntityGetsItsObjectOnceAlsoWhenTheFirstDefinesItsTables) {
  describe(L"Road", L"Line", 1, true, L"*", L"");
  description_.objects[L"road"].definition.tables = {keyedTable(L"Roads")};
  const AcDbObjectId first = addLine(), second = addLine(), third = addLine();
  defineCommand(L"CLASSIFY_AUTO", cmdClassifyAuto);
  auto recordsOn = [&](AcDbObjectId id) {
    int count = 0;
    ODRecordIterator cursor;
    if (cursor.start(id) != AcMap::kOk) return 0;
    for (; !cursor.done(); cursor.next()) ++count;
    return count;
  };
  for (int round = 0; round < 2; ++round) {
    session_->user().line(L"0").line(L"0");
    session_->userSelects({first, second, first, third});
    run(L"vtxtest_classify_auto\n");
    for (AcDbObjectId id : {first, second, third}) EXPECT_EQ(recordsOn(id), 1) << round;
  }
}

}  // namespace

namespace {

// One choice asked of entity after entity, with the chosen object's properties applied between
// them as the command applies them, answers each as a choice made for that entity alone: the
// object of highest priority its records identify, of equal priorities the one whose record
// comes first; undrawable objects only when asked; none for an entity without records.
TEST_F(AutoChoiceTest, ARecordedChoiceAnswersEachEntityInTurnAsAloneAndAfterApplying) {
  {
    const BuildLock lock = buildLock();
    for (const wchar_t* layer : {L"Walls", L"Doors", L"Roofs"}) dbtest::addLayer(db(), layer);
  }
  struct Described {
    const wchar_t* name;
    std::int32_t priority;
    bool drawable;
    const wchar_t* layer;
  };
  // Door ties Wall, their records kept in one table in the order given; Roof is undrawable.
  for (const Described& d :
       {Described{L"Wall", 5, true, L"Walls"}, Described{L"Door", 5, true, L"Doors"},
        Described{L"Roof", 7, false, L"Roofs"}, Described{L"Low", 1, true, L"0"}}) {
    addObject(d.name, d.priority, {keyedTable(d.priority == 5 ? L"Openings" : d.name)});
    ObjectEntry& entry = description_.objects[toLowerName(d.name)];
    entry.drawable = d.drawable;
    ASSERT_TRUE(entry.definition.setProperty(L"layer", d.layer, L""));
  }
  const std::vector<std::vector<std::wstring>> carried = {
      {L"Wall", L"Door"}, {L"Door", L"Wall"}, {L"Low", L"Roof"}, {}, {L"Low"}, {L"Wall", L"Low"}};
  std::vector<AcDbObjectId> ids;
  for (const std::vector<std::wstring>& objects : carried) {
    ids.push_back(addLine());
    for (const std::wstring& object : objects) classify(ids.back(), object);
  }
  const std::vector<std::wstring> expected[2] = {{L"Wall", L"Door", L"Low", L"", L"Low", L"Wall"},
                                                 {L"Wall", L"Door", L"Roof", L"", L"Low", L"Wall"}};
  for (bool undrawable : {false, true}) {
    RecordedChoice choice(description_, od(), undrawable);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const ObjectEntry* chosen = choice.of(ids[i]);
      const ObjectEntry* alone = RecordedChoice(description_, od(), undrawable).of(ids[i]);
      EXPECT_EQ(chosen, alone) << i;
      EXPECT_EQ(chosen ? chosen->definition.name : L"", expected[undrawable][i]) << i;
      if (chosen == nullptr) continue;
      const BuildLock lock = buildLock();
      EXPECT_TRUE(applyObject(description_, chosen->definition, od(), ids[i], true, false, false));
      AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForRead);
      ACHAR* layer = entity->layer();
      EXPECT_TRUE(equalsNoCase(layer, chosen->definition.properties->layer.value)) << i;
      acutDelString(layer);
    }
  }
}

}  // namespace
