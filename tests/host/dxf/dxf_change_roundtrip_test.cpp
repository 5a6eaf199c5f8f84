// What a change made through the host's API is what a save keeps: every real drawing is
// read, one entity of each class is changed (records attached or replaced, reactors,
// common properties, geometry, erased, moved to the other space), the drawing is saved and
// read again, and the host reports the same of every object as before the save; entities
// that were not changed keep every group as read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_io.h"
#include "dxf_structure.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "dxf_text.h"
#include "gemat3d.h"
#include "hostpath.h"

namespace {

using Change = std::function<void(AcDbEntity*)>;

void addRecord(AcDbEntity* ent) {
  ASSERT_EQ(ent->createExtensionDictionary(), Acad::eOk);
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, ent->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
  auto* xr = new AcDbXrecord;
  resbuf* data = acutBuildList(1, L"pole 7", 40, 2.5, 70, 3, 0);
  xr->setFromRbChain(*data);
  acutRelRb(data);
  AcDbObjectId id;
  EXPECT_EQ(dict->setAt(L"VTX_ROUNDTRIP", xr, id), Acad::eOk);
  xr->close();
  dict->close();
}

// Erases every record of the entity's extension dictionary, then the dictionary.
void dropRecords(AcDbEntity* ent) {
  if (ent->extensionDictionary().isNull()) return;
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, ent->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
  std::vector<AcDbObjectId> entries;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; !it->done(); it->next()) entries.push_back(it->objectId());
  for (const AcDbObjectId& id : entries) {
    dict->remove(id);
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
      obj->erase();
      obj->close();
    }
  }
  dict->close();
  EXPECT_EQ(ent->releaseExtensionDictionary(), Acad::eOk);
}

// Moves the entity to the other space: a copy is appended there and the entity erased.
void moveToOtherSpace(AcDbEntity* ent) {
  AcDbDatabase* db = ent->database();
  const AcDbObjectId target =
      ent->ownerId() == db->modelSpaceId() ? db->paperSpaceId() : db->modelSpaceId();
  auto* copy = AcDbEntity::cast(ent->clone());
  ASSERT_NE(copy, nullptr);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, target, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  if (space->appendAcDbEntity(id, copy) == Acad::eOk)
    copy->close();
  else
    delete copy;
  space->close();
  ent->erase();
}

const std::map<std::string, Change>& changes() {
  static const std::map<std::string, Change> all = {
      {"RecordsAdded", addRecord},
      {"RecordsReplaced",
       [](AcDbEntity* ent) {
         dropRecords(ent);
         addRecord(ent);
       }},
      {"DictionaryErased", dropRecords},
      {"Reactors",
       [](AcDbEntity* ent) {
         const AcDbObjectIdArray before = ent->persistentReactorIds();
         for (const AcDbObjectId& id : before) ent->removePersistentReactor(id);
         ent->addPersistentReactor(ent->database()->namedObjectsDictionaryId());
       }},
      {"CommonProperties",
       [](AcDbEntity* ent) {
         ent->setLayer(L"0");
         ent->setColorIndex(3);
         ent->setLinetype(L"ByLayer");
         ent->setLineWeight(AcDb::kLnWt050);
       }},
      {"Geometry",
       [](AcDbEntity* ent) {
         const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 5, 0));
         const AcGeMatrix3d turn =
             AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(1, 2, 0));
         AcDbEntHost::transformEntity(ent, turn * move);
       }},
      {"Erased", [](AcDbEntity* ent) { ent->erase(); }},
      {"OtherSpace", moveToOtherSpace},
  };
  return all;
}

// The first entity of each class in model space and in paper space (not in a block's
// definition, which changes every reference to it).
std::vector<AcDbObjectId> oneOfEachClass(AcDbDatabase* db) {
  std::vector<AcDbObjectId> chosen;
  for (const AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, space, AcDb::kForRead) != Acad::eOk) continue;
    AcDbBlockTableRecordIterator* made = nullptr;
    block->newIterator(made);
    block->close();
    std::unique_ptr<AcDbBlockTableRecordIterator> it(made);
    std::set<std::wstring> seen;
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      if (seen.insert(ent->isA()->name()).second) chosen.push_back(id);
      ent->close();
    }
  }
  return chosen;
}

// The records of the file's entities by handle (blocks and entities sections).
std::map<std::uint64_t, dxf::Tags> entityRecords(const std::string& bytes) {
  std::map<std::uint64_t, dxf::Tags> out;
  dxf::DxfFile file = dxf::readDxf(bytes, "x.dxf");
  auto add = [&](std::vector<dxf::Record>& list) {
    for (dxf::Record& r : list) {
      const dxf::Tags& tags = r.load();
      if (const dxf::Tag* h = r.find(5)) out[dxftest::handleValue(h->trimmed())] = tags;
    }
  };
  add(file.entities);
  for (dxf::Block& b : file.blocks) add(b.entities);
  return out;
}

bool isHandleCode(int code) {
  return code == 5 || code == 105 || (code >= 320 && code <= 369) || code == 1005;
}

bool hasSubclassMarkers(const dxf::Tags& tags) {
  for (const dxf::Tag& t : tags)
    if (t.code == 100) return true;
  return false;
}

// Whether the record links to a changed entity or to an object the change erased.
bool linksToChanged(const dxf::Tags& tags, const std::set<std::uint64_t>& changed,
                    AcDbDatabase* db) {
  for (const dxf::Tag& t : tags) {
    if (t.code != 330 && t.code != 340 && t.code != 350 && t.code != 360) continue;
    const std::uint64_t h = dxftest::handleValue(t.trimmed());
    AcDbObjectId id;
    if (changed.count(h) ||
        (db->getAcDbObjectId(id, false, AcDbHandle(h)) == Acad::eOk && id.isErased()))
      return true;
  }
  return false;
}

// The first lines in which two summaries differ (a whole summary is too long to read).
void expectSameLines(const std::string& now, const std::string& then) {
  std::istringstream a(now), b(then);
  std::string x, y;
  int shown = 0;
  for (int line = 1; shown < 5 && (std::getline(a, x) ? 1 : 0) + (std::getline(b, y) ? 1 : 0) > 0;
       ++line) {
    if (x == y) continue;
    ADD_FAILURE() << "line " << line << " after reading again:\n  " << x << "\nbefore saving:\n  "
                  << y;
    ++shown;
    x.clear();
    y.clear();
  }
}

class DxfChangeRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(DxfChangeRoundTrip, SaveKeepsWhatTheChangeMade) {
  std::vector<std::string> files = dxftest::testFiles("ascii-");
  for (const std::string& f : dxftest::testFiles("binary-")) files.push_back(f);
  if (files.empty()) GTEST_SKIP() << "the shared DXF drawings are not there";
  const Change& change = changes().at(GetParam());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::wstring source = dxftest::toSandbox(file, "roundtrip");
    AcDbDatabase db(false, true);
    ASSERT_EQ(dxf::readDrawing(&db, source.c_str()).error, L"");
    std::set<std::uint64_t> changed;
    for (const AcDbObjectId& id : oneOfEachClass(&db)) {
      AcDbEntity* ent = nullptr;
      ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
      changed.insert(id.handle().value());
      change(ent);
      ent->close();
    }
    const std::string before = dxftest::summarize(&db);
    const std::wstring saved = dxftest::sandboxPath("roundtrip_saved.dxf", "roundtrip");
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(saved.c_str()), Acad::eOk);
    expectSameLines(dxftest::summarize(&again), before);

    // Entities not changed (nor naming one that was) keep every group as read.
    const auto read = entityRecords(dxftest::readBytes(file));
    const auto written = entityRecords(dxftest::sandboxBytes(saved));
    int compared = 0, eligible = 0;
    for (const auto& [handle, tags] : read) {
      if (!hasSubclassMarkers(tags)) continue;
      ++eligible;
      if (changed.count(handle) || linksToChanged(tags, changed, &db)) continue;
      const auto it = written.find(handle);
      ASSERT_NE(it, written.end()) << "entity " << handle << " lost";
      ASSERT_EQ(it->second.size(), tags.size()) << "entity " << handle;
      for (size_t i = 0; i < tags.size(); ++i) {
        const dxf::Tag &now = it->second[i], &then = tags[i];
        EXPECT_EQ(now.code, then.code) << "entity " << handle << " group " << i;
        // Handles are the same numbers, whatever the letter case they were written in.
        if (isHandleCode(then.code))
          EXPECT_EQ(dxftest::handleValue(now.trimmed()), dxftest::handleValue(then.trimmed()));
        else
          EXPECT_EQ(now.trimmed(), then.trimmed()) << "entity " << handle << " group " << i;
      }
      ++compared;
    }
    if (eligible > static_cast<int>(changed.size()) * 2) {
      EXPECT_GT(compared, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChange, DxfChangeRoundTrip,
                         ::testing::Values("RecordsAdded", "RecordsReplaced", "DictionaryErased",
                                           "Reactors", "CommonProperties", "Geometry", "Erased",
                                           "OtherSpace"),
                         [](const auto& info) { return info.param; });

}  // namespace
