#include "dxf_db_reader.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <unordered_map>

#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbentity.h"
#include "dbents.h"
#include "dblayertable.h"
#include "dblayout.h"
#include "dblinetypetable.h"
#include "dbmleaderstyle.h"
#include "dbmlinestyle.h"
#include "dbsortents.h"
#include "dbtextstyletable.h"
#include "dbxrecord.h"
#include "dxf_db_writer.h"
#include "dxf_dbaccess.h"
#include "dxf_fields.h"
#include "dxf_store.h"
#include "dxf_text.h"
#include "dxf_types.h"
#include "dxf_unknown.h"

namespace dxf {

namespace {

using dbaccess::WriteScope;

// Empties a container and gives back its memory (`c = {}` keeps a vector's capacity).
template <class C>
void freeAll(C& c) {
  C().swap(c);
}

std::string_view handleOf(const Record& r) { return trimBlanks(r.value(r.type() == "DIMSTYLE" ? 105 : 5)); }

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
    if (t.code == 102) {
      const std::string_view v = t.trimmed();
      in = v == "{ACAD_XDICTIONARY" ? kXdict : v == "{ACAD_REACTORS" ? kReactors : kNone;
    } else if (in == kXdict && t.code == 360 && !links.xdict) {
      links.xdict = parseHandle(t.value);
    } else if (in == kReactors && t.code == 330) {
      if (const std::uint64_t h = parseHandle(t.value)) links.reactors.push_back(h);
    }
  }
  return links;
}

class DrawingReader : public ReadScope {
 public:
  DrawingReader(DxfFile& file, AcDbDatabase* db, std::vector<std::string>& warnings)
      : file_(file), db_(db), warnings_(warnings) {}

  void run() {
    dbaccess::ensureRoots(db_);
    store_ = &storeOf(db_);
    store_->info = file_.info;
    if (file_.bytes) store_->files.push_back(file_.bytes);
    store_->comments = std::move(file_.comments);
    store_->classes = std::move(file_.classes);
    store_->otherSections = std::move(file_.otherSections);
    reserve();
    for (const char* name : {"LTYPE", "LAYER", "STYLE", "DIMSTYLE", "BLOCK_RECORD"})
      for (Table& t : file_.tables)
        if (t.name == name) readTable(t);
    for (Table& t : file_.tables)
      if (!isModelledTable(t.name)) store_->otherTables.push_back(std::move(t));
    // Every block exists before any entity is read: references may come first.
    std::vector<AcDbObjectId> blockIds;
    for (Block& b : file_.blocks) blockIds.push_back(makeBlock(b));
    ensureStandardRecords();
    for (size_t i = 0; i < file_.blocks.size(); ++i)
      if (!blockIds[i].isNull()) readEntities(file_.blocks[i].entities, blockIds[i]);
    readEntities(file_.entities, AcDbObjectId::kNull);
    // Entities are kept as they are read: their records are done with.
    for (Block& b : file_.blocks) freeAll(b.entities);
    freeAll(file_.entities);
    readObjects();
    for (auto& fix : fixups_)
      if (fix.second) fix.second();
    linkReactors();
    // The records are kept before the data of XRecords naming objects is read from them:
    // the file's list of records goes first (at a large drawing's peak of memory).
    keepRecords();
    releaseReadingState();
    readXrecordData();
    keepFileHandles();
    // From here on the objects are as read: a dictionary that gains a standard object
    // below has its fingerprint taken before, is then written from its fields, listing it,
    // and the next save finds it there.
    fingerprintOnFirstWrite(db_);
    ensureStandardObjects();
    readHeader();
    store_->header = std::move(file_.header);
    store_->headerAtRead = modelledHeader(db_);
  }

  // The maps of every record are sized once: no rehashing while they fill.
  void reserve() {
    size_t records = file_.entities.size() + file_.objects.size();
    for (const Table& t : file_.tables) records += t.entries.size();
    for (const Block& b : file_.blocks) records += b.entities.size() + 2;
    store_->objects.reserve(store_->objects.size() + records);
    store_->byFileHandle.reserve(records, handleSeed());
    dbaccess::reserveObjects(db_, records);
  }

  // ReadScope
  AcDbDatabase* database() override { return db_; }

  AcDbObjectId layerNamed(std::string_view name) override {
    // Most entities name one of a few layers: each name is looked up in the table once.
    auto known = layers_.find(name);
    if (known != layers_.end()) return known->second;
    const std::wstring w = fromUtf8(trimBlanks(name).empty() ? "0" : trimBlanks(name));
    AcDbObjectId id = findRecord<AcDbLayerTable>(db_->layerTableId(), w);
    if (id.isNull()) {
      // Entities may name layers the table lacks (the format allows it): make them.
      auto* rec = new AcDbLayerTableRecord;
      rec->setName(w.c_str());
      if (!addRecord<AcDbLayerTable>(db_->layerTableId(), rec, id)) {
        warn(0, "layer '" + std::string(name) + "' cannot be made; entity put on layer 0");
        return findRecord<AcDbLayerTable>(db_->layerTableId(), L"0");
      }
    }
    layers_.emplace(std::string(name), id);
    return id;
  }
  AcDbObjectId linetypeNamed(std::string_view name) override {
    // Only found records are remembered: the standard ones are made after the tables are read.
    auto known = linetypes_.find(name);
    if (known != linetypes_.end()) return known->second;
    const AcDbObjectId id = findRecord<AcDbLinetypeTable>(db_->linetypeTableId(), fromUtf8(trimBlanks(name)));
    if (!id.isNull()) linetypes_.emplace(std::string(name), id);
    return id;
  }
  AcDbObjectId textStyleNamed(std::string_view name) override {
    return findRecord<AcDbTextStyleTable>(db_->textStyleTableId(), fromUtf8(trimBlanks(name)));
  }
  AcDbObjectId dimStyleNamed(std::string_view name) override {
    return findRecord<AcDbDimStyleTable>(db_->dimStyleTableId(), fromUtf8(trimBlanks(name)));
  }
  AcDbObjectId blockNamed(std::string_view name) override {
    return findRecord<AcDbBlockTable>(db_->blockTableId(), layoutBlockName(fromUtf8(trimBlanks(name))));
  }
  AcDbObjectId mlineStyleNamed(std::string_view name) override {
    auto* dict = dbaccess::objectAs<AcDbDictionary>(db_->mLStyleDictionaryId());
    AcDbObjectId id;
    const std::wstring key = fromUtf8(trimBlanks(name));
    return dict && !key.empty() && dict->getAt(key.c_str(), id) == Acad::eOk ? id : AcDbObjectId::kNull;
  }
  void later(const AcDbObject* about, std::function<void()> step) override {
    fixups_.emplace_back(about, std::move(step));
  }

  // Deletes an object the host refused, with the steps that were to complete it.
  void discard(AcDbObject* obj) {
    if (!obj) return;
    for (auto& fix : fixups_)
      if (fix.first == obj) fix.second = nullptr;
    delete obj;
  }
  AcDbObjectId idOfHandle(std::string_view handle) override {
    const AcDbObjectId* id = store_->byFileHandle.find(parseHandle(handle));
    return id ? *id : AcDbObjectId::kNull;
  }

 private:
  static bool isModelledTable(const std::string& name) {
    return name == "LTYPE" || name == "LAYER" || name == "STYLE" || name == "DIMSTYLE" || name == "BLOCK_RECORD";
  }

  void warn(long line, const std::string& what) {
    warnings_.push_back((line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + what);
  }

  template <class Table>
  AcDbObjectId findRecord(AcDbObjectId tableId, const std::wstring& name) {
    auto* table = dbaccess::objectAs<Table>(tableId);
    return table && !name.empty() ? table->findRecord(name.c_str(), false) : AcDbObjectId::kNull;
  }

  template <class Table, class Rec>
  bool addRecord(AcDbObjectId tableId, Rec* rec, AcDbObjectId& id) {
    auto* table = dbaccess::objectAs<Table>(tableId);
    if (!table) {
      discard(rec);
      return false;
    }
    WriteScope scope(table);
    if (table->add(id, rec) != Acad::eOk) {
      discard(rec);
      return false;
    }
    rec->close();
    return true;
  }

  // The extension dictionary and reactors named in a record's head, made or linked once
  // every object is read.
  void readHeadLinks(AcDbObjectId id, const Record& r) {
    HeadLinks links = headLinksOf(r);
    if (links.xdict) pendingXdicts_.push_back({id, links.xdict});
    if (!links.reactors.empty()) pendingReactors_.emplace_back(id, std::move(links.reactors));
  }

  void linkReactors() {
    for (const auto& [id, handles] : pendingReactors_) {
      AcDbObject* obj = dbaccess::object(id);
      if (!obj) continue;
      WriteScope scope(obj);
      for (std::uint64_t h : handles) {
        const AcDbObjectId* reactor = store_->byFileHandle.find(h);
        if (reactor && !reactor->isNull()) obj->addPersistentReactor(*reactor);
      }
    }
    freeAll(pendingReactors_);
  }

  // Records what was read for an object: its record (and those of its sub-entities, the
  // tail) and the file handle that names it. The record is kept as the object's record
  // when reading ends (keepRecords): until then other readers may still need it.
  void bind(AcDbObjectId id, Record& r, std::string type, const Tags* tail = nullptr) {
    const std::uint64_t h = parseHandle(handleOf(r));
    if (h == 0 && r.find(r.type() == "DIMSTYLE" ? 105 : 5))
      warn(r.line(), std::string(r.type()) + " with an invalid handle '" + std::string(handleOf(r)) + "' gets a new one");
    if (h != 0) {
      if (store_->byFileHandle.contains(h)) warn(r.line(), "handle " + std::string(handleOf(r)) + " used twice");
      store_->byFileHandle.set(h, id);
    }
    readHeadLinks(id, r);
    if (tail) {
      r.tags.insert(r.tags.end(), tail->begin(), tail->end());
      r.forgetBytes();
    }
    ObjectRecord& rec = store_->objects[id];
    rec.setDxfType(type);
    pending_.emplace_back(&rec, &r);
  }

  // Moves the records bound since pending_[from] into their objects' records of the store (a
  // record bound twice to one object: the later one is kept).
  void keepRecords(size_t from = 0) {
    for (size_t i = from; i < pending_.size(); ++i) pending_[i].first->keep(std::move(*pending_[i].second));
    pending_.resize(from);
  }

  // What only reading needed, freed before the drawing's last steps.
  void releaseReadingState() {
    freeAll(objectIndex_);
    freeAll(denseIndex_);
    freeAll(pending_);
    freeAll(bound_);
    freeAll(file_.entities);
    freeAll(file_.objects);
    for (Block& b : file_.blocks) freeAll(b.entities);
  }

  // ---- what every drawing has ------------------------------------------------------------

  // Files of older versions (or careless writers) may lack records every drawing has.
  template <class TableT, class Rec>
  AcDbObjectId ensureRecord(AcDbObjectId tableId, const wchar_t* name, Rec* rec) {
    AcDbObjectId id = findRecord<TableT>(tableId, name);
    if (!id.isNull()) {
      discard(rec);
      return id;
    }
    rec->setName(name);
    addRecord<TableT>(tableId, rec, id);
    return id;
  }

  void ensureStandardRecords() {
    ensureRecord<AcDbLinetypeTable>(db_->linetypeTableId(), L"ByBlock", new AcDbLinetypeTableRecord);
    ensureRecord<AcDbLinetypeTable>(db_->linetypeTableId(), L"ByLayer", new AcDbLinetypeTableRecord);
    auto* continuous = new AcDbLinetypeTableRecord;
    continuous->setComments(L"Solid line");
    const AcDbObjectId continuousId =
        ensureRecord<AcDbLinetypeTable>(db_->linetypeTableId(), L"Continuous", continuous);
    auto* zero = new AcDbLayerTableRecord;
    zero->setLinetypeObjectId(continuousId);
    ensureRecord<AcDbLayerTable>(db_->layerTableId(), L"0", zero);
    auto* standard = new AcDbTextStyleTableRecord;
    standard->setFileName(L"txt");
    ensureRecord<AcDbTextStyleTable>(db_->textStyleTableId(), L"Standard", standard);
    ensureRecord<AcDbDimStyleTable>(db_->dimStyleTableId(), L"Standard", new AcDbDimStyleTableRecord);
    ensureRecord<AcDbBlockTable>(db_->blockTableId(), L"*Model_Space", new AcDbBlockTableRecord);
    ensureRecord<AcDbBlockTable>(db_->blockTableId(), L"*Paper_Space", new AcDbBlockTableRecord);
  }

  AcDbObjectId ensureEntry(AcDbObjectId dictId, const wchar_t* key, AcDbObject* obj) {
    auto* dict = dbaccess::objectAs<AcDbDictionary>(dictId);
    AcDbObjectId id;
    if (!dict || dict->getAt(key, id) == Acad::eOk) {
      discard(obj);
      return id;
    }
    WriteScope scope(dict);
    if (dict->setAt(key, obj, id) != Acad::eOk) {
      discard(obj);
      return AcDbObjectId::kNull;
    }
    obj->close();
    return id;
  }

  void ensureStandardObjects() {
    const AcDbObjectId named = db_->namedObjectsDictionaryId();
    ensureEntry(named, L"ACAD_GROUP", new AcDbDictionary);
    const AcDbObjectId layouts = ensureEntry(named, L"ACAD_LAYOUT", new AcDbDictionary);
    auto* mlStyle = new AcDbMlineStyle;
    mlStyle->setName(L"Standard");
    ensureEntry(ensureEntry(named, L"ACAD_MLINESTYLE", new AcDbDictionary), L"Standard", mlStyle);
    auto* mlStyleLeader = new AcDbMLeaderStyle;
    mlStyleLeader->setName(L"Standard");
    ensureEntry(ensureEntry(named, L"ACAD_MLEADERSTYLE", new AcDbDictionary), L"Standard", mlStyleLeader);
    ensureEntry(named, L"ACAD_PLOTSETTINGS", new AcDbDictionary);
    auto* dict = dbaccess::objectAs<AcDbDictionary>(layouts);
    if (!dict || dict->numEntries() > 0) return;
    // A drawing without layouts gets the model layout and one paper layout.
    const std::pair<const wchar_t*, AcDbObjectId> tabs[] = {{L"Model", db_->modelSpaceId()},
                                                            {L"Layout1", db_->paperSpaceId()}};
    int order = 0;
    for (const auto& [name, blockId] : tabs) {
      auto* layout = new AcDbLayout;
      layout->setLayoutName(name);
      layout->setTabOrder(order++);
      layout->setBlockTableRecordId(blockId);
      const AcDbObjectId layoutId = ensureEntry(layouts, name, layout);
      if (auto* block = dbaccess::objectAs<AcDbBlockTableRecord>(blockId)) {
        WriteScope scope(block);
        block->setLayoutId(layoutId);
      }
    }
  }

  // ---- tables --------------------------------------------------------------------------

  template <class TableT, class Rec>
  void readRecords(Table& t, AcDbObjectId tableId, const std::function<void(Rec*, const Record&)>& fields) {
    if (const std::uint64_t h = parseHandle(t.head.value(5))) store_->byFileHandle.set(h, tableId);
    readHeadLinks(tableId, t.head);
    auto* table = dbaccess::objectAs<TableT>(tableId);
    if (!table) return;
    for (Record& r : t.entries) {
      std::wstring name = fromUtf8(trimBlanks(r.value(2)));
      if (t.name == "BLOCK_RECORD") name = layoutBlockName(name);
      AcDbObjectId id = table->findRecord(name.c_str(), false);
      if (!id.isNull()) {
        Rec* rec = dbaccess::objectAs<Rec>(id);
        if (!rec) continue;
        WriteScope scope(rec);
        fields(rec, r);
      } else {
        Rec* rec = new Rec;
        fields(rec, r);
        if (rec->setName(name.c_str()) != Acad::eOk) {
          discard(rec);
        } else {
          addRecord<TableT>(tableId, rec, id);  // deletes a refused record
        }
        if (id.isNull()) {
          // Kept as read (e.g. the nameless text styles of shape files).
          extraEntries_[t.name].push_back(std::move(r));
          continue;
        }
      }
      bind(id, r, t.name);
    }
  }

  static std::wstring layoutBlockName(const std::wstring& name) {
    std::wstring up;
    for (wchar_t c : name) up += static_cast<wchar_t>(std::towupper(c));
    if (up == L"$MODEL_SPACE" || up == L"*MODEL_SPACE") return L"*Model_Space";
    if (up == L"$PAPER_SPACE" || up == L"*PAPER_SPACE") return L"*Paper_Space";
    return name;
  }

  void readTable(Table& t) {
    if (t.name == "LTYPE") {
      readRecords<AcDbLinetypeTable, AcDbLinetypeTableRecord>(t, db_->linetypeTableId(), [](auto* rec, const Record& r) {
        rec->setComments(fields::name(r, 3).c_str());
        rec->setPatternLength(fields::real(r, 40, 0.0));
        std::vector<double> dashes;
        for (const Tag& x : r.tags)
          if (x.code == 49) dashes.push_back(x.toDouble());
        rec->setNumDashes(static_cast<int>(dashes.size()));
        for (size_t i = 0; i < dashes.size(); ++i) rec->setDashLengthAt(static_cast<int>(i), dashes[i]);
      });
    } else if (t.name == "LAYER") {
      readRecords<AcDbLayerTable, AcDbLayerTableRecord>(t, db_->layerTableId(), [this](auto* rec, const Record& r) {
        const long long flags = fields::integer(r, 70, 0);
        rec->setIsFrozen(flags & 1);
        rec->setIsLocked(flags & 4);
        const long long aci = fields::integer(r, 62, 7);
        rec->setIsOff(aci < 0);
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(std::llabs(aci) <= 255 ? std::llabs(aci) : 7));
        if (const Tag* tc = r.find(420)) {
          const long long rgb = tc->toInt(0);
          color.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
        }
        rec->setColor(color);
        const AcDbObjectId lt = linetypeNamed(r.value(6, "Continuous"));
        if (!lt.isNull()) rec->setLinetypeObjectId(lt);
        rec->setLineWeight(fields::lineWeight(r, 370, AcDb::kLnWtByLwDefault));
      });
    } else if (t.name == "STYLE") {
      readRecords<AcDbTextStyleTable, AcDbTextStyleTableRecord>(t, db_->textStyleTableId(), [](auto* rec, const Record& r) {
        rec->setTextSize(fields::real(r, 40, 0.0));
        rec->setXScale(fields::real(r, 41, 1.0));
        rec->setObliquingAngle(fields::real(r, 50, 0.0) * M_PI / 180.0);
        rec->setPriorSize(fields::real(r, 42, 0.2));
        rec->setFileName(fields::name(r, 3).c_str());
        rec->setBigFontFileName(fields::name(r, 4).c_str());
      });
    } else if (t.name == "DIMSTYLE") {
      readRecords<AcDbDimStyleTable, AcDbDimStyleTableRecord>(t, db_->dimStyleTableId(), [](auto*, const Record&) {});
    } else if (t.name == "BLOCK_RECORD") {
      readRecords<AcDbBlockTable, AcDbBlockTableRecord>(t, db_->blockTableId(), [this](auto* rec, const Record& r) {
        rec->setBlockInsertUnits(fields::enumerated(r, 70, 0, AcDb::kUnitsMax, AcDb::kUnitsUndefined));
        rec->setBlockScaling(fields::integer(r, 281, 0) ? AcDbBlockTableRecord::kUniform : AcDbBlockTableRecord::kAny);
        const std::string layout(trimBlanks(r.value(340)));
        if (!layout.empty()) {
          AcDbBlockTableRecord* self = rec;
          later(self, [this, self, layout] {
            const AcDbObjectId id = idOfHandle(layout);
            if (id.isNull()) return;
            WriteScope scope(self);
            self->setLayoutId(id);
          });
        }
      });
    }
    store_->tableHeads[t.name] = t.head;
    for (Record& r : extraEntries_[t.name]) store_->extraTableEntries[t.name].push_back(std::move(r));
  }

  // ---- blocks and entities -------------------------------------------------------------

  AcDbObjectId makeBlock(Block& b) {
    const std::wstring name = layoutBlockName(fromUtf8(trimBlanks(b.begin.value(2))));
    AcDbObjectId id = findRecord<AcDbBlockTable>(db_->blockTableId(), name);
    if (id.isNull()) {
      auto* rec = new AcDbBlockTableRecord;
      if (rec->setName(name.c_str()) != Acad::eOk) {
        discard(rec);
      } else {
        addRecord<AcDbBlockTable>(db_->blockTableId(), rec, id);
      }
      if (id.isNull()) {
        warn(b.begin.line(), "block '" + toUtf8(name) + "' refused by the host; its entities are dropped");
        return id;
      }
    }
    if (auto* rec = dbaccess::objectAs<AcDbBlockTableRecord>(id)) {
      WriteScope scope(rec);
      AcGePoint3d origin;
      fields::point(b.begin, 10, origin);
      rec->setOrigin(origin);
    }
    store_->blockEnds[id.stub()] = {b.begin.tags, b.end.tags};
    return id;
  }

  static bool isSubentity(std::string_view type) { return type == "ATTRIB" || type == "VERTEX" || type == "SEQEND"; }

  AcDbObjectId ownerOf(const Record& r, AcDbObjectId fallback) {
    if (!fallback.isNull()) return fallback;
    const AcDbObjectId byHandle = idOfHandle(r.value(330));
    if (!byHandle.isNull() && dbaccess::objectAs<AcDbBlockTableRecord>(byHandle)) return byHandle;
    return fields::integer(r, 67, 0) == 1 ? db_->paperSpaceId() : db_->modelSpaceId();
  }

  void readEntities(std::vector<Record>& list, AcDbObjectId owner) {
    for (size_t i = 0; i < list.size(); ++i) {
      Record& r = list[i];
      const std::string type(r.type());
      r.load();
      if (isSubentity(type)) {
        warn(r.line(), type + " without its owner dropped");
        continue;
      }
      // Attributes and vertices follow their owner, up to the sequence end.
      std::vector<Record*> subs;
      Record* seqEnd = nullptr;
      const bool owns = (type == "INSERT" && fields::integer(r, 66, 0) == 1) || type == "POLYLINE";
      while (owns && i + 1 < list.size() && isSubentity(list[i + 1].type())) {
        ++i;
        list[i].load();
        if (list[i].type() == "SEQEND") {
          seqEnd = &list[i];
          break;
        }
        subs.push_back(&list[i]);
      }
      const size_t keptBefore = pending_.size();
      appendEntity(r, type, subs, seqEnd, ownerOf(r, owner));
      // No reader looks at an entity's records again: kept now, their tags go at once.
      keepRecords(keptBefore);
      r.unload();
      for (Record* sub : subs) sub->unload();
      if (seqEnd) seqEnd->unload();
    }
  }

  AcDbEntity* newEntity(const Record& r, const std::string& type) {
    AcDbEntity* ent = createEntity(hostClassOf(type, r));
    if (!ent) {
      auto* unknown = new DxfUnknownEntity;
      unknown->setDxfType(type);
      ent = unknown;
    }
    readFields(ent, r, *this);
    return ent;
  }

  // A new entity of the class; nullptr (and nothing made) when the class makes no entity,
  // e.g. for a table record placed among the entities.
  static AcDbEntity* createEntity(AcRxClass* cls) {
    AcRxObject* made = cls ? cls->create() : nullptr;
    AcDbEntity* ent = AcDbEntity::cast(made);
    if (!ent) delete made;
    return ent;
  }

  // Gives a sub-entity to its owner (still in no database); false when the owner takes none.
  static bool adopt(AcDbEntity* owner, AcDbEntity* sub) {
    if (auto* ref = AcDbBlockReference::cast(owner))
      if (auto* att = AcDbAttribute::cast(sub)) return ref->appendAttribute(att) == Acad::eOk;
    if (auto* p = AcDb2dPolyline::cast(owner))
      if (auto* v = AcDb2dVertex::cast(sub)) return p->appendVertex(v) == Acad::eOk;
    if (auto* p = AcDb3dPolyline::cast(owner))
      if (auto* v = AcDb3dPolylineVertex::cast(sub)) return p->appendVertex(v) == Acad::eOk;
    if (auto* p = AcDbPolyFaceMesh::cast(owner)) {
      if (auto* v = AcDbPolyFaceMeshVertex::cast(sub)) return p->appendVertex(v) == Acad::eOk;
      if (auto* f = AcDbFaceRecord::cast(sub)) return p->appendFaceRecord(f) == Acad::eOk;
    }
    return false;
  }

  // The class of a VERTEX follows its owner and its flags.
  AcDbEntity* newSubentity(const Record& r, AcDbEntity* owner) {
    if (r.type() != "VERTEX") return newEntity(r, std::string(r.type()));
    const wchar_t* cls = L"AcDb2dVertex";
    if (AcDb3dPolyline::cast(owner)) cls = L"AcDb3dPolylineVertex";
    if (AcDbPolyFaceMesh::cast(owner))
      cls = (fields::integer(r, 70, 0) & 64) ? L"AcDbPolyFaceMeshVertex" : L"AcDbFaceRecord";
    AcDbEntity* ent = createEntity(AcRxClass::find(cls));
    if (ent) readFields(ent, r, *this);
    return ent;
  }

  void appendEntity(Record& r, const std::string& type, const std::vector<Record*>& subs,
                    Record* seqEnd, AcDbObjectId ownerId) {
    auto* block = dbaccess::objectAs<AcDbBlockTableRecord>(ownerId);
    if (!block) {
      warn(r.line(), type + " without a block to hold it dropped");
      return;
    }
    AcDbEntity* ent = newEntity(r, type);
    ent_detail::SubentOwner* owner = ent ? ent->subentOwner() : nullptr;
    // Sub-entities the owner cannot take stay with its record, as read.
    Tags tail;
    std::vector<Record*> adopted;
    for (Record* sub : subs) {
      AcDbEntity* s = owner ? newSubentity(*sub, ent) : nullptr;
      if (s && adopt(ent, s)) {
        adopted.push_back(sub);
      } else {
        discard(s);
        tail.insert(tail.end(), sub->tags.begin(), sub->tags.end());
      }
    }
    if (!tail.empty() && seqEnd) tail.insert(tail.end(), seqEnd->tags.begin(), seqEnd->tags.end());
    AcDbObjectId id;
    WriteScope scope(block);
    if (block->appendAcDbEntity(id, ent) != Acad::eOk) {
      warn(r.line(), type + " refused by the host");
      discard(ent);
      return;
    }
    if (owner) AcDbEntHost::appendOwnedSubents(ent);  // harmless when the database did it already
    ent->close();
    bind(id, r, type, tail.empty() ? nullptr : &tail);
    if (!owner || adopted.empty()) return;
    const ent_detail::SubentList& list = owner->ownedSubents();
    const AcDbObjectIdArray& ids = list.ids();
    for (int k = 0; k < ids.length() && k < static_cast<int>(adopted.size()); ++k)
      bind(ids[k], *adopted[k], std::string(adopted[k]->type()));
    if (seqEnd && !list.sequenceEndId().isNull()) {
      // The host made the sequence end; it takes the file's layer, colour, ... all the same.
      if (AcDbObject* end = dbaccess::object(list.sequenceEndId())) {
        WriteScope scope(end);
        readFields(end, *seqEnd, *this);
      }
      bind(list.sequenceEndId(), *seqEnd, "SEQEND");
    }
  }

  // ---- objects -------------------------------------------------------------------------

  void readObjects() {
    // Sorted by handle, then by place: a handle given twice names its first object.
    objectIndex_.reserve(file_.objects.size());
    for (size_t i = 0; i < file_.objects.size(); ++i)
      if (const std::uint64_t h = parseHandle(handleOf(file_.objects[i])))
        objectIndex_.emplace_back(h, static_cast<std::uint32_t>(i));
    if (!std::is_sorted(objectIndex_.begin(), objectIndex_.end()))  // as most writers give them
      std::sort(objectIndex_.begin(), objectIndex_.end());
    // Writers give handles one after another: then a table over their span finds each
    // object in one step (four bytes a handle), and the sorted list goes.
    if (!objectIndex_.empty()) {
      const std::uint64_t low = objectIndex_.front().first, gap = objectIndex_.back().first - low;
      if (gap / 4 < objectIndex_.size()) {
        lowestHandle_ = low;
        denseIndex_.assign(static_cast<size_t>(gap) + 1, kNoObject);
        for (auto it = objectIndex_.rbegin(); it != objectIndex_.rend(); ++it)
          denseIndex_[it->first - low] = it->second;
        freeAll(objectIndex_);
      }
    }
    bound_.assign(file_.objects.size(), false);
    // The first dictionary is the root: the named-objects dictionary.
    for (size_t i = 0; i < file_.objects.size(); ++i) {
      if (file_.objects[i].type() != "DICTIONARY") continue;
      bound_[i] = true;
      const size_t from = pending_.size();
      file_.objects[i].load();
      bind(db_->namedObjectsDictionaryId(), file_.objects[i], "DICTIONARY");
      readEntries(file_.objects[i], db_->namedObjectsDictionaryId());
      keepRecords(from);
      break;
    }
    for (;;) {
      readPendingXdicts();
      // Objects no dictionary holds (owned by entities or other objects).
      bool any = false;
      for (size_t i = 0; i < file_.objects.size(); ++i) {
        if (bound_[i]) continue;
        bound_[i] = any = true;
        Record& r = file_.objects[i];
        r.load();
        AcDbObject* obj = newObject(r, {});
        AcDbObjectId id;
        if (dbaccess::addObject(db_, obj, idOfHandle(r.value(330)), id) != Acad::eOk) {
          discard(obj);
          r.unload();
          continue;
        }
        obj->close();
        const size_t from = pending_.size();
        bind(id, r, std::string(r.type()));
        readXrecordDataOf(id, r);
        if (r.type() == "DICTIONARY") readEntries(r, id);
        keepRecords(from);
      }
      if (!any && pendingXdicts_.empty()) break;
    }
  }

  void readPendingXdicts() {
    while (!pendingXdicts_.empty()) {
      const auto [ownerId, handle] = pendingXdicts_.front();
      pendingXdicts_.pop_front();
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
      const size_t from = pending_.size();
      file_.objects[at].load();
      bind(xdict, file_.objects[at], "DICTIONARY");
      readEntries(file_.objects[at], xdict);
      keepRecords(from);
    }
  }

  AcDbObject* newObject(Record& r, const std::wstring& key) {
    const std::string type(r.type());
    AcRxClass* cls = hostClassOf(type, r);
    AcDbObject* obj = cls ? AcDbObject::cast(cls->create()) : nullptr;
    if (!obj || AcDbEntity::cast(obj)) {
      discard(obj);
      auto* unknown = new DxfUnknownObject;
      unknown->setDxfType(type);
      return unknown;
    }
    readObjectFields(obj, r, key);
    return obj;
  }

  void readObjectFields(AcDbObject* obj, Record& r, const std::wstring& key) {
    if (auto* layout = AcDbLayout::cast(obj)) {
      const Record own = fields::section(r, "AcDbLayout");
      layout->setLayoutName(fields::name(own, 1).c_str());
      layout->setTabOrder(static_cast<int>(fields::integer(own, 71, 0)));
      const std::string block(trimBlanks(own.value(330)));
      later(layout, [this, layout, block] {
        const AcDbObjectId id = idOfHandle(block);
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
  void readXrecordDataOf(AcDbObjectId id, const Record& r) {
    auto* xr = AcDbXrecord::cast(dbaccess::object(id));
    if (!xr) return;
    const resbuf* chain = xrecordChains_.build(r, *this);
    if (xrecordChains_.namedObjects()) {
      laterXrecords_.push_back(id);
      return;
    }
    setXrecordData(xr, chain);
  }

  void setXrecordData(AcDbXrecord* xr, const resbuf* chain) {
    if (!chain) return;
    WriteScope scope(xr);
    xr->setFromRbChain(*chain);
  }

  void readXrecordData() {
    // In reading order, from their kept records.
    for (const AcDbObjectId id : laterXrecords_) {
      auto* xr = AcDbXrecord::cast(dbaccess::object(id));
      const ObjectRecord* kept = store_->objects.find(id);
      if (!xr || !kept) continue;
      Record r = kept->record();
      r.load();
      setXrecordData(xr, xrecordChains_.build(r, *this));
    }
    freeAll(laterXrecords_);
  }

  // Adds the object of a dictionary entry the host's dictionary cannot hold beside
  // another, owned by the dictionary.
  bool addCaseTwin(Record& r, const std::wstring& key, AcDbObjectId dictId, AcDbObjectId& id) {
    AcDbObject* obj = newObject(r, key);
    if (dbaccess::addObject(db_, obj, dictId, id) != Acad::eOk) {
      warn(r.line(), "dictionary entry '" + toUtf8(key) + "' refused by the host");
      discard(obj);
      return false;
    }
    obj->close();
    return true;
  }

  // The block, then (entity, sort handle) pairs: entities are drawn in sort-handle order.
  void readDrawOrder(AcDbSortentsTable* table, const Record& own) {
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
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    later(table, [this, table, block, entries] {
      WriteScope scope(table);
      table->setBlockId(idOfHandle(block));
      AcDbObjectIdArray ids;
      for (const auto& e : entries) {
        const AcDbObjectId id = idOfHandle(e.second);
        if (!id.isNull()) ids.append(id);
      }
      if (!ids.isEmpty() && table->setRelativeDrawOrder(ids) != Acad::eOk)
        warn(0, "draw order of block " + block + " names entities of another block; ignored");
    });
  }

  // Fills a dictionary and, below it, every dictionary it holds (a work list, not recursion:
  // a file may nest dictionaries deeply).
  // Each record is let go once its entries are read.
  void readEntries(Record& dictRecord, AcDbObjectId dictId) {
    std::vector<std::pair<Record*, AcDbObjectId>> work{{&dictRecord, dictId}};
    while (!work.empty()) {
      const auto [record, id] = work.back();
      work.pop_back();
      record->load();
      readEntriesOf(*record, id, work);
      record->unload();
    }
  }

  void readEntriesOf(const Record& dictRecord, AcDbObjectId dictId,
                     std::vector<std::pair<Record*, AcDbObjectId>>& work) {
    auto* dict = dbaccess::objectAs<AcDbDictionary>(dictId);
    if (!dict) return;
    const Tags& tags = dictRecord.tags;
    for (size_t i = 0; i + 1 < tags.size(); ++i) {
      if (tags[i].code != 3 || (tags[i + 1].code != 350 && tags[i + 1].code != 360)) continue;
      const std::wstring key = fromUtf8(tags[i].value);
      const size_t at = objectAt(parseHandle(tags[i + 1].value));
      if (at == kNone) {
        warn(tags[i].line, "dictionary entry '" + tags[i].value + "' names a missing object");
        continue;
      }
      if (bound_[at]) continue;
      bound_[at] = true;
      Record& r = file_.objects[at];
      r.load();
      AcDbObjectId id;
      AcDbObjectId existing;
      AcRxClass* cls = hostClassOf(r.type(), r);
      const bool taken = dict->getAt(key.c_str(), existing) == Acad::eOk;
      if (taken && store_->objects.contains(existing)) {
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
          warn(r.line(), "dictionary entry '" + tags[i].value + "' refused by the host");
          discard(obj);
          continue;
        }
        obj->close();
      }
      bind(id, r, std::string(r.type()));
      readXrecordDataOf(id, r);
      if (r.type() == "DICTIONARY") work.emplace_back(&r, id);
      else
        r.unload();
    }
  }

  // ---- handles -------------------------------------------------------------------------

  // Objects keep the handles of the file (whatever links to them from outside stays
  // right); what the host adds gets handles above the file's seed and the handles of the
  // records kept as read.
  void keepFileHandles() {
    std::uint64_t above = std::max<std::uint64_t>(1, handleSeed());
    auto keptRecord = [&](const Record& r) { above = std::max(above, parseHandle(handleOf(r)) + 1); };
    auto keptTags = [&](const Tags& tags) {
      for (const Tag& t : tags)
        if (t.code == 5) {
          above = std::max(above, parseHandle(t.value) + 1);
          return;
        }
    };
    for (const Table& t : store_->otherTables) {
      keptRecord(t.head);
      for (const Record& r : t.entries) keptRecord(r);
    }
    for (const auto& [name, records] : store_->extraTableEntries)
      for (const Record& r : records) keptRecord(r);
    for (const auto& [stub, ends] : store_->blockEnds) {
      keptTags(ends.first);
      keptTags(ends.second);
    }
    AcDbHost::adoptFileHandles(
        db_,
        [&](const auto& pair) { store_->byFileHandle.forEach([&](std::uint64_t h, AcDbObjectId id) { pair(id, h); }); },
        above);
  }

  // The handle the file says its next object takes (0 when it does not say).
  std::uint64_t handleSeed() const {
    std::uint64_t seed = 0;
    for (const HeaderVar& v : file_.header)
      if (v.name == "$HANDSEED" && !v.values.empty()) seed = std::max(seed, parseHandle(v.values[0].value));
    return seed;
  }

  // ---- header --------------------------------------------------------------------------

  void readHeader() {
    for (const HeaderVar& v : file_.header) {
      if (v.name.size() < 2 || v.values.empty()) continue;
      const std::wstring name = fromUtf8(v.name.substr(1));
      if (!db_->hasSysVar(name.c_str())) continue;
      resbuf current{};
      if (db_->getSysVar(name.c_str(), current) != Acad::eOk) continue;
      resbuf value{};
      value.restype = current.restype;
      std::wstring text;
      switch (acutResbufKind(current.restype)) {
        case ResbufKind::String:
          text = v.values[0].toWide();
          value.resval.rstring = text.data();
          break;
        case ResbufKind::Real: value.resval.rreal = v.values[0].toDouble(); break;
        case ResbufKind::Short: value.resval.rint = static_cast<short>(v.values[0].toInt()); break;
        case ResbufKind::Long: value.resval.rlong = static_cast<Adesk::Int32>(v.values[0].toInt()); break;
        case ResbufKind::Point:
          for (size_t k = 0; k < 3 && k < v.values.size(); ++k) value.resval.rpoint[k] = v.values[k].toDouble();
          break;
        default: break;
      }
      if (current.restype == RTSTR && current.resval.rstring) acutDelString(current.resval.rstring);
      db_->setSysVar(name.c_str(), value);
    }
  }

  DxfFile& file_;
  AcDbDatabase* db_;
  std::vector<std::string>& warnings_;
  DrawingStore* store_ = nullptr;
  // The place in file_.objects of the object of a handle; kNone when none has it.
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t objectAt(std::uint64_t handle) const {
    if (!denseIndex_.empty()) {
      if (handle < lowestHandle_ || handle - lowestHandle_ >= denseIndex_.size()) return kNone;
      const std::uint32_t at = denseIndex_[handle - lowestHandle_];
      return at == kNoObject ? kNone : at;
    }
    auto it = std::lower_bound(objectIndex_.begin(), objectIndex_.end(), std::make_pair(handle, std::uint32_t{0}));
    return it != objectIndex_.end() && it->first == handle ? it->second : kNone;
  }
  std::vector<std::pair<std::uint64_t, std::uint32_t>> objectIndex_;  // sorted
  static constexpr std::uint32_t kNoObject = UINT32_MAX;
  std::vector<std::uint32_t> denseIndex_;  // by handle - lowestHandle_, when the handles are dense
  std::uint64_t lowestHandle_ = 0;
  std::vector<bool> bound_;
  std::deque<std::pair<AcDbObjectId, std::uint64_t>> pendingXdicts_;
  std::vector<std::pair<AcDbObjectId, std::vector<std::uint64_t>>> pendingReactors_;
  std::vector<std::pair<const AcDbObject*, std::function<void()>>> fixups_;
  XrecordChainBuilder xrecordChains_;
  std::vector<AcDbObjectId> laterXrecords_;                 // XRecords whose data names objects
  std::vector<std::pair<ObjectRecord*, Record*>> pending_;  // records bound, not yet kept
  std::map<std::string, std::vector<Record>> extraEntries_;
  std::map<std::string, AcDbObjectId, std::less<>> layers_, linetypes_;  // by the names entities give
};

}  // namespace

void bindDrawing(DxfFile& file, AcDbDatabase* db, std::vector<std::string>& warnings) {
  DrawingReader(file, db, warnings).run();
}

}  // namespace dxf
