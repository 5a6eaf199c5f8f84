// An entity's visibility, line weight, colour and linetype scale share their bytes with its
// flags: each one set alone is saved alone and read back as it was set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_fixtures.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbopen.h"
#include "dxf_io.h"
#include "dxf_testing.h"
#include "tests/support/EntityShown.h"

namespace {

// A change applied to a new line before it is saved, paired with what the line should show once
// read back.
struct SavedCase {
  std::function<void(AcDbEntity*)> change;
  EntityShown expected;
};

}  // namespace

// The first case changes nothing, so the default EntityShown must match an untouched line; the
// third sets and then clears invisibility to check that nothing of it stays.
TEST(DxfPackedFields, EachEntityFieldSetAloneIsSavedAlone) {
  // clang-format off
  const std::vector<SavedCase> cases = {
    {[](AcDbEntity*) {}, {}},
    {[](AcDbEntity* e) { e->setVisibility(AcDb::kInvisible); }, {AcDb::kInvisible, AcDb::kLnWtByLayer, 256, 1.0}},
    {[](AcDbEntity* e) { e->setVisibility(AcDb::kInvisible); e->setVisibility(AcDb::kVisible); }, {}},
    {[](AcDbEntity* e) { e->setLineWeight(AcDb::kLnWt211); }, {AcDb::kVisible, AcDb::kLnWt211, 256, 1.0}},
    {[](AcDbEntity* e) { e->setColorIndex(3); }, {AcDb::kVisible, AcDb::kLnWtByLayer, 3, 1.0}},
    {[](AcDbEntity* e) { e->setLinetypeScale(0.5); }, {AcDb::kVisible, AcDb::kLnWtByLayer, 256, 0.5}},
    {[](AcDbEntity* e) { e->setVisibility(AcDb::kInvisible); e->setLineWeight(AcDb::kLnWt000);
                         // All four fields set together, to check that none overwrites another in
                         // the shared bytes.
                         e->setColorIndex(5); e->setLinetypeScale(4.0); },
     {AcDb::kInvisible, AcDb::kLnWt000, 5, 4.0}},
  };
  // clang-format on
  const std::wstring path = dxftest::sandboxPath("packed-fields.dxf");
  // Handles are kept rather than ids, because the ids belong to the database destroyed at the end
  // of the block; each handle finds the same line in the drawing read back.
  std::vector<AcDbHandle> handles;
  {
    AcDbDatabase db;
    for (const SavedCase& c : cases) {
      auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
      c.change(line);
      const AcDbObjectId id = dbtest::appendEntity(&db, line);
      ASSERT_FALSE(id.isNull());
      handles.push_back(id.handle());
    }
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  }
  AcDbDatabase again(false, true);
  ASSERT_EQ(dxf::readDrawing(&again, path.c_str()).error, L"");
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    AcDbObjectId id;
    ASSERT_EQ(again.getAcDbObjectId(id, false, handles[i]), Acad::eOk);
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    ASSERT_TRUE(line);
    // The index traced above names the failing case, counted from the first entry of cases.
    EXPECT_EQ(shownBy(line.object()), cases[i].expected);
  }
}
