// Named look-ups of styles and blocks (model/DrawingLookup, tested over the engine's drawing):
// found whatever the case of the name, nothing for an absent or erased name, and nothing
// through an entry of the wrong kind.
#include <functional>

#include "DrawingFixture.h"
#include "db_fixtures.h"
#include "model/DrawingLookup.h"

using namespace testing_engine;
using namespace dbtest;

namespace {

// Adds nothing to DrawingTest. The look-ups that take no database are expected to find the
// fixture's records, which live in the working database set in SetUp.
class LookupTest : public DrawingTest {};

// A failed ASSERT in a void helper only returns from the helper, so the calling test records the
// failure but goes on.
void erase(AcDbObjectId id) {
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
  ASSERT_TRUE(object);
  object->erase();
}

TEST_F(LookupTest, FindsNamedRecordsIgnoringCaseAndNotErasedOnes) {
  const AcDbObjectId text = addTextStyle(db_, L"Labels");
  const AcDbObjectId dimension = addDimStyle(db_, L"Plans");
  const AcDbObjectId gone = addTextStyle(db_, L"Gone");
  erase(gone);
  struct Case {
    const char* what;
    std::function<AcDbObjectId()> lookUp;
    AcDbObjectId expected;
  };
  // "gone" checks that a case-insensitive match still skips an erased record, and "Labels" as a
  // dimension style checks that each look-up reads only its own table.
  const Case cases[] = {
      {"text style", [] { return textStyleIdOf(L"LABELS"); }, text},
      {"absent text style", [] { return textStyleIdOf(L"Titles"); }, AcDbObjectId::kNull},
      {"erased text style", [] { return textStyleIdOf(L"gone"); }, AcDbObjectId::kNull},
      {"dimension style", [] { return dimensionStyleIdOf(L"plans"); }, dimension},
      {"absent dimension style", [] { return dimensionStyleIdOf(L"Labels"); }, AcDbObjectId::kNull},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lookUp(), c.expected) << c.what;
  // No mleader style is added, so this finds a style of the default drawing, looked up in lower
  // case.
  EXPECT_FALSE(mleaderStyleIdOf(L"standard").isNull());
  EXPECT_TRUE(mleaderStyleIdOf(L"Labels").isNull());
}

TEST_F(LookupTest, ABlockIsFoundUnderItsNameInItsOwnDatabase) {
  const AcDbObjectId door = addBlock(db_, L"Door");
  const AcDbObjectId window = addBlock(db_, L"Window");
  erase(window);
  // A second default database with no "Door" block, used to show that blockIdIn searches only the
  // database it is given.
  AcDbDatabase other(true, true);
  EXPECT_EQ(blockIdIn(db_, L"DOOR"), door);
  EXPECT_EQ(blockIdOf(L"door"), door);
  EXPECT_TRUE(blockIdIn(db_, L"Window").isNull());
  EXPECT_TRUE(blockIdOf(L"Gate").isNull());
  EXPECT_TRUE(blockIdIn(&other, L"Door").isNull());
  // A null database gives a null id rather than a failure.
  EXPECT_TRUE(blockIdIn(nullptr, L"Door").isNull());
  EXPECT_EQ(modelSpaceBlockId(), db_->modelSpaceId());
  EXPECT_EQ(paperSpaceBlockId(), db_->paperSpaceId());
  EXPECT_TRUE(modelSpaceBlockId(nullptr).isNull());
}

TEST_F(LookupTest, AStyleDictionaryOfAnotherKindHoldsNoStyles) {
  ASSERT_FALSE(mleaderStyleIdOf(L"Standard").isNull());
  // The ACAD_MLEADERSTYLE entry of the named-objects dictionary is replaced by an XRecord, so the
  // look-up must not read through an entry that is not a dictionary.
  putXrecord(db_->namedObjectsDictionaryId(), L"ACAD_MLEADERSTYLE",
             {{1, std::wstring(L"Standard")}});
  EXPECT_TRUE(mleaderStyleIdOf(L"Standard").isNull());
  ASSERT_FALSE(mlineStyleIdOf(L"standard").isNull());
  putXrecord(db_->namedObjectsDictionaryId(), L"ACAD_MLINESTYLE", {{1, std::wstring(L"Standard")}});
  EXPECT_TRUE(mlineStyleIdOf(L"Standard").isNull());
}

}  // namespace
