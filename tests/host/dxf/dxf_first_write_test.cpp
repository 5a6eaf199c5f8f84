// A drawing read keeps each object's record until the object may have changed: an object
// is written from its fields once it had write access, or once a change other objects'
// groups show happened (an erasure, a layer's name, what an owner does to what it owns);
// every other object is written back from its record as read. The records below write
// their reals with a trailing zero, which the host's own writing never gives.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "adsdef.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dblayertable.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_io.h"
#include "dxf_structure.h"
#include "dxf_testing.h"
#include "ent_transform.h"
#include "gemat3d.h"

namespace {

// Two lines with an XRecord each in their extension dictionaries, the first on a layer of
// its own; a block reference with an attribute.
constexpr const char* kDrawing = R"(0
SECTION
2
HEADER
9
$ACADVER
1
AC1027
9
$HANDSEED
5
1000
0
ENDSEC
0
SECTION
2
TABLES
0
TABLE
2
LAYER
5
2
330
0
100
AcDbSymbolTable
70
1
0
LAYER
5
10
330
2
100
AcDbSymbolTableRecord
100
AcDbLayerTableRecord
2
Walls
70
0
62
7
6
Continuous
0
ENDTAB
0
ENDSEC
0
SECTION
2
BLOCKS
0
BLOCK
5
20
100
AcDbEntity
8
0
100
AcDbBlockBegin
2
B
70
2
10
0.0
20
0.0
30
0.0
3
B
1

0
ENDBLK
5
21
100
AcDbEntity
8
0
100
AcDbBlockEnd
0
ENDSEC
0
SECTION
2
ENTITIES
0
LINE
5
30
102
{ACAD_XDICTIONARY
360
40
102
}
100
AcDbEntity
8
Walls
100
AcDbLine
10
1.50
20
1.0
30
0.0
11
5.0
21
1.0
31
0.0
0
LINE
5
31
102
{ACAD_XDICTIONARY
360
50
102
}
100
AcDbEntity
8
0
100
AcDbLine
10
2.50
20
1.0
30
0.0
11
5.0
21
1.0
31
0.0
0
INSERT
5
32
100
AcDbEntity
8
0
100
AcDbBlockReference
66
1
2
B
10
0.0
20
0.0
30
0.0
0
ATTRIB
5
33
330
32
100
AcDbEntity
8
0
100
AcDbText
10
1.50
20
0.0
30
0.0
40
1.0
1
value
100
AcDbAttribute
2
TAG
70
0
0
SEQEND
5
34
330
32
100
AcDbEntity
8
0
0
ENDSEC
0
SECTION
2
OBJECTS
0
DICTIONARY
5
C
330
0
100
AcDbDictionary
281
1
0
DICTIONARY
5
40
330
30
100
AcDbDictionary
281
1
3
DATA
360
41
0
XRECORD
5
41
330
40
100
AcDbXrecord
280
1
40
1.50
1
first
0
DICTIONARY
5
50
330
31
100
AcDbDictionary
281
1
3
DATA
360
51
0
XRECORD
5
51
330
50
100
AcDbXrecord
280
1
40
2.50
1
second
0
ENDSEC
0
EOF
)";

// The record of the handle in the file, as written (empty when it is not there).
dxf::Tags savedRecord(const std::string& bytes, std::uint64_t handle) {
  dxf::DxfFile file = dxf::readDxf(bytes, "saved.dxf");
  for (std::vector<dxf::Record>* list : {&file.entities, &file.objects})
    for (dxf::Record& r : *list) {
      const dxf::Tags& tags = r.load();
      if (tags.size() > 1 && tags[1].code == 5 && dxftest::handleValue(tags[1].value) == handle)
        return tags;
    }
  return {};
}

// The values of the groups of a code, as written.
std::vector<std::string> valuesOf(const dxf::Tags& tags, int code) {
  std::vector<std::string> values;
  for (const dxf::Tag& t : tags)
    if (t.code == code) values.emplace_back(t.value);
  return values;
}

using Values = std::vector<std::string>;

class FirstWrite : public ::testing::Test {
 public:
  void SetUp() override {
    folder_ = std::string("first_write_") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::wstring source = dxftest::sandboxPath("drawing.dxf", folder_);
    dxftest::writeBytes(hostRealPath(source), kDrawing);
    ASSERT_EQ(dxf::readDrawing(&db_, source.c_str()).error, L"");
  }

  AcDbObjectId idOf(std::uint64_t handle) {
    AcDbObjectId id;
    EXPECT_EQ(db_.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
    return id;
  }

  template <class T>
  void change(std::uint64_t handle, const std::function<void(T*)>& f, bool erased = false) {
    T* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, idOf(handle), AcDb::kForWrite, erased), Acad::eOk);
    f(obj);
    obj->close();
  }

  std::string save() {
    const std::wstring saved = dxftest::sandboxPath("saved.dxf", folder_);
    EXPECT_EQ(db_.saveAs(saved.c_str()), Acad::eOk);
    return dxftest::sandboxBytes(saved);
  }

 private:
  AcDbDatabase db_{false, true};
  std::string folder_;
};

// The first XRecord's data: a real and a text.
void setData(AcDbXrecord* xrecord, double value) {
  resbuf* chain = acutBuildList(40, value, 1, L"first", 0);
  EXPECT_EQ(xrecord->setFromRbChain(*chain), Acad::eOk);
  acutRelRb(chain);
}

// A change through one path, and what the save must show of it.
struct Path {
  const char* name;
  std::function<void(FirstWrite&)> change;
  std::uint64_t handle;  // of the record that shows it
  int code;
  Values values;  // the values of that code written
};

void PrintTo(const Path& path, std::ostream* out) { *out << path.name; }

class FirstWritePaths : public FirstWrite, public ::testing::WithParamInterface<Path> {};

TEST_P(FirstWritePaths, AChangedObjectIsWrittenFromItsFieldsAndTheOthersFromTheirRecords) {
  GetParam().change(*this);
  const std::string bytes = save();
  EXPECT_EQ(valuesOf(savedRecord(bytes, GetParam().handle), GetParam().code), GetParam().values);
  // The second line and its XRecord, which nothing changed, are written as read.
  EXPECT_EQ(valuesOf(savedRecord(bytes, 0x31), 10), Values{"2.50"});
  EXPECT_EQ(valuesOf(savedRecord(bytes, 0x51), 40), Values{"2.50"});
}

INSTANTIATE_TEST_SUITE_P(
    EachPath, FirstWritePaths,
    ::testing::Values(Path{"XrecordOpenedForWrite",
                           [](FirstWrite& t) {
                             t.change<AcDbXrecord>(0x41, [](AcDbXrecord* x) { setData(x, 3.25); });
                           },
                           0x41,
                           40,
                           {"3.25"}},
                      Path{"XrecordUpgradedToWrite",
                           [](FirstWrite& t) {
                             AcDbXrecord* x = nullptr;
                             ASSERT_EQ(acdbOpenObject(x, t.idOf(0x41), AcDb::kForRead), Acad::eOk);
                             ASSERT_EQ(x->upgradeOpen(), Acad::eOk);
                             setData(x, 3.25);
                             x->close();
                           },
                           0x41,
                           40,
                           {"3.25"}},
                      // Its dictionary, which had no write access, no longer lists it.
                      Path{"XrecordErased",
                           [](FirstWrite& t) {
                             t.change<AcDbXrecord>(
                                 0x41, [](AcDbXrecord* x) { EXPECT_EQ(x->erase(), Acad::eOk); });
                           },
                           0x40,
                           3,
                           {}},
                      // Un-erased, the XRecord is listed again, and written as it was changed.
                      Path{"XrecordErasedAndUnerased",
                           [](FirstWrite& t) {
                             t.change<AcDbXrecord>(
                                 0x41, [](AcDbXrecord* x) { EXPECT_EQ(x->erase(), Acad::eOk); });
                             t.change<AcDbXrecord>(
                                 0x41,
                                 [](AcDbXrecord* x) {
                                   EXPECT_EQ(x->erase(false), Acad::eOk);
                                   setData(x, 3.25);
                                 },
                                 true);
                           },
                           0x41,
                           40,
                           {"3.25"}},
                      // The attribute moves with its reference, which alone was opened.
                      Path{"AttributeMovedByItsOwner",
                           [](FirstWrite& t) {
                             t.change<AcDbBlockReference>(0x32, [](AcDbBlockReference* r) {
                               const AcGeMatrix3d move =
                                   AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
                               EXPECT_EQ(AcDbEntHost::transformEntity(r, move), Acad::eOk);
                             });
                           },
                           0x33,
                           10,
                           {"11.5"}},
                      Path{"DictionaryGainsAnEntry",
                           [](FirstWrite& t) {
                             t.change<AcDbDictionary>(0x40, [](AcDbDictionary* d) {
                               AcDbObjectId id;
                               auto* xrecord = new AcDbXrecord;
                               EXPECT_EQ(d->setAt(L"MORE", xrecord, id), Acad::eOk);
                               xrecord->close();
                             });
                           },
                           0x40,
                           3,
                           {"DATA", "MORE"}},
                      // The line on the layer names it by its new name.
                      Path{"LayerRenamed",
                           [](FirstWrite& t) {
                             t.change<AcDbLayerTableRecord>(0x10, [](AcDbLayerTableRecord* l) {
                               EXPECT_EQ(l->setName(L"Rooms"), Acad::eOk);
                             });
                           },
                           0x30,
                           8,
                           {"Rooms"}}),
    [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

// A drawing only read is written as read, the records of every object kept.
TEST_F(FirstWrite, ADrawingOnlyReadIsWrittenAsRead) {
  const std::string bytes = save();
  EXPECT_EQ(valuesOf(savedRecord(bytes, 0x30), 10), Values{"1.50"});
  EXPECT_EQ(valuesOf(savedRecord(bytes, 0x33), 10), Values{"1.50"});
  EXPECT_EQ(valuesOf(savedRecord(bytes, 0x41), 40), Values{"1.50"});
}

}  // namespace
