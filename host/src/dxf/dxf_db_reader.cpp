// The third and fourth layers of reading: the sections' readers share one context, which
// binds what they read to the file's handles and keeps their records in the drawing's store.
#include "dxf_db_reader.h"

#include <algorithm>

#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbtextstyletable.h"
#include "dxf_db_writer.h"
#include "dxf_read_context.h"
#include "dxf_text.h"
#include "wcrt.h"

namespace dxf {

// A dimension style's own handle is its group 105, every other record's its group 5; the text is
// trimmed of blanks before use.
std::string_view handleOf(const Record& r) { return trimBlanks(r.value(r.type() == "DIMSTYLE" ? 105 : 5)); }

namespace {

// The links of a record's head: its extension dictionary and its persistent reactors.
struct HeadLinks {
  std::uint64_t xdict = 0;
  std::vector<std::uint64_t> reactors;
};

HeadLinks headLinksOf(const Record& r) {
  HeadLinks links;
  enum { kNone, kXdict, kReactors } in = kNone;
  for (size_t i = 1; i < r.tags.size() && r.tags[i].code != 100 && r.tags[i].code != 0; ++i) {
    const Tag& t = r.tags[i];
    // A 102 group opens or closes a brace group, and any value other than the two named ones ends
    // the matching, so an owner 330 after "102 }" is never taken as a reactor.
    if (t.code == 102) {
      const std::string_view v = t.trimmed();
      in = v == "{ACAD_XDICTIONARY" ? kXdict : v == "{ACAD_REACTORS" ? kReactors : kNone;
    } else if (in == kXdict && t.code == 360 && !links.xdict) {
      // Only the first 360 inside the extension-dictionary braces is kept; reactor handles that
      // parse to 0 are dropped.
      links.xdict = parseHandle(t.value);
    } else if (in == kReactors && t.code == 330) {
      if (const std::uint64_t h = parseHandle(t.value)) links.reactors.push_back(h);
    }
  }
  return links;
}

DrawingStore* preparedStore(AcDbDatabase* db) {
  dbaccess::ensureRoots(db);
  return &storeOf(db);
}

}  // namespace

ReadContext::ReadContext(DxfFile& file, AcDbDatabase* db, std::vector<std::string>& warnings)
    : file(file), db(db), store(preparedStore(db)), warnings_(warnings) {}

// Cached under the name as written, untrimmed; a blank name means layer "0". A layer that cannot
// be made is not cached, so each later entity naming it retries and warns again.
AcDbObjectId ReadContext::layerNamed(std::string_view name) {
  // Most entities name one of a few layers: each name is looked up in the table once.
  auto known = layers_.find(name);
  if (known != layers_.end()) return known->second;
  const std::wstring w = fromUtf8(trimBlanks(name).empty() ? "0" : trimBlanks(name));
  AcDbObjectId id = findRecord<AcDbLayerTable>(db->layerTableId(), w);
  if (id.isNull()) {
    // Entities may name layers the table lacks (the format allows it): make them.
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(w.c_str());
    if (!addRecord<AcDbLayerTable>(db->layerTableId(), rec, id)) {
      warn(0, "layer '" + std::string(name) + "' cannot be made; entity put on layer 0");
      return findRecord<AcDbLayerTable>(db->layerTableId(), L"0");
    }
  }
  layers_.emplace(std::string(name), id);
  return id;
}

AcDbObjectId ReadContext::linetypeNamed(std::string_view name) {
  // Only found records are remembered: the standard ones are made after the tables are read.
  auto known = linetypes_.find(name);
  if (known != linetypes_.end()) return known->second;
  // A name not found gives a null id and is looked up again the next time it is asked for.
  const AcDbObjectId id = findRecord<AcDbLinetypeTable>(db->linetypeTableId(), fromUtf8(trimBlanks(name)));
  if (!id.isNull()) linetypes_.emplace(std::string(name), id);
  return id;
}

AcDbObjectId ReadContext::textStyleNamed(std::string_view name) {
  return findRecord<AcDbTextStyleTable>(db->textStyleTableId(), fromUtf8(trimBlanks(name)));
}

AcDbObjectId ReadContext::dimStyleNamed(std::string_view name) {
  return findRecord<AcDbDimStyleTable>(db->dimStyleTableId(), fromUtf8(trimBlanks(name)));
}

AcDbObjectId ReadContext::blockNamed(std::string_view name) {
  return findRecord<AcDbBlockTable>(db->blockTableId(), layoutBlockName(fromUtf8(trimBlanks(name))));
}

AcDbObjectId ReadContext::mlineStyleNamed(std::string_view name) {
  auto* dict = dbaccess::objectAs<AcDbDictionary>(db->mLStyleDictionaryId());
  AcDbObjectId id;
  const std::wstring key = fromUtf8(trimBlanks(name));
  // Null when the dictionary cannot be opened, the name is blank, or the dictionary has no entry
  // of that key.
  return dict && !key.empty() && dict->getAt(key.c_str(), id) == Acad::eOk ? id : AcDbObjectId::kNull;
}

void ReadContext::runLaterSteps() {
  for (auto& fix : fixups_)
    if (fix.second) fix.second();
}

void ReadContext::discard(AcDbObject* obj) {
  if (!obj) return;
  // The object's later steps are cleared before it is deleted, so runLaterSteps skips them instead
  // of running them for a deleted object.
  for (auto& fix : fixups_)
    if (fix.first == obj) fix.second = nullptr;
  delete obj;
}

// Matched without letter case: "$model_space" and "*MODEL_SPACE" both give "*Model_Space"; any
// other name comes back unchanged, case included.
std::wstring ReadContext::layoutBlockName(const std::wstring& name) {
  std::wstring up;
  for (wchar_t c : name) up += static_cast<wchar_t>(hostTowupper(c));
  if (up == L"$MODEL_SPACE" || up == L"*MODEL_SPACE") return L"*Model_Space";
  if (up == L"$PAPER_SPACE" || up == L"*PAPER_SPACE") return L"*Paper_Space";
  return name;
}

void ReadContext::readHeadLinks(AcDbObjectId id, const Record& r) {
  HeadLinks links = headLinksOf(r);
  if (links.xdict) pendingXdicts_.push_back({id, links.xdict});
  if (!links.reactors.empty()) pendingReactors_.emplace_back(id, std::move(links.reactors));
}

// Runs once every record is bound, so a reactor whose record comes after the object it is listed
// on is still found; handles bound to nothing or to a null id are skipped.
void ReadContext::linkReactors() {
  for (const auto& [id, handles] : pendingReactors_) {
    AcDbObject* obj = dbaccess::object(id);
    if (!obj) continue;
    dbaccess::WriteScope scope(obj);
    for (std::uint64_t h : handles) {
      const AcDbObjectId* reactor = store->byFileHandle.find(h);
      if (reactor && !reactor->isNull()) obj->addPersistentReactor(*reactor);
    }
  }
  freeAll(pendingReactors_);
}

// A record whose handle group does not parse gets a warning and keeps the id it was given. A
// handle met twice is rebound to this id, and the earlier object is queued with the handle's text
// and this line for reportRenumbered. A tail joins the record's tags, after which its bytes as
// read are forgotten.
void ReadContext::bind(AcDbObjectId id, Record& r, std::string type, const Tags* tail) {
  const std::uint64_t h = parseHandle(handleOf(r));
  if (h == 0 && r.find(r.type() == "DIMSTYLE" ? 105 : 5))
    warn(r.line(), std::string(r.type()) + " with an invalid handle '" + std::string(handleOf(r)) + "' gets a new one");
  if (h != 0) {
    if (const AcDbObjectId* earlier = store->byFileHandle.find(h))
      renumbered_.push_back({*earlier, std::string(handleOf(r)), r.line()});
    store->byFileHandle.set(h, id);
  }
  readHeadLinks(id, r);
  if (tail) {
    r.tags.insert(r.tags.end(), tail->begin(), tail->end());
    r.forgetBytes();
  }
  ObjectRecord& rec = store->objects[id];
  rec.setDxfType(type);
  pending_.emplace_back(&rec, &r);
}

void ReadContext::releaseReadingState() {
  freeAll(pending_);
  freeAll(file.entities);
  freeAll(file.objects);
  for (Block& b : file.blocks) freeAll(b.entities);
}

// The largest value of any $HANDSEED variable, or 0 when the header has none.
std::uint64_t ReadContext::handleSeed() const {
  std::uint64_t seed = 0;
  for (const HeaderVar& v : file.header)
    if (v.name == "$HANDSEED" && !v.values.empty()) seed = std::max(seed, parseHandle(v.values[0].value));
  return seed;
}

void ReadContext::keepFileHandles() {
  // The lowest handle free for renumbering: above the seed and above every record kept as read.
  // For a seed of 0x100 and a kept record 0x1FF it is 0x200. Kept records are renumbered from it
  // first, then the host adopts the bound file handles with it.
  std::uint64_t above = std::max<std::uint64_t>(1, handleSeed());
  auto keptRecord = [&](const Record& r) { above = std::max(above, parseHandle(handleOf(r)) + 1); };
  auto keptTags = [&](const Tags& tags) {
    for (const Tag& t : tags)
      if (t.code == 5) {
        above = std::max(above, parseHandle(t.value) + 1);
        // Only the first group 5 of a block end's tags counts.
        return;
      }
  };
  for (const Table& t : store->otherTables) {
    keptRecord(t.head);
    for (const Record& r : t.entries) keptRecord(r);
  }
  for (const auto& [name, records] : store->extraTableEntries)
    for (const Record& r : records) keptRecord(r);
  for (const auto& [stub, ends] : store->blockEnds) {
    keptTags(ends.first);
    keptTags(ends.second);
  }
  renumberKeptRecords(above);
  AcDbHost::adoptFileHandles(
      db,
      [&](const auto& pair) { store->byFileHandle.forEach([&](std::uint64_t h, AcDbObjectId id) { pair(id, h); }); },
      above);
  reportRenumbered();
}

namespace {
// The own handle of a record's tags: its 5 (a dimension style's 105), else nullptr.
Tag* ownHandleTag(Tags& tags) {
  if (tags.empty()) return nullptr;
  const int code = tags[0].trimmed() == "DIMSTYLE" ? 105 : 5;
  for (size_t i = 1; i < tags.size() && tags[i].code != 0; ++i)
    if (tags[i].code == code) return &tags[i];
  return nullptr;
}
}  // namespace

// The first kept record to claim a handle keeps it; returns false when the record has no handle. A
// handle already bound to an object or claimed before takes next: with next 0x300, a second record
// holding 2A becomes 300 and next becomes 0x301.
bool ReadContext::renumberIfTaken(Tags& tags, long line, HandleTable<bool>& taken, std::uint64_t& next) {
  Tag* own = ownHandleTag(tags);
  const std::uint64_t h = own ? parseHandle(own->value) : 0;
  if (h == 0 || (!store->byFileHandle.contains(h) && taken.insert(h).second)) return false;
  const std::string was(own->trimmed()), now = formatHandle(next++);
  warn(line, std::string(tags[0].trimmed()) + " handle " + was + " used twice: renumbered " + now);
  own->value = TagText(now);
  return true;
}

void ReadContext::renumberKeptRecords(std::uint64_t& next) {
  HandleTable<bool> taken;
  auto keepRecord = [&](Record& r) {
    if (renumberIfTaken(r.tags, r.line(), taken, next)) r.forgetBytes();
  };
  for (Table& t : store->otherTables) {
    keepRecord(t.head);
    for (Record& r : t.entries) keepRecord(r);
  }
  for (auto& [name, records] : store->extraTableEntries)
    for (Record& r : records) keepRecord(r);
  for (auto& [stub, ends] : store->blockEnds)
    for (Tags* tags : {&ends.first, &ends.second})
      if (!tags->empty()) renumberIfTaken(*tags, (*tags)[0].line, taken, next);
}

void ReadContext::reportRenumbered() {
  for (const Renumbered& r : renumbered_) {
    // An object's record, or the head of a table the host models.
    std::string type = "record";
    long line = 0;
    // The type and line come from the earlier object's record, else from a modelled table head
    // with the same handle; the line stays 0 when neither is found.
    if (const ObjectRecord* rec = store->objects.find(r.id)) {
      type = rec->dxfType();
      line = rec->line();
    }
    for (const auto& [name, head] : store->tableHeads)
      if (line == 0 && parseHandle(handleOf(head)) == parseHandle(r.handle)) {
        type = "TABLE";
        line = head.line();
      }
    warn(line, type + " handle " + r.handle + " used twice: renumbered " + formatHandle(r.id.handle().value()) +
                   " (line " + std::to_string(r.keptAt) + " keeps " + r.handle + ")");
  }
  freeAll(renumbered_);
}

namespace {

// The maps of every record are sized once: no rehashing while they fill.
void reserve(ReadContext& c) {
  size_t records = c.file.entities.size() + c.file.objects.size();
  for (const Table& t : c.file.tables) records += t.entries.size();
  // Two more per block for its begin and end records.
  for (const Block& b : c.file.blocks) records += b.entities.size() + 2;
  c.store->objects.reserve(c.store->objects.size() + records);
  c.store->byFileHandle.reserve(records, c.handleSeed());
  dbaccess::reserveObjects(c.db, records);
}

}  // namespace

// The order matters: tables first, then blocks, whose ids the entities need; standard records come
// before entities so their names resolve, and later steps and reactors run only once everything is
// bound. File handles are kept after the reading state is freed.
void bindDrawing(DxfFile& file, AcDbDatabase* db, std::vector<std::string>& warnings) {
  ReadContext c(file, db, warnings);
  c.store->info = file.info;
  if (file.bytes) c.store->files.push_back(file.bytes);
  c.store->comments = std::move(file.comments);
  c.store->classes = std::move(file.classes);
  c.store->otherSections = std::move(file.otherSections);
  reserve(c);
  readTables(c);
  const std::vector<AcDbObjectId> blockIds = makeBlocks(c);
  ensureStandardRecords(c);
  readEntities(c, blockIds);
  ObjectReader objects(c);
  objects.read();
  c.runLaterSteps();
  c.linkReactors();
  // The records are kept before the data of XRecords naming objects is read from them:
  // the file's list of records goes first (at a large drawing's peak of memory).
  c.keepRecords();
  objects.releaseIndex();
  c.releaseReadingState();
  objects.readXrecordData();
  c.keepFileHandles();
  // From here on the objects are as read: a dictionary that gains a standard object
  // below has its fingerprint taken before, is then written from its fields, listing it,
  // and the next save finds it there.
  fingerprintOnFirstWrite(db);
  ensureStandardObjects(c);
  readHeader(c);
  c.store->header = std::move(file.header);
  // Taken last, after readHeader: the writer writes a modelled variable only when its value
  // differs from this snapshot.
  c.store->headerAtRead = modelledHeader(db);
}

}  // namespace dxf
