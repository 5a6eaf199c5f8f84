/*
 * Checks a block's draw order table: it is made only on request with the block open for write,
 * starts in append order, and changes by spreading given entities over their own slots or moving
 * them to the top or bottom. Appended entities go last and erased ones leave; erased, repeated or
 * foreign ids are refused and change nothing. A seeded random walk and forty-entity cases compare
 * the table with a plain list kept by the same rule, and other cases cover copies, ids of dead
 * drawings and a hook that fails one call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "db_fixtures.h"
#include "dbhost.h"
#include "test_entity.h"

namespace {
// Five entities appended to a fresh drawing's model space, ids in append order.
class DrawOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) ids.push_back(dbtest::appendEntity(&db, new DbTestEntity));
  }
  // Reads model space's full draw order; with no table yet, the lookup fails the expectation and
  // the result stays empty.
  AcDbObjectIdArray order() {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId());
    AcDbSortentsTable* table = nullptr;
    AcDbObjectIdArray result;
    EXPECT_EQ(space->getSortentsTable(table, AcDb::kForRead), Acad::eOk);
    if (table) {
      table->getFullDrawOrder(result);
      table->close();
    }
    return result;
  }
  // Turns fixture indices into ids: {2, 0} gives ids[2] then ids[0].
  AcDbObjectIdArray ofIndices(std::initializer_list<int> indices) {
    AcDbObjectIdArray out;
    for (int i : indices) out.append(ids[static_cast<size_t>(i)]);
    return out;
  }
  AcDbDatabase db;
  std::vector<AcDbObjectId> ids;
};
}  // namespace

TEST_F(DrawOrder, CreatedOnRequestWithTheAppendOrder) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForRead);
  AcDbSortentsTable* table = nullptr;
  // Without create, a missing table is eKeyNotFound; with create, the block must be open for write
  // to make one.
  EXPECT_EQ(space->getSortentsTable(table, AcDb::kForWrite), Acad::eKeyNotFound);
  EXPECT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eNotOpenForWrite);
  ASSERT_EQ(space->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_TRUE(table->isWriteEnabled());
  EXPECT_EQ(table->blockId(), db.modelSpaceId());
  table->close();
  space.close();
  EXPECT_EQ(order(), ofIndices({0, 1, 2, 3, 4}));
}

TEST_F(DrawOrder, RelativeOrderReusesTheGivenEntitiesSlots) {
  {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
    // Entities 3, 1 and 4 occupy slots 1, 3 and 4; they are redistributed in array order.
    EXPECT_EQ(table->setRelativeDrawOrder(ofIndices({4, 3, 1})), Acad::eOk);
    table->close();
  }
  // Sorted slots 1, 3 and 4 take 4, 3 and 1 in turn, giving 0, 4, 2, 3, 1.
  EXPECT_EQ(order(), ofIndices({0, 4, 2, 3, 1}));

  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId());
  AcDbSortentsTable* table = nullptr;
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite), Acad::eOk);
  // A repeated id and a layer, which is no entity of this block, are both refused.
  EXPECT_EQ(table->setRelativeDrawOrder(ofIndices({0, 0})), Acad::eInvalidInput);
  AcDbObjectIdArray foreign;
  foreign.append(db.layerZero());
  EXPECT_EQ(table->setRelativeDrawOrder(foreign), Acad::eInvalidInput);
  table->close();
  EXPECT_EQ(order(), ofIndices({0, 4, 2, 3, 1}));  // refused calls change nothing
}

TEST_F(DrawOrder, LaterEntitiesAreDrawnLastAndErasedOnesLeave) {
  {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
    table->setRelativeDrawOrder(ofIndices({1, 0}));
    table->close();
  }
  ids.push_back(dbtest::appendEntity(&db, new DbTestEntity));
  {
    AcDbEntityPointer ent(ids[2], AcDb::kForWrite);
    ent->erase();
  }
  // After {1, 0} the order is 1, 0, 2, 3, 4; the new entity 5 goes last and the erased 2 leaves.
  EXPECT_EQ(order(), ofIndices({1, 0, 3, 4, 5}));
}

TEST_F(DrawOrder, TestHookMakesTheNextCallFail) {
  // The hook holds for one call only: the first request fails and leaves the table null, the next
  // succeeds.
  AcDbHost::failNextGetSortentsTable();
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
  AcDbSortentsTable* table = nullptr;
  EXPECT_NE(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(table, nullptr);
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  table->close();
}

// Random changes of the order, appends and erasures, each checked against the order kept as a
// plain list: the drawn entities in their slots, erased ones gone, new ones last.
TEST_F(DrawOrder, FollowsAPlainListThroughChangesAppendsAndErasures) {
  {
    // Making the table before the walk keeps order(), which never creates it, from failing on the
    // first step.
    AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
    table->close();
  }
  std::vector<AcDbObjectId> expected = ids;
  // A fixed seed repeats the same 300 steps each run, so a failing step number can be found again.
  std::mt19937 random(7);
  // Draws up to count distinct live ids; with fewer live than count, all of them in shuffled
  // order.
  auto pick = [&](std::size_t count) {
    std::vector<AcDbObjectId> chosen = expected;
    std::shuffle(chosen.begin(), chosen.end(), random);
    chosen.resize(std::min(count, chosen.size()));
    return chosen;
  };
  auto asArray = [](const std::vector<AcDbObjectId>& list) {
    AcDbObjectIdArray out;
    for (AcDbObjectId id : list) out.append(id);
    return out;
  };
  for (int step = 0; step < 300; ++step) {
    // 0 appends, 1 erases while more than two are live, 2 spreads over slots, 3 moves to top, 4 to
    // bottom; a 1 with two or fewer live falls to the else branch and moves to the bottom.
    const int action = static_cast<int>(random() % 5);
    if (action == 0) {
      expected.push_back(dbtest::appendEntity(&db, new DbTestEntity));
    } else if (action == 1 && expected.size() > 2) {
      const AcDbObjectId gone = pick(1).front();
      AcDbEntityPointer ent(gone, AcDb::kForWrite);
      ASSERT_EQ(ent->erase(), Acad::eOk);
      // The plain list drops the erased id, as the table must.
      expected.erase(std::find(expected.begin(), expected.end(), gone));
    } else {
      const std::vector<AcDbObjectId> chosen = pick(1 + random() % 4);
      AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
      AcDbSortentsTable* table = nullptr;
      ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
      std::vector<std::size_t> slots;
      for (AcDbObjectId id : chosen)
        slots.push_back(std::find(expected.begin(), expected.end(), id) - expected.begin());
      if (action == 2) {
        std::sort(slots.begin(), slots.end());
        // Sorted slots take the chosen ids in given order: from A B C D with chosen D, B, slots 1
        // and 3 take D then B, giving A D C B.
        for (std::size_t i = 0; i < slots.size(); ++i) expected[slots[i]] = chosen[i];
        EXPECT_EQ(table->setRelativeDrawOrder(asArray(chosen)), Acad::eOk);
      } else {
        const bool top = action == 3;
        std::vector<AcDbObjectId> moved, rest;
        for (AcDbObjectId id : expected)
          (std::count(chosen.begin(), chosen.end(), id) ? moved : rest).push_back(id);
        expected = top ? rest : moved;
        for (AcDbObjectId id : top ? moved : rest) expected.push_back(id);
        EXPECT_EQ(top ? table->moveToTop(asArray(chosen)) : table->moveToBottom(asArray(chosen)),
                  Acad::eOk);
      }
      table->close();
    }
    ASSERT_EQ(order(), asArray(expected)) << "step " << step;
  }
}

TEST_F(DrawOrder, ErasedEntitiesCannotBeOrdered) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
  AcDbSortentsTable* table = nullptr;
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(table->setRelativeDrawOrder(ofIndices({4, 0})), Acad::eOk);
  {
    AcDbEntityPointer ent(ids[4], AcDb::kForWrite);
    ASSERT_EQ(ent->erase(), Acad::eOk);
  }
  // Entity 4 is erased now, and naming it in either call is refused.
  EXPECT_EQ(table->setRelativeDrawOrder(ofIndices({2, 4})), Acad::eInvalidInput);
  EXPECT_EQ(table->moveToTop(ofIndices({4})), Acad::eInvalidInput);
  EXPECT_EQ(table->setRelativeDrawOrder(ofIndices({0, 2})), Acad::eOk);
  table->close();
  space.close();
  // After {4, 0} the order was 4, 1, 2, 3, 0; erasing 4 leaves 1, 2, 3, 0, and {0, 2} puts 0 in
  // slot 1 and 2 in slot 3.
  EXPECT_EQ(order(), ofIndices({1, 0, 3, 2}));
}

namespace {
// Forty entities: a few given ones are sorted by slot, many are marked and read back in
// order; both ways must give the same answers.
struct FortyEntities {
  // Forty entities appended to a fresh drawing's model space, ids in append order.
  FortyEntities() {
    for (int i = 0; i < 40; ++i) ids.push_back(dbtest::appendEntity(&db, new DbTestEntity));
  }
  AcDbObjectIdArray ofIndices(const std::vector<int>& indices) const {
    AcDbObjectIdArray out;
    for (int i : indices) out.append(ids[static_cast<size_t>(i)]);
    return out;
  }
  // The order as a plain list has it after the given entities are spread over their slots.
  std::vector<AcDbObjectId> spread(std::vector<AcDbObjectId> order,
                                   const std::vector<int>& given) const {
    // Each given entity's position in the order, sorted, then filled in the order given: given {7,
    // 3} with 3 at slot 3 and 7 at slot 7 puts 7 in slot 3 and 3 in slot 7.
    std::vector<std::size_t> slots;
    for (int i : given)
      slots.push_back(std::find(order.begin(), order.end(), ids[static_cast<size_t>(i)]) -
                      order.begin());
    std::sort(slots.begin(), slots.end());
    for (std::size_t k = 0; k < slots.size(); ++k)
      order[slots[k]] = ids[static_cast<size_t>(given[k])];
    return order;
  }
  AcDbDatabase db;
  std::vector<AcDbObjectId> ids;
};
}  // namespace

TEST(DrawOrderGiven, TheGivenEntitiesTakeTheirSlotsInTheOrderGiven) {
  std::vector<int> all(40), reversed(40);
  for (int i = 0; i < 40; ++i)
    all[static_cast<size_t>(i)] = reversed[static_cast<size_t>(39 - i)] = i;
  struct Case {
    const char* what;
    std::vector<int> erased;
    std::vector<int> given;
    Acad::ErrorStatus expected;
  };
  // The erased ones go before the call; naming one, or one id twice, must be refused, while ids
  // around erased ones are accepted.
  const Case cases[] = {
      {"two, exchanged", {}, {7, 3}, Acad::eOk},
      {"every one, reversed", {}, reversed, Acad::eOk},
      {"every one, in place", {}, all, Acad::eOk},
      {"a set in another order", {}, {30, 5, 17, 2, 9, 38}, Acad::eOk},
      {"none", {}, {}, Acad::eOk},
      {"one twice among two", {}, {4, 4}, Acad::eInvalidInput},
      {"one twice among many", {}, {1, 2, 3, 4, 5, 6, 1}, Acad::eInvalidInput},
      {"an erased one among two", {10}, {10, 3}, Acad::eInvalidInput},
      {"an erased one among many", {10}, {3, 4, 5, 10, 6}, Acad::eInvalidInput},
      {"around an erased one", {10}, {12, 8, 11, 9}, Acad::eOk},
      {"around erased ones, many", {0, 20, 39}, {38, 21, 19, 1, 2, 3}, Acad::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FortyEntities d;
    {
      AcDbObjectPointer<AcDbBlockTableRecord> space(d.db.modelSpaceId(), AcDb::kForWrite);
      AcDbSortentsTable* table = nullptr;
      ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
      // An order other than the append order to start from.
      ASSERT_EQ(table->setRelativeDrawOrder(d.ofIndices({5, 0, 39, 20})), Acad::eOk);
      table->close();
    }
    // Erased after the order is set, so the erased entities leave an order that is not the append
    // order.
    for (int i : c.erased) {
      AcDbEntityPointer ent(d.ids[static_cast<size_t>(i)], AcDb::kForWrite);
      ASSERT_EQ(ent->erase(), Acad::eOk);
    }
    AcDbObjectPointer<AcDbBlockTableRecord> space(d.db.modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectIdArray before, after;
    table->getFullDrawOrder(before);
    EXPECT_EQ(table->setRelativeDrawOrder(d.ofIndices(c.given)), c.expected);
    table->getFullDrawOrder(after);
    table->close();
    const std::vector<AcDbObjectId> was(before.begin(), before.end());
    const std::vector<AcDbObjectId> is(after.begin(), after.end());
    // A refused call must leave the order as it was; an accepted one must match the plain list's
    // spread of the earlier order, and an empty list changes nothing.
    EXPECT_EQ(is, c.expected == Acad::eOk ? d.spread(was, c.given) : was);
  }
}

TEST(DrawOrderGiven, ACopyKeepsItsOwnOrder) {
  FortyEntities d;
  AcDbObjectPointer<AcDbBlockTableRecord> space(d.db.modelSpaceId(), AcDb::kForWrite);
  AcDbSortentsTable* table = nullptr;
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  ASSERT_EQ(table->setRelativeDrawOrder(d.ofIndices({2, 1})), Acad::eOk);
  // Copied after {2, 1}, when the order starts 0, 2, 1; the table then goes back to 0, 1, 2 and
  // the copy must not follow.
  std::unique_ptr<AcDbSortentsTable> copy(AcDbSortentsTable::cast(table->clone()));
  ASSERT_TRUE(copy);
  ASSERT_EQ(table->setRelativeDrawOrder(d.ofIndices({1, 2})), Acad::eOk);
  AcDbObjectIdArray original, copied;
  table->getFullDrawOrder(original);
  copy->getFullDrawOrder(copied);
  table->close();
  // At least three entries, so indices 1 and 2 are in range.
  ASSERT_GE(copied.length(), 3);
  EXPECT_EQ(original[1], d.ids[1]);
  EXPECT_EQ(copied[1], d.ids[2]);
  EXPECT_EQ(copied[2], d.ids[1]);
}

TEST(DrawOrderGiven, AnEntityOfAnotherDrawingWithTheSameHandleIsRefused) {
  FortyEntities here, there;
  // Both drawings give out the same handles in the same order, so only the drawing tells these two
  // ids apart.
  ASSERT_EQ(here.ids[3].handle(), there.ids[3].handle());
  AcDbObjectPointer<AcDbBlockTableRecord> space(here.db.modelSpaceId(), AcDb::kForWrite);
  AcDbSortentsTable* table = nullptr;
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  // A live id of this drawing is paired with the foreign one, so the refusal comes from the
  // foreign id alone.
  AcDbObjectIdArray ids = here.ofIndices({1});
  ids.append(there.ids[3]);
  EXPECT_EQ(table->setRelativeDrawOrder(ids), Acad::eInvalidInput);
  EXPECT_EQ(table->moveToTop(ids), Acad::eInvalidInput);
  table->close();
}

// An entity whose drawing died leaves its stub to a later object, here an entity of this
// drawing: the old id is still refused, though the table's entities now sit in its stubs.
TEST(DrawOrderGiven, AnEntityWhoseStubNowServesAnotherIsRefused) {
  // The ids outlive their drawing, whose stubs are freed for the next drawing's objects.
  auto gone = std::make_unique<FortyEntities>();
  const std::vector<AcDbObjectId> stale = gone->ids;
  gone.reset();
  FortyEntities here;
  AcDbObjectPointer<AcDbBlockTableRecord> space(here.db.modelSpaceId(), AcDb::kForWrite);
  AcDbSortentsTable* table = nullptr;
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  for (AcDbObjectId id : stale) {
    // A live id is paired with each stale one, so the refusal comes from the stale id alone.
    AcDbObjectIdArray ids = here.ofIndices({1});
    ids.append(id);
    EXPECT_EQ(table->setRelativeDrawOrder(ids), Acad::eInvalidInput);
    EXPECT_EQ(table->moveToTop(ids), Acad::eInvalidInput);
  }
  table->close();
}
