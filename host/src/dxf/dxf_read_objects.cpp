// The OBJECTS section: dictionaries and the objects they hold, found by handle through an
// index of the file's objects, then the objects no dictionary holds.
#include <algorithm>

#include "dbblockrecord.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dblayout.h"
#include "dbmleaderstyle.h"
#include "dbmlinestyle.h"
#include "dbsortents.h"
#include "dbxrecord.h"
#include "dxf_fields.h"
#include "dxf_memory.h"
#include "dxf_read_context.h"
#include "dxf_text.h"
#include "dxf_unknown.h"

namespace dxf {

using dbaccess::WriteScope;

void ObjectReader::read() {
  indexObjects();
  readRootDictionary();
  for (;;) {
    readPendingXdicts();
    if (!readUnlistedObjects() && c_.pendingXdicts().empty()) break;
  }
}

void ObjectReader::indexObjects() {
  // Sorted by handle, then by place: a handle given twice names its first object.
  reserveInLargePages(objectIndex_, c_.file.objects.size());
  for (size_t i = 0; i < c_.file.objects.size(); ++i)
    if (const std::uint64_t h = parseHandle(handleOf(c_.file.objects[i])))
      objectIndex_.emplace_back(h, static_cast<std::uint32_t>(i));
  if (!std::is_sorted(objectIndex_.begin(), objectIndex_.end()))  // as most writers give them
    std::sort(objectIndex_.begin(), objectIndex_.end());
  // Writers give handles one after another: then a table over their span finds each
  // object in one step (four bytes a handle), and the sorted list goes.
  if (!objectIndex_.empty()) {
    const std::uint64_t low = objectIndex_.front().first, gap = objectIndex_.back().first - low;
    if (gap / 4 < objectIndex_.size()) {
      lowestHandle_ = low;
      reserveInLargePages(denseIndex_, static_cast<size_t>(gap) + 1);
      denseIndex_.assign(static_cast<size_t>(gap) + 1, kNoObject);
      for (auto it = objectIndex_.rbegin(); it != objectIndex_.rend(); ++it) denseIndex_[it->first - low] = it->second;
      freeAll(objectIndex_);
    }
  }
  bound_.assign(c_.file.objects.size(), false);
}

// The first dictionary is the root: the named-objects dictionary.
void ObjectReader::readRootDictionary() {
  for (size_t i = 0; i < c_.file.objects.size(); ++i) {
    if (c_.file.objects[i].type() != "DICTIONARY") continue;
    bound_[i] = true;
    const size_t from = c_.recordsBound();
    c_.file.objects[i].load();
    c_.bind(c_.db->namedObjectsDictionaryId(), c_.file.objects[i], "DICTIONARY");
    readEntries(c_.file.objects[i], c_.db->namedObjectsDictionaryId());
    c_.keepRecords(from);
    break;
  }
}

// Objects no dictionary holds (owned by entities or other objects); false when there were none.
bool ObjectReader::readUnlistedObjects() {
  bool any = false;
  for (size_t i = 0; i < c_.file.objects.size(); ++i) {
    if (bound_[i]) continue;
    bound_[i] = any = true;
    Record& r = c_.file.objects[i];
    r.load();
    AcDbObject* obj = newObject(r, {});
    AcDbObjectId id;
    if (dbaccess::addObject(c_.db, obj, c_.idOfHandle(r.value(330)), id) != Acad::eOk) {
      c_.discard(obj);
      r.unload();
      continue;
    }
    obj->close();
    const size_t from = c_.recordsBound();
    c_.bind(id, r, std::string(r.type()));
    readXrecordDataOf(id, r);
    if (r.type() == "DICTIONARY") readEntries(r, id);
    c_.keepRecords(from);
  }
  return any;
}

void ObjectReader::readPendingXdicts() {
  while (!c_.pendingXdicts().empty()) {
    const auto [ownerId, handle] = c_.pendingXdicts().front();
    c_.pendingXdicts().pop_front();
    const size_t at = objectAt(handle);
    if (at == kNone || bound_[at]) continue;
    AcDbObject* owner = dbaccess::object(ownerId);
    if (!owner) continue;
    {
      WriteScope scope(owner);
      owner->createExtensionDictionary();
    }
    const AcDbObjectId xdict = owner->extensionDictionary();
    if (xdict.isNull()) continue;
    bound_[at] = true;
    const size_t from = c_.recordsBound();
    c_.file.objects[at].load();
    c_.bind(xdict, c_.file.objects[at], "DICTIONARY");
    readEntries(c_.file.objects[at], xdict);
    c_.keepRecords(from);
  }
}

AcDbObject* ObjectReader::newObject(Record& r, const std::wstring& key) {
  const std::string type(r.type());
  AcRxClass* cls = hostClassOf(type, r);
  AcDbObject* obj = cls ? AcDbObject::cast(cls->create()) : nullptr;
  if (!obj || AcDbEntity::cast(obj)) {
    c_.discard(obj);
    auto* unknown = new DxfUnknownObject;
    unknown->setDxfType(type);
    return unknown;
  }
  readObjectFields(obj, r, key);
  return obj;
}

void ObjectReader::readObjectFields(AcDbObject* obj, Record& r, const std::wstring& key) {
  if (auto* layout = AcDbLayout::cast(obj)) {
    const Record own = fields::section(r, "AcDbLayout");
    layout->setLayoutName(fields::name(own, 1).c_str());
    layout->setTabOrder(static_cast<int>(fields::integer(own, 71, 0)));
    const std::string block(trimBlanks(own.value(330)));
    c_.later(layout, [&c = c_, layout, block] {
      const AcDbObjectId id = c.idOfHandle(block);
      if (id.isNull()) return;
      WriteScope scope(layout);
      layout->setBlockTableRecordId(id);
    });
  } else if (auto* ml = AcDbMlineStyle::cast(obj)) {
    ml->setName(fields::name(r, 2).c_str());
    ml->setDescription(fields::name(r, 3).c_str());
  } else if (auto* mls = AcDbMLeaderStyle::cast(obj)) {
    mls->setName(key.c_str());
  } else if (auto* sortents = AcDbSortentsTable::cast(obj)) {
    readDrawOrder(sortents, fields::section(r, "AcDbSortentsTable"));
  }
  // An XRecord's data is read once all objects exist: its handles may name objects read
  // later (readXrecordData).
}

// The data of an XRecord just bound, from its record (loaded): read now when it names no
// object, else once all objects exist (readXrecordData).
void ObjectReader::readXrecordDataOf(AcDbObjectId id, const Record& r) {
  auto* xr = AcDbXrecord::cast(dbaccess::object(id));
  if (!xr) return;
  const resbuf* chain = xrecordChains_.build(r, c_);
  if (xrecordChains_.namedObjects()) {
    laterXrecords_.push_back(id);
    return;
  }
  setXrecordData(xr, chain);
}

void ObjectReader::setXrecordData(AcDbXrecord* xr, const resbuf* chain) {
  if (!chain) return;
  WriteScope scope(xr);
  xr->setFromRbChain(*chain);
}

void ObjectReader::readXrecordData() {
  // In reading order, from their kept records.
  for (const AcDbObjectId id : laterXrecords_) {
    auto* xr = AcDbXrecord::cast(dbaccess::object(id));
    const ObjectRecord* kept = c_.store->objects.find(id);
    if (!xr || !kept) continue;
    Record r = kept->record();
    r.load();
    setXrecordData(xr, xrecordChains_.build(r, c_));
  }
  freeAll(laterXrecords_);
}

// Adds the object of a dictionary entry the host's dictionary cannot hold beside
// another, owned by the dictionary.
bool ObjectReader::addCaseTwin(Record& r, const std::wstring& key, AcDbObjectId dictId, AcDbObjectId& id) {
  AcDbObject* obj = newObject(r, key);
  if (dbaccess::addObject(c_.db, obj, dictId, id) != Acad::eOk) {
    c_.warn(r.line(), "dictionary entry '" + toUtf8(key) + "' refused by the host");
    c_.discard(obj);
    return false;
  }
  obj->close();
  return true;
}

// The block, then (entity, sort handle) pairs: entities are drawn in sort-handle order.
void ObjectReader::readDrawOrder(AcDbSortentsTable* table, const Record& own) {
  std::string block;
  std::vector<std::pair<std::uint64_t, std::string>> entries;
  for (size_t i = 0; i < own.tags.size(); ++i) {
    const Tag& t = own.tags[i];
    if (t.code == 330 && block.empty()) {
      block = std::string(t.trimmed());
    } else if ((t.code == 331 || t.code == 330) && i + 1 < own.tags.size() && own.tags[i + 1].code == 5) {
      entries.emplace_back(parseHandle(own.tags[i + 1].value), std::string(t.trimmed()));
      ++i;
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  c_.later(table, [&c = c_, table, block, entries] {
    WriteScope scope(table);
    table->setBlockId(c.idOfHandle(block));
    AcDbObjectIdArray ids;
    for (const auto& e : entries) {
      const AcDbObjectId id = c.idOfHandle(e.second);
      if (!id.isNull()) ids.append(id);
    }
    if (!ids.isEmpty() && table->setRelativeDrawOrder(ids) != Acad::eOk)
      c.warn(0, "draw order of block " + block + " names entities of another block; ignored");
  });
}

// Fills a dictionary and, below it, every dictionary it holds (a work list, not recursion:
// a file may nest dictionaries deeply).
// Each record is let go once its entries are read.
void ObjectReader::readEntries(Record& dictRecord, AcDbObjectId dictId) {
  std::vector<std::pair<Record*, AcDbObjectId>> work{{&dictRecord, dictId}};
  while (!work.empty()) {
    const auto [record, id] = work.back();
    work.pop_back();
    record->load();
    readEntriesOf(*record, id, work);
    record->unload();
  }
}

// A dictionary whose entries are its own (280, the record's only group of that code): an
// extension dictionary, mostly.
void ObjectReader::readHardOwnership(const Record& dictRecord, AcDbDictionary* dict) {
  if (fields::integer(dictRecord, 280, 0) == 0) return;
  WriteScope scope(dict);
  dict->setTreatElementsAsHard(true);
}

void ObjectReader::readEntriesOf(const Record& dictRecord, AcDbObjectId dictId,
                                 std::vector<std::pair<Record*, AcDbObjectId>>& work) {
  auto* dict = dbaccess::objectAs<AcDbDictionary>(dictId);
  if (!dict) return;
  const Tags& tags = dictRecord.tags;
  readHardOwnership(dictRecord, dict);
  for (size_t i = 0; i + 1 < tags.size(); ++i) {
    if (tags[i].code != 3 || (tags[i + 1].code != 350 && tags[i + 1].code != 360)) continue;
    const std::wstring key = fromUtf8(tags[i].value);
    const size_t at = objectAt(parseHandle(tags[i + 1].value));
    if (at == kNone) {
      c_.warn(tags[i].line, "dictionary entry '" + tags[i].value + "' names a missing object");
      continue;
    }
    if (bound_[at]) continue;
    bound_[at] = true;
    Record& r = c_.file.objects[at];
    r.load();
    AcDbObjectId id;
    AcDbObjectId existing;
    AcRxClass* cls = hostClassOf(r.type(), r);
    const bool taken = dict->getAt(key.c_str(), existing) == Acad::eOk;
    if (taken && c_.store->objects.contains(existing)) {
      // A key differing from one read before only in letter case (files of other
      // programs): the object stays in the drawing, listed by the dictionary as read.
      if (!addCaseTwin(r, key, dictId, id)) continue;
    } else if (taken && cls && dbaccess::object(existing) && dbaccess::object(existing)->isA() == cls) {
      // The default content of the database: keep the object, take the file's fields.
      id = existing;
      AcDbObject* obj = dbaccess::object(id);
      WriteScope scope(obj);
      readObjectFields(obj, r, key);
    } else {
      AcDbObject* obj = newObject(r, key);
      WriteScope scope(dict);
      if (dict->setAt(key.c_str(), obj, id) != Acad::eOk) {
        c_.warn(r.line(), "dictionary entry '" + tags[i].value + "' refused by the host");
        c_.discard(obj);
        continue;
      }
      obj->close();
    }
    c_.bind(id, r, std::string(r.type()));
    readXrecordDataOf(id, r);
    if (r.type() == "DICTIONARY")
      work.emplace_back(&r, id);
    else
      r.unload();
  }
}

void ObjectReader::releaseIndex() {
  freeAll(objectIndex_);
  freeAll(denseIndex_);
  freeAll(bound_);
}

size_t ObjectReader::objectAt(std::uint64_t handle) const {
  if (!denseIndex_.empty()) {
    if (handle < lowestHandle_ || handle - lowestHandle_ >= denseIndex_.size()) return kNone;
    const std::uint32_t at = denseIndex_[handle - lowestHandle_];
    return at == kNoObject ? kNone : at;
  }
  auto it = std::lower_bound(objectIndex_.begin(), objectIndex_.end(), std::make_pair(handle, std::uint32_t{0}));
  return it != objectIndex_.end() && it->first == handle ? it->second : kNone;
}

namespace {

AcDbObjectId ensureEntry(ReadContext& c, AcDbObjectId dictId, const wchar_t* key, AcDbObject* obj) {
  auto* dict = dbaccess::objectAs<AcDbDictionary>(dictId);
  AcDbObjectId id;
  if (!dict || dict->getAt(key, id) == Acad::eOk) {
    c.discard(obj);
    return id;
  }
  WriteScope scope(dict);
  if (dict->setAt(key, obj, id) != Acad::eOk) {
    c.discard(obj);
    return AcDbObjectId::kNull;
  }
  obj->close();
  return id;
}

}  // namespace

void ensureStandardObjects(ReadContext& c) {
  const AcDbObjectId named = c.db->namedObjectsDictionaryId();
  ensureEntry(c, named, L"ACAD_GROUP", new AcDbDictionary);
  const AcDbObjectId layouts = ensureEntry(c, named, L"ACAD_LAYOUT", new AcDbDictionary);
  auto* mlStyle = new AcDbMlineStyle;
  mlStyle->setName(L"Standard");
  ensureEntry(c, ensureEntry(c, named, L"ACAD_MLINESTYLE", new AcDbDictionary), L"Standard", mlStyle);
  auto* mlStyleLeader = new AcDbMLeaderStyle;
  mlStyleLeader->setName(L"Standard");
  ensureEntry(c, ensureEntry(c, named, L"ACAD_MLEADERSTYLE", new AcDbDictionary), L"Standard", mlStyleLeader);
  ensureEntry(c, named, L"ACAD_PLOTSETTINGS", new AcDbDictionary);
  auto* dict = dbaccess::objectAs<AcDbDictionary>(layouts);
  if (!dict || dict->numEntries() > 0) return;
  // A drawing without layouts gets the model layout and one paper layout.
  const std::pair<const wchar_t*, AcDbObjectId> tabs[] = {{L"Model", c.db->modelSpaceId()},
                                                          {L"Layout1", c.db->paperSpaceId()}};
  int order = 0;
  for (const auto& [name, blockId] : tabs) {
    auto* layout = new AcDbLayout;
    layout->setLayoutName(name);
    layout->setTabOrder(order++);
    layout->setBlockTableRecordId(blockId);
    const AcDbObjectId layoutId = ensureEntry(c, layouts, name, layout);
    if (auto* block = dbaccess::objectAs<AcDbBlockTableRecord>(blockId)) {
      WriteScope scope(block);
      block->setLayoutId(layoutId);
    }
  }
}

}  // namespace dxf
