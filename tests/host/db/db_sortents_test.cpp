#include <gtest/gtest.h>

#include "db_fixtures.h"
#include "dbhost.h"
#include "test_entity.h"

namespace {
class DrawOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) ids.push_back(dbtest::appendEntity(&db, new DbTestEntity));
  }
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
  EXPECT_EQ(order(), ofIndices({0, 4, 2, 3, 1}));

  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId());
  AcDbSortentsTable* table = nullptr;
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite), Acad::eOk);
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
  EXPECT_EQ(order(), ofIndices({1, 0, 3, 4, 5}));
}

TEST_F(DrawOrder, TestHookMakesTheNextCallFail) {
  AcDbHost::failNextGetSortentsTable();
  AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
  AcDbSortentsTable* table = nullptr;
  EXPECT_NE(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(table, nullptr);
  ASSERT_EQ(space->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
  table->close();
}
