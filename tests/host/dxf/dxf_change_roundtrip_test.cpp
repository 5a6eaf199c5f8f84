// What a change made through the host's API is what a save keeps: every real drawing is
// read, one entity of each class is changed (records attached or replaced, reactors,
// common properties, geometry moved, turned or scaled, a radius, a text height, a block
// reference made anew, erased, moved to the other space), the drawing is saved and read
// again, and the host reports the same of every object as before the save; entities that
// were not changed keep every group as read, changed ones every group the host does not
// model; no link names a missing object, and a second save gives the same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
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
#include "dxf_modelled.h"
#include "dxf_structure.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "dxf_text.h"
#include "ent_transform.h"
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

void transform(AcDbEntity* ent, const AcGeMatrix3d& m) { AcDbEntHost::transformEntity(ent, m); }

// A block reference made anew in the old one's place, as a command re-creates one: its
// placement, graphic state and extension entries go to the new one, and the old is erased.
void recreate(AcDbEntity* ent) {
  auto* old = AcDbBlockReference::cast(ent);
  if (!old || AcDbMInsertBlock::cast(ent) || AcDbTable::cast(ent)) return;
  auto* fresh = new AcDbBlockReference(old->position(), old->blockTableRecord());
  fresh->setRotation(old->rotation());
  fresh->setScaleFactors(old->scaleFactors());
  fresh->setLayer(old->layerId());
  fresh->setColor(old->color());
  AcDbBlockTableRecord* owner = nullptr;
  ASSERT_EQ(acdbOpenObject(owner, old->ownerId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId freshId;
  ASSERT_EQ(owner->appendAcDbEntity(freshId, fresh), Acad::eOk);
  owner->close();
  if (!old->extensionDictionary().isNull()) {
    ASSERT_EQ(fresh->createExtensionDictionary(), Acad::eOk);
    AcDbDictionary *from = nullptr, *to = nullptr;
    ASSERT_EQ(acdbOpenObject(from, old->extensionDictionary(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(to, fresh->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
    std::unique_ptr<AcDbDictionaryIterator> it(from->newIterator());
    for (; !it->done(); it->next()) {
      AcDbObject* entry = nullptr;
      if (acdbOpenObject(entry, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
      auto* copy = static_cast<AcDbObject*>(entry->clone());
      entry->close();
      AcDbObjectId id;
      if (AcDbDictionary::cast(copy) || to->setAt(it->name(), copy, id) != Acad::eOk)
        delete copy;  // nested dictionaries are not carried here
      else
        copy->close();
    }
    to->close();
    from->close();
  }
  fresh->close();
  old->erase();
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
      {"Move",
       [](AcDbEntity* ent) { transform(ent, AcGeMatrix3d::translation(AcGeVector3d(3, -4, 0))); }},
      {"Rotate",
       [](AcDbEntity* ent) {
         transform(ent, AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis,
                                               AcGePoint3d::kOrigin));
       }},
      {"Scale",
       [](AcDbEntity* ent) { transform(ent, AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, 2, 0))); }},
      {"Radius",
       [](AcDbEntity* ent) {
         if (auto* c = AcDbCircle::cast(ent)) c->setRadius(c->radius() * 1.5);
         if (auto* a = AcDbArc::cast(ent)) a->setRadius(a->radius() * 1.5);
       }},
      {"TextHeight",
       [](AcDbEntity* ent) {
         if (auto* t = AcDbText::cast(ent)) t->setHeight(t->height() * 2);
         if (auto* t = AcDbMText::cast(ent)) t->setTextHeight(t->textHeight() * 2);
       }},
      {"Recreated", recreate},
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

// The groups of a record the host does not model: those of its subclasses less the ones
// the host models under their markers, then its extended data (its head, the host's, is
// left out). Links are compared by the number they name.
std::vector<std::pair<int, std::string>> unmodelledGroups(const dxf::Tags& tags) {
  std::vector<std::pair<int, std::string>> out;
  const dxf::ModelledGroups* modelled = nullptr;
  bool started = false, embedded = false;
  for (size_t i = 1; i < tags.size() && tags[i].code != 0; ++i) {
    const dxf::Tag& t = tags[i];
    if (t.code == 100) {
      started = true;
      embedded = false;
      modelled = dxf::modelledGroups(t.trimmed());
    } else if (t.code == 101 || t.code == 1001) {
      embedded = true;
    } else if (!started || (!embedded && modelled && modelled->has(t.code))) {
      continue;
    }
    out.emplace_back(t.code, isHandleCode(t.code)
                                 ? std::to_string(dxftest::handleValue(t.trimmed()))
                                 : std::string(t.trimmed()));
  }
  return out;
}

// The handles a file's links name that none of its records has.
std::set<std::uint64_t> danglingLinks(const std::string& bytes) {
  dxf::DxfFile file = dxf::readDxf(bytes, "x.dxf");
  std::set<std::uint64_t> handles, links;
  auto scan = [&](const dxf::Tags& tags) {
    bool own = false;
    for (const dxf::Tag& t : tags) {
      if (t.code == 0) own = false;
      const bool link =
          (t.code >= 320 && t.code <= 369) || (t.code >= 390 && t.code <= 399) || t.code == 1005;
      if ((t.code == 5 || t.code == 105) && !own) {
        own = true;
        handles.insert(dxftest::handleValue(t.trimmed()));
      } else if (link && dxftest::handleValue(t.trimmed()) != 0) {
        links.insert(dxftest::handleValue(t.trimmed()));
      }
    }
  };
  auto scanAll = [&](std::vector<dxf::Record>& records) {
    for (dxf::Record& r : records) scan(r.load());
  };
  for (dxf::Table& t : file.tables) {
    scan(t.head.load());
    scanAll(t.entries);
  }
  for (dxf::Block& b : file.blocks) {
    scan(b.begin.load());
    scanAll(b.entities);
    scan(b.end.load());
  }
  scanAll(file.entities);
  scanAll(file.objects);
  std::set<std::uint64_t> dangling;
  std::set_difference(links.begin(), links.end(), handles.begin(), handles.end(),
                      std::inserter(dangling, dangling.end()));
  return dangling;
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

// A changed entity keeps every group the host does not model, in its place; nothing
// written names what is not there (unless the drawing read did); saved again, the drawing
// is the same file.
void expectChangedKeepTheirOwnAndNothingDangles(const std::string& file, const std::wstring& saved,
                                                const std::set<std::uint64_t>& changed,
                                                const std::map<std::uint64_t, dxf::Tags>& read,
                                                const std::map<std::uint64_t, dxf::Tags>& written,
                                                AcDbDatabase& again) {
  for (std::uint64_t handle : changed) {
    const auto then = read.find(handle), now = written.find(handle);
    if (then == read.end() || now == written.end() || !hasSubclassMarkers(then->second)) continue;
    EXPECT_EQ(unmodelledGroups(now->second), unmodelledGroups(then->second)) << "entity " << handle;
  }
  const std::string savedBytes = dxftest::sandboxBytes(saved);
  const std::set<std::uint64_t> danglingBefore = danglingLinks(dxftest::readBytes(file));
  for (std::uint64_t h : danglingLinks(savedBytes))
    EXPECT_TRUE(danglingBefore.count(h))
        << "a link names " << std::hex << h << ", which is not in the file";
  const std::wstring twice = dxftest::sandboxPath("roundtrip_twice.dxf", "roundtrip");
  ASSERT_EQ(again.saveAs(twice.c_str()), Acad::eOk);
  EXPECT_TRUE(dxftest::sandboxBytes(twice) == savedBytes) << "a second save differs";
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

    expectChangedKeepTheirOwnAndNothingDangles(file, saved, changed, read, written, again);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChange, DxfChangeRoundTrip,
                         ::testing::Values("RecordsAdded", "RecordsReplaced", "DictionaryErased",
                                           "Reactors", "CommonProperties", "Geometry", "Move",
                                           "Rotate", "Scale", "Radius", "TextHeight", "Recreated",
                                           "Erased", "OtherSpace"),
                         [](const auto& info) { return info.param; });

}  // namespace
