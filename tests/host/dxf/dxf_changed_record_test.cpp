// A record the host changed is written as read with just what the host models taken from
// the host: groups it does not model (transparency, shadow mode, a table's cells, a
// multiline's element parameters, the columns embedded in a multiline text) stay as read,
// in their place; erasing an object takes what it owns along and drops the links to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_io.h"
#include "dxf_structure.h"
#include "dxf_testing.h"
#include "ent_transform.h"
#include "gemat3d.h"

namespace {

const char* const kFixture = "fixtures/unmodelled.dxf";

// The records of a file by handle (entities and objects).
std::map<std::uint64_t, dxf::Tags> recordsOf(const std::string& bytes) {
  std::map<std::uint64_t, dxf::Tags> out;
  dxf::DxfFile file = dxf::readDxf(bytes, "x.dxf");
  auto add = [&](std::vector<dxf::Record>& list) {
    for (dxf::Record& r : list) {
      const dxf::Tags& tags = r.load();
      for (const dxf::Tag& t : tags)
        if (t.code == 5) {
          out[dxftest::handleValue(t.trimmed())] = tags;
          break;
        }
    }
  };
  add(file.entities);
  add(file.objects);
  return out;
}

// The groups of a record from the first group of a code on (its value given or any).
dxf::Tags from(const dxf::Tags& tags, int code, std::string_view value = {}) {
  for (size_t i = 0; i < tags.size(); ++i)
    if (tags[i].code == code && (value.empty() || tags[i].trimmed() == value))
      return dxf::Tags(tags.begin() + static_cast<long>(i), tags.end());
  return {};
}

// The groups of a record before the first group of a code.
dxf::Tags before(const dxf::Tags& tags, int code) {
  auto end =
      std::find_if(tags.begin(), tags.end(), [&](const dxf::Tag& t) { return t.code == code; });
  return dxf::Tags(tags.begin(), end);
}

// The groups of the codes given, in order.
std::vector<std::pair<int, std::string>> only(const dxf::Tags& tags,
                                              std::initializer_list<int> codes) {
  std::vector<std::pair<int, std::string>> out;
  for (const dxf::Tag& t : tags)
    if (std::find(codes.begin(), codes.end(), t.code) != codes.end())
      out.emplace_back(t.code, std::string(t.trimmed()));
  return out;
}

std::vector<std::pair<int, std::string>> pairs(const dxf::Tags& tags) {
  std::vector<std::pair<int, std::string>> out;
  for (const dxf::Tag& t : tags) out.emplace_back(t.code, std::string(t.trimmed()));
  return out;
}

double real(const dxf::Tags& tags, int code) {
  for (const dxf::Tag& t : tags)
    if (t.code == code) return t.toDouble();
  return NAN;
}

class ChangedRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = dxftest::toSandbox(kFixture, "changed_record");
    ASSERT_EQ(dxf::readDrawing(&db_, source_.c_str()).error, L"");
    read_ = recordsOf(dxftest::readBytes(kFixture));
  }

  template <class T = AcDbEntity, class F>
  void change(std::uint64_t handle, F&& f, bool erased = false) {
    AcDbObjectId id;
    ASSERT_EQ(db_.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
    T* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite, erased), Acad::eOk);
    f(obj);
    obj->close();
  }

  // Saves, and checks that the saved drawing reopened and saved again is the same file.
  std::map<std::uint64_t, dxf::Tags> save() {
    const std::wstring saved = dxftest::sandboxPath("saved.dxf", "changed_record");
    EXPECT_EQ(db_.saveAs(saved.c_str()), Acad::eOk);
    const std::string bytes = dxftest::sandboxBytes(saved);
    AcDbDatabase again(false, true);
    EXPECT_EQ(dxf::readDrawing(&again, saved.c_str()).error, L"");
    const std::wstring twice = dxftest::sandboxPath("saved_twice.dxf", "changed_record");
    EXPECT_EQ(again.saveAs(twice.c_str()), Acad::eOk);
    EXPECT_TRUE(dxftest::sandboxBytes(twice) == bytes) << "a second save differs";
    return recordsOf(bytes);
  }

  AcDbDatabase db_{false, true};
  std::wstring source_;
  std::map<std::uint64_t, dxf::Tags> read_;
};

TEST_F(ChangedRecord, ATurnKeepsEveryGroupTheHostDoesNotModelInItsPlace) {
  const AcGeMatrix3d turn =
      AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  for (std::uint64_t h : {0x30, 0x31, 0x32, 0x33, 0x34, 0x35})
    change(h, [&](AcDbEntity* e) { EXPECT_EQ(AcDbEntHost::transformEntity(e, turn), Acad::eOk); });
  change<AcDbCircle>(0x31, [](AcDbCircle* c) { EXPECT_EQ(c->setRadius(4.0), Acad::eOk); });
  auto written = save();

  // Transparency and shadow mode stay; the geometry is the host's.
  EXPECT_EQ(only(written[0x30], {440, 284}), only(read_[0x30], {440, 284}));
  EXPECT_NEAR(real(written[0x30], 10), -1.0, 1e-9);
  EXPECT_EQ(only(written[0x31], {440, 284}), only(read_[0x31], {440, 284}));
  EXPECT_NEAR(real(written[0x31], 40), 4.0, 1e-9);
  // A multiline text keeps its drawing direction, line spacing style and columns.
  EXPECT_EQ(only(before(written[0x32], 101), {72, 73}), only(before(read_[0x32], 101), {72, 73}));
  EXPECT_EQ(pairs(from(written[0x32], 101)), pairs(from(read_[0x32], 101)));
  // A multiline keeps its elements' parameters.
  EXPECT_EQ(only(written[0x33], {73, 74, 75, 41}), only(read_[0x33], {73, 74, 75, 41}));
  EXPECT_NEAR(real(from(written[0x33], 11), 21), 0.0, 1e-9);
  EXPECT_NEAR(real(from(from(written[0x33], 74), 11), 21), 10.0, 1e-9);
  // A table keeps its cells, row heights and column widths.
  EXPECT_EQ(pairs(from(written[0x34], 100, "AcDbTable")),
            pairs(from(read_[0x34], 100, "AcDbTable")));
  EXPECT_EQ(only(written[0x34], {440}), only(read_[0x34], {440}));
  EXPECT_NEAR(real(written[0x34], 50), 90.0, 1e-9);
  // A handle met after the common groups is the record's own, written once.
  EXPECT_EQ(only(written[0x35], {5}).size(), 1u);
}

TEST_F(ChangedRecord, TheDirectionOfAnEmbeddedObjectIsNotTheText) {
  change<AcDbMText>(0x32, [](AcDbMText* t) { EXPECT_NEAR(t->rotation(), 0.0, 1e-12); });
}

TEST_F(ChangedRecord, AnotherApplicationsDictionaryStaysAHardOwnerWhenItGainsARecord) {
  change(0x30, [](AcDbEntity* e) {
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, e->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(dict->setAt(L"MINE", new AcDbXrecord, id), Acad::eOk);
    AcDbObject* xr = nullptr;
    if (acdbOpenObject(xr, id, AcDb::kForWrite) == Acad::eOk) xr->close();
    dict->close();
  });
  auto written = save();
  const auto groups = only(written[0x40], {280, 281, 3, 350, 360});
  ASSERT_GE(groups.size(), 4u);
  EXPECT_EQ(groups[0], std::make_pair(280, std::string("1")));
  EXPECT_EQ(groups[1], std::make_pair(281, std::string("1")));
  EXPECT_EQ(only(written[0x40], {350}).size(), 0u) << "entries stay hard-owned";
  EXPECT_EQ(only(written[0x40], {360}).size(), 2u);
}

TEST_F(ChangedRecord, ErasingTakesTheExtensionDictionaryAlongAndDropsTheLinksToIt) {
  change(0x30, [](AcDbEntity* e) { EXPECT_EQ(e->erase(), Acad::eOk); });
  AcDbObjectId xdict, xrecord;
  ASSERT_EQ(db_.getAcDbObjectId(xdict, false, AcDbHandle(0x40)), Acad::eOk);
  ASSERT_EQ(db_.getAcDbObjectId(xrecord, false, AcDbHandle(0x41)), Acad::eOk);
  EXPECT_TRUE(xdict.isErased());
  EXPECT_TRUE(xrecord.isErased());
  auto written = save();
  EXPECT_EQ(written.count(0x30) + written.count(0x40) + written.count(0x41), 0u)
      << "nothing orphaned";
  EXPECT_EQ(only(written[0x42], {340}), (std::vector<std::pair<int, std::string>>{{340, "31"}}))
      << "the group lists only what is left";

  // Un-erasing brings back what erasing took along.
  change(
      0x30, [](AcDbEntity* e) { EXPECT_EQ(e->erase(false), Acad::eOk); }, true);
  EXPECT_FALSE(xdict.isErased());
  EXPECT_FALSE(xrecord.isErased());
}

TEST_F(ChangedRecord, ACopyOfAnObjectTheHostDoesNotModelCarriesItsData) {
  AcDbObjectId groupId, copyId;
  ASSERT_EQ(db_.getAcDbObjectId(groupId, false, AcDbHandle(0x42)), Acad::eOk);
  AcDbObject* group = nullptr;
  ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
  auto* copy = static_cast<AcDbObject*>(group->clone());
  const AcDbObjectId groups = group->ownerId();
  group->close();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, groups, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(dict->setAt(L"*A2", copy, copyId), Acad::eOk);
  copy->close();
  dict->close();
  auto written = save();
  const dxf::Tags& made = written[copyId.handle().value()];
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made[0].trimmed(), "GROUP");
  EXPECT_EQ(pairs(from(made, 100)), pairs(from(read_[0x42], 100)));
}

}  // namespace
