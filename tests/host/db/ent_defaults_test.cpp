// Class-specific defaults an entity takes when it joins a drawing.
#include <gtest/gtest.h>

#include <memory>

#include "db_fixtures.h"
#include "dbents.h"
#include "dbmain.h"

namespace {

// Each test gets a fresh database plus a second text style, Other, that differs from the
// database's current one.
class EntityDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    otherStyle = dbtest::addTextStyle(db.get(), L"Other");
  }
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId otherStyle;
};

TEST_F(EntityDefaults, TextsWithoutStyleTakeTheCurrentOneAndKeepAZeroHeight) {
  const AcDbObjectId plainId =
      dbtest::appendEntity(db.get(), new AcDbText(AcGePoint3d::kOrigin, L"a"));
  const AcDbObjectId styledId =
      dbtest::appendEntity(db.get(), new AcDbText(AcGePoint3d::kOrigin, L"b", otherStyle, 2.0));
  const AcDbObjectId mtextId = dbtest::appendEntity(db.get(), new AcDbMText);

  AcDbObjectPointer<AcDbText> plain(plainId, AcDb::kForRead);
  AcDbObjectPointer<AcDbText> styled(styledId, AcDb::kForRead);
  AcDbObjectPointer<AcDbMText> mtext(mtextId, AcDb::kForRead);
  ASSERT_TRUE(plain && styled && mtext);
  // A text given no style takes the database's current style, which is not null.
  EXPECT_EQ(plain->textStyle(), db->textstyle());
  EXPECT_FALSE(plain->textStyle().isNull());
  // The height stays 0 instead of taking a value from the style.
  EXPECT_EQ(plain->height(), 0.0);
  // A style given explicitly is kept as it is.
  EXPECT_EQ(styled->textStyle(), otherStyle);
  EXPECT_EQ(mtext->textStyle(), db->textstyle());
}

TEST_F(EntityDefaults, DimensionsTakeTheCurrentDimensionStyle) {
  const AcDbObjectId id = dbtest::appendEntity(
      db.get(),
      new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(2, 1, 0)));
  AcDbObjectPointer<AcDbAlignedDimension> dim(id, AcDb::kForRead);
  ASSERT_TRUE(dim);
  // A new dimension takes the database's current dimension style, which is not null.
  EXPECT_EQ(dim->dimensionStyle(), db->dimstyle());
  EXPECT_FALSE(dim->dimensionStyle().isNull());
}

}  // namespace
