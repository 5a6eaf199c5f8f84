/*
 * Tests the order in which sorting draws entities. exchangeSortOrder must give the same
 * permutation as exchangeSortOrderByPasses, including where equal priorities end up, on fixed and
 * random inputs. The SORT command must apply that order to the selection through the model space's
 * sort table. An entity with no classified object ranks at INT32_MIN, and one carrying several
 * objects takes the highest of their priorities. The sort fixture adds two objects sharing the
 * table Marks: High at 5 and Low at 1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "ClassifiedFixture.h"
#include "acedads.h"
#include "commands/app/Commands.h"
#include "commands/sort/DrawOrder.h"
#include "commands/sort/SortCommand.h"
#include "dbblockrecord.h"
#include "dbhost.h"
#include "dbopen.h"
#include "dbsortents.h"
#include "engine/identity/ObjectIdentity.h"
#include "model/DrawingLookup.h"

using namespace testing_frame;

namespace {

using Order = std::vector<std::size_t>;

TEST(DrawOrder, EqualPrioritiesEndAsTheExchangeSortLeavesThem) {
  struct Case {
    std::vector<std::int32_t> priorities;
    Order order;
  };
  // Each order lists indexes from first drawn to last, lowest priority first; for {5, 5, 1} index
  // 2 comes first and the two 5s follow as 1 then 0, reversed.
  const Case cases[] = {
      {{5, 5, 1}, {2, 1, 0}},
      {{5, 1, 5}, {1, 0, 2}},
      {{5, 5, 1, 1}, {2, 3, 0, 1}},
      {{5, 5, 1, INT32_MIN}, {3, 2, 0, 1}},
      {{}, {}},
      {{7}, {0}},
      // More lower entries after equal ones than there are equal ones: they turn round.
      {{5, 5, 1, 1, 1}, {2, 3, 4, 1, 0}},
      {{3, 2, 2, 1, 3, 1, 1, 2}, {3, 5, 6, 2, 1, 7, 4, 0}},
      {{9, 4, 9, 4, 9, 1, 4, 1, 9}, {5, 7, 1, 6, 3, 2, 0, 4, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exchangeSortOrderByPasses(c.priorities), c.order);
    EXPECT_EQ(exchangeSortOrder(c.priorities), c.order);
  }
}

TEST(DrawOrder, FastOrderIsThePermutationOfTheExchangeSortOnRandomInput) {
  std::mt19937 random(20261214);
  for (int round = 0; round < 400; ++round) {
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 60)(random);
    // Few distinct priorities give many ties; the extremes of the range take part too.
    const int spread = std::uniform_int_distribution<int>(1, 40)(random);
    std::vector<std::int32_t> priorities(size);
    for (std::int32_t& p : priorities) {
      const int pick = std::uniform_int_distribution<int>(0, spread)(random);
      // A pick of 0 becomes INT32_MIN, a pick equal to spread INT32_MAX, and the others pick -
      // spread / 2; with spread 4, picks 1 to 3 give -1, 0 and 1.
      p = pick == 0 ? INT32_MIN : pick == spread ? INT32_MAX : pick - spread / 2;
    }
    ASSERT_EQ(exchangeSortOrder(priorities), exchangeSortOrderByPasses(priorities))
        << "round " << round;
  }
  // Longer lists, from nearly all ties to nearly all distinct.
  for (const int spread : {2, 30, 5000}) {
    std::vector<std::int32_t> priorities(3000);
    // Values run from 0 to spread, so spread 2 gives only three distinct values over 3000 entries.
    for (std::int32_t& p : priorities) p = std::uniform_int_distribution<int>(0, spread)(random);
    ASSERT_EQ(exchangeSortOrder(priorities), exchangeSortOrderByPasses(priorities)) << spread;
  }
}

class SortCommandTest : public ClassifiedTest {
 protected:
  void SetUp() override {
    ClassifiedTest::SetUp();
    addObject(L"High", 5, {keyedTable(L"Marks")});
    addObject(L"Low", 1, {keyedTable(L"Marks")});
    defineCommand(L"SORT", cmdSort);
  }
  std::vector<AcDbObjectId> drawOrder() {
    AcDbObjectPointer<AcDbBlockTableRecord> space(modelSpaceBlockId(), AcDb::kForRead);
    AcDbSortentsTable* table = nullptr;
    // An empty list means the model space has no sort table or it could not be opened.
    if (!space || space->getSortentsTable(table, AcDb::kForRead, false) != Acad::eOk) return {};
    AcDbObjectPointer<AcDbSortentsTable> sortents;
    sortents.acquire(table);
    AcDbObjectIdArray ids;
    sortents->getFullDrawOrder(ids);
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
  }
  int sortents() {
    resbuf rb{};
    acedGetVar(L"SORTENTS", &rb);
    return rb.resval.rint;
  }
};

TEST_F(SortCommandTest, SelectedEntitiesAreDrawnByPriorityUnclassifiedFirst) {
  const AcDbObjectId first = addLine(), second = addLine(), third = addLine(), bare = addLine();
  classify(first, L"High");
  classify(second, L"High");
  classify(third, L"Low");
  session_->userSelects({first, second, third, bare});
  resbuf one{};
  one.restype = RTSHORT;
  one.resval.rint = 1;
  ASSERT_EQ(acedSetVar(L"SORTENTS", &one), RTNORM);
  run(L"vtxtest_sort\n");
  // The selection's priorities are 5, 5, 1 and INT32_MIN, the case whose order is {3, 2, 0, 1}:
  // bare, third, first, second.
  EXPECT_EQ(drawOrder(), (std::vector<AcDbObjectId>{bare, third, first, second}));
  // Starting from 1, the command leaves the seven low bits of SORTENTS set.
  EXPECT_EQ(sortents() & 127, 127);
  EXPECT_NE(transcript().find(L"Regenerating model."), std::wstring::npos);
  EXPECT_EQ(transcript().find(L"Error"), std::wstring::npos);
}

TEST_F(SortCommandTest, TwoEqualPrioritiesAboveALowerOneEndReversed) {
  const AcDbObjectId a = addLine(), b = addLine(), c = addLine();
  classify(a, L"High");
  classify(b, L"High");
  classify(c, L"Low");
  session_->userSelects({a, b, c});
  run(L"vtxtest_sort\n");
  // Priorities 5, 5, 1 give the order {2, 1, 0}.
  EXPECT_EQ(drawOrder(), (std::vector<AcDbObjectId>{c, b, a}));
}

TEST_F(SortCommandTest, AnEntityTakesTheHighestPriorityOfTheObjectsItCarries) {
  addObject(L"A-Mid", 3, {keyedTable(L"Other")});
  addObject(L"Z-Lowest", INT32_MIN, {keyedTable(L"Last")});
  const AcDbObjectId both = addLine(), mid = addLine(), lowest = addLine(), bare = addLine();
  classify(both, L"Low");
  classify(both, L"A-Mid");
  classify(mid, L"A-Mid");
  classify(lowest, L"Z-Lowest");
  const PriorityCandidates candidates = priorityCandidates(description_);
  const auto priority = [&](AcDbObjectId id) {
    // Built on each call, so it sees records attached after earlier calls, as the last check
    // needs.
    EntityIdentity identity(description_, od());
    return entityPriority(identity, candidates, id);
  };
  // both carries Low at 1 and A-Mid at 3, and the higher one counts.
  EXPECT_EQ(priority(both), 3);
  EXPECT_EQ(priority(mid), 3);
  EXPECT_EQ(priority(lowest), INT32_MIN);
  // An entity with no record ranks the same as an object at the lowest possible priority.
  EXPECT_EQ(priority(bare), INT32_MIN);
  classify(bare, L"High");
  EXPECT_EQ(priority(bare), 5);
}

TEST_F(SortCommandTest, WithoutASortTableNothingChangesAndNothingIsQueued) {
  const AcDbObjectId a = addLine(), b = addLine();
  classify(a, L"High");
  session_->userSelects({a, b});
  AcDbHost::failNextGetSortentsTable();
  const std::size_t before = transcript().size();
  run(L"vtxtest_sort\n");
  // Only the command echo and the next prompt appear: no message and no queued command line.
  EXPECT_EQ(transcript().substr(before), L"Command: vtxtest_sort\nCommand: ");
  EXPECT_TRUE(drawOrder().empty() || drawOrder() == (std::vector<AcDbObjectId>{a, b}));
}

}  // namespace
