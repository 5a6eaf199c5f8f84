/*
 * Tests the selection helpers on lines built under the fixture's write lock: the layer-state and
 * openable filters, index removal that moves the last id into the gap, model-space collection, and
 * how gatherSelection chooses between the implied selection, a prompt and model space. The last
 * test checks that reporting a selection makes it the pickfirst set.
 */
#include "FrameFixture.h"
#include "commands/frame/Report.h"
#include "commands/frame/Selection.h"
#include "db_fixtures.h"
#include "engine/drawing/DrawingUtils.h"
#include "ent_curves.h"

using namespace testing_frame;

namespace {

class SelectionTest : public FrameTest {
 protected:
  // Adds a unit line under the build lock, placed on the given layer unless the id is null.
  AcDbObjectId lineOn(AcDbObjectId layer) {
    const BuildLock lock = buildLock();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    if (!layer.isNull()) line->setLayer(layer, true, true);  // hidden layers too
    return dbtest::appendEntity(db(), line);
  }
  AcDbObjectId layer(const wchar_t* name, dbtest::LayerStates states) {
    const BuildLock lock = buildLock();
    return dbtest::addLayer(db(), name, states);
  }
  void erase(AcDbObjectId id) {
    const BuildLock lock = buildLock();
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    ASSERT_TRUE(entity);
    entity->erase();
  }
};

TEST_F(SelectionTest, LayerFilterDropsEveryUnusableLayerState) {
  struct Case {
    const wchar_t* layer;
    dbtest::LayerStates states;
  };
  // Each case sets exactly one of the four states, and that one state is enough to drop the line.
  const Case cases[] = {{L"Frozen", {true, false, false, false}},
                        {L"Hidden", {false, true, false, false}},
                        {L"Locked", {false, false, true, false}},
                        {L"Off", {false, false, false, true}}};
  const AcDbObjectId usable = lineOn(layer(L"Usable", {}));
  for (const Case& c : cases) {
    EntityIdList ids = {lineOn(layer(c.layer, c.states)), usable};
    filterByLayerState(ids);
    EXPECT_EQ(ids, EntityIdList{usable}) << c.layer;
  }
  // An erased entity is dropped as well.
  const AcDbObjectId erased = lineOn(AcDbObjectId::kNull);
  erase(erased);
  EntityIdList ids = {erased, usable};
  filterByLayerState(ids);
  EXPECT_EQ(ids, EntityIdList{usable});
}

TEST_F(SelectionTest, FilteringMovesTheLastIdIntoTheGap) {
  const AcDbObjectId a = lineOn(layer(L"Frozen", {true, false, false, false}));
  const AcDbObjectId b = lineOn(AcDbObjectId::kNull);
  const AcDbObjectId c = lineOn(AcDbObjectId::kNull);
  EntityIdList ids = {a, b, c};
  filterByLayerState(ids);
  // Dropping a at index 0 moves c into its place, so {a, b, c} becomes {c, b} and the order is not
  // kept.
  EXPECT_EQ(ids, (EntityIdList{c, b}));

  erase(b);
  EntityIdList single = {b};
  filterOpenable(single);
  EXPECT_TRUE(single.empty());
}

TEST_F(SelectionTest, RemoveIdAt) {
  const AcDbObjectId a = lineOn(AcDbObjectId::kNull), b = lineOn(AcDbObjectId::kNull),
                     c = lineOn(AcDbObjectId::kNull);
  struct Case {
    EntityIdList ids;
    std::size_t index;
    EntityIdList expected;
  };
  // An index past the end of a one-element list still empties it, and an empty list stays empty.
  const Case cases[] = {
      {{a, b, c}, 0, {c, b}}, {{a, b, c}, 2, {a, b}}, {{a}, 0, {}}, {{a}, 5, {}}, {{}, 0, {}}};
  // Each case is taken by copy so that removeIdAt can change its list.
  for (Case c2 : cases) {
    removeIdAt(c2.ids, c2.index);
    EXPECT_EQ(c2.ids, c2.expected);
  }
}

TEST_F(SelectionTest, ModelSpaceHoldsEveryLiveEntityInOrder) {
  const AcDbObjectId a = lineOn(AcDbObjectId::kNull);
  const AcDbObjectId gone = lineOn(AcDbObjectId::kNull);
  const AcDbObjectId c = lineOn(AcDbObjectId::kNull);
  erase(gone);
  EXPECT_EQ(collectModelSpace(), (EntityIdList{a, c}));
}

TEST_F(SelectionTest, UsableModelSpaceIsTheLayerFilterOfModelSpace) {
  bool anyOpened = true;
  // With nothing in model space, anyOpened becomes false even though it starts true.
  EXPECT_TRUE(collectUsableModelSpace(anyOpened).empty());
  EXPECT_FALSE(anyOpened);

  const AcDbObjectId frozen = layer(L"Frozen", {true, false, false, false});
  const AcDbObjectId a = lineOn(frozen);
  // The line on the frozen layer is opened but filtered out, so the result is empty while
  // anyOpened is true.
  EXPECT_TRUE(collectUsableModelSpace(anyOpened).empty());
  EXPECT_TRUE(anyOpened);

  const AcDbObjectId b = lineOn(AcDbObjectId::kNull);
  const AcDbObjectId gone = lineOn(AcDbObjectId::kNull);
  const AcDbObjectId c = lineOn(AcDbObjectId::kNull);
  lineOn(frozen);
  const AcDbObjectId d = lineOn(AcDbObjectId::kNull);
  erase(gone);
  EntityIdList filtered = collectModelSpace();
  // The erased line is left out, so the list holds a, b, c, the second frozen line and d, in that
  // order.
  ASSERT_EQ(filtered.size(), 5u);
  EXPECT_EQ(filtered.front(), a);
  filterByLayerState(filtered);
  // The same ids in the same order: the last moved into each gap.
  EXPECT_EQ(filtered, (EntityIdList{d, b, c}));
  EXPECT_EQ(collectUsableModelSpace(anyOpened), filtered);
  EXPECT_TRUE(anyOpened);
}

TEST_F(SelectionTest, SourcesTakeTheImpliedSelectionFirst) {
  const AcDbObjectId a = lineOn(AcDbObjectId::kNull);
  const AcDbObjectId b = lineOn(AcDbObjectId::kNull);
  struct Case {
    const char* what;
    SelectionSource source;
    bool implied;
    bool userCancels;
    bool gathered;
    EntityIdList ids;
  };
  // Without an implied selection, ImpliedOrModelSpace takes all of model space without prompting.
  // An empty pick falls back to model space only for ImpliedInteractiveOrModelSpace, and
  // cancelling gathers nothing.
  const Case cases[] = {
      // clang-format off
      {"implied", SelectionSource::ImpliedOrInteractive, true, false, true, {b}},
      {"implied or model space", SelectionSource::ImpliedOrModelSpace, false, false, true, {a, b}},
      {"interactive, nothing picked", SelectionSource::ImpliedOrInteractive, false, false, true, {}},
      // clang-format on
      {"interactive, then model space",
       SelectionSource::ImpliedInteractiveOrModelSpace,
       false,
       false,
       true,
       {a, b}},
      {"interactive, cancelled",
       SelectionSource::ImpliedInteractiveOrModelSpace,
       false,
       true,
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setPickfirst(c.implied ? EntityIdList{b} : EntityIdList{});
    bool gathered = false;
    EntityIdList ids;
    defineCommand(L"GATHER", [&] { gathered = gatherSelection(c.source, ids); });
    // Only sources that prompt get a queued answer: Escape to cancel, or Enter to pick nothing.
    const bool prompts = !c.implied && c.source != SelectionSource::ImpliedOrModelSpace;
    if (prompts && c.userCancels) session_->user().esc();
    if (prompts && !c.userCancels) session_->user().enter();
    run(L"vtxtest_gather\n");
    EXPECT_EQ(gathered, c.gathered);
    EXPECT_EQ(ids, c.ids);
    acedRegCmds->removeGroup(L"VTXTEST");
  }
}

TEST_F(SelectionTest, ResultBecomesThePickfirstSet) {
  const AcDbObjectId a = lineOn(AcDbObjectId::kNull);
  const AcDbObjectId b = lineOn(AcDbObjectId::kNull);
  // Reporting b before a prints the count and leaves the pickfirst set in that same order.
  defineCommand(L"REPORT", [&] { reportSelection({b, a}); });
  run(L"vtxtest_report\n");
  EXPECT_NE(transcript().find(L"Selected: 2"), std::wstring::npos);
  EXPECT_EQ(collectImpliedSelection(), (EntityIdList{b, a}));
  setPickfirst({});
  EXPECT_TRUE(collectImpliedSelection().empty());
}

}  // namespace
