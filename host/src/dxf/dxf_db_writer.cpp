#include "dxf_db_writer.h"

#include <unordered_map>

#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbentity.h"
#include "ent_subents.h"
#include "dbsymtable.h"
#include "dbxrecord.h"
#include "dxf_completion.h"
#include "dxf_dbaccess.h"
#include "dxf_filer.h"
#include "dxf_store.h"
#include "dxf_text.h"
#include "dxf_types.h"

namespace dxf {

namespace {

constexpr const char* kVersion = "AC1027";

std::string hex(std::uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(h));
  return buf;
}

bool isHandleCode(int code) { return code == 5 || code == 105 || tagTypeOf(code) == TagType::Handle; }

class DrawingWriter {
 public:
  explicit DrawingWriter(AcDbDatabase* db) : db_(db), store_(findStore(db)) {
    if (store_) empty_ = nullptr;
    else store_ = empty_ = new DrawingStore;
    nextFresh_ = dbaccess::nextHandle(db);
    for (const auto& [fileHandle, id] : store_->byFileHandle)
      if (id.isValid() && !id.isErased()) map_[fileHandle] = id.handle().value();
  }
  ~DrawingWriter() { delete empty_; }

  std::string run() {
    AsciiTagWriter body;
    writeClasses(body);
    writeTables(body);
    writeBlocks(body);
    writeEntities(body);
    writeObjects(body);
    for (const Section& s : store_->otherSections) {
      body.tag(0, "SECTION");
      body.tag(2, s.name);
      writeRaw(s.tags, body, 0, false);
      body.tag(0, "ENDSEC");
    }
    body.tag(0, "EOF");
    AsciiTagWriter head;
    head.tags(store_->comments);
    writeHeader(head);
    return head.take() + body.take();
  }

 private:
  // ---- handles -------------------------------------------------------------------------

  std::uint64_t fresh() { return nextFresh_++; }

  // The output handle of a handle of the read file; content without an object of its own
  // gets a fresh handle the first time it is met.
  std::string translate(std::string_view fileHandle, bool own) {
    const std::uint64_t h = parseHandle(fileHandle);
    if (h == 0) return "0";
    auto it = map_.find(h);
    if (it != map_.end()) return hex(it->second);
    if (!own) return "0";  // a reference to something that is gone
    const std::uint64_t n = fresh();
    map_[h] = n;
    return hex(n);
  }

  // Writes records as read. `ownHandle` replaces the first record's own handle (0: the
  // file's handle, translated). A record without a handle (older files) is given one.
  void writeRaw(const Tags& tags, TagSink& out, std::uint64_t ownHandle, bool records = true) {
    int record = 0;
    bool ownSeen = false;
    for (size_t i = 0; i < tags.size(); ++i) {
      const Tag& t = tags[i];
      if (t.code == 0) {
        ++record;
        ownSeen = false;
        out.tag(t.code, t.value);
        if (records && !hasOwnHandle(tags, i)) {
          ownSeen = true;
          out.tag(5, hex(ownHandle && record == 1 ? ownHandle : fresh()));
        }
        continue;
      }
      if (!isHandleCode(t.code)) {
        out.tag(t.code, t.value);
      } else if ((t.code == 5 || t.code == 105) && !ownSeen) {
        ownSeen = true;
        out.tag(t.code, ownHandle && record == 1 ? hex(ownHandle) : translate(t.value, true));
      } else if (t.code == 5) {
        out.tag(t.code, t.value);  // a sort key of a draw-order table: a value, not a link
      } else {
        out.tag(t.code, translate(t.value, false));
      }
    }
  }

  // Whether the record starting at tags[start] (a group 0) has a handle of its own.
  static bool hasOwnHandle(const Tags& tags, size_t start) {
    for (size_t k = start + 1; k < tags.size() && tags[k].code != 0; ++k)
      if (tags[k].code == 5 || tags[k].code == 105) return true;
    return false;
  }

  // An entity with its attributes or vertices and their sequence end.
  void writeEntity(const AcDbObject* obj, TagSink& out) {
    writeObject(obj, out);
    auto* owner = dynamic_cast<ent_detail::SubentOwner*>(const_cast<AcDbObject*>(obj));
    if (!owner) return;
    const ent_detail::SubentList& list = owner->ownedSubents();
    // A polyline always ends with its sequence end, even without vertices.
    if (list.ids().isEmpty() && dxfTypeOf(obj) != "POLYLINE") return;
    forEachLive(std::vector<AcDbObjectId>(list.ids().begin(), list.ids().end()),
                [&](const AcDbObject* sub) { writeObject(sub, out); });
    if (const AcDbObject* end = dbaccess::object(list.sequenceEndId())) {
      writeObject(end, out);
      return;
    }
    out.tag(0, "SEQEND");
    out.tag(5, hex(fresh()));
    out.tag(330, hex(obj->objectId().handle().value()));
    out.tag(100, "AcDbEntity");
    out.tag(8, "0");
  }

  void writeObject(const AcDbObject* obj, TagSink& out) {
    const AcDbObjectId id = obj->objectId();
    auto it = store_->objects.find(id.stub());
    const ObjectRecord* rec = it == store_->objects.end() ? nullptr : &it->second;
    if (rec && fingerprintOf(obj) == rec->fingerprint) {
      writeRaw(rec->raw, out, id.handle().value());
      return;
    }
    const std::string type = rec ? rec->dxfType : dxfTypeOf(obj);
    if (type.empty()) return;
    out.tag(0, type);
    if (const auto* xr = AcDbXrecord::cast(obj)) {
      writeXrecord(xr, out);
    } else {
      TagCollector fields;
      TagFiler filer(fields, db_);
      obj->dxfOutFields(&filer);
      completeRecord(type, fields.tags());
      out.tags(fields.tags());
    }
    if (!rec) return;
    // What the fields do not cover: extended data, then sub-entities (attributes, vertices).
    size_t i = 1;
    while (i < rec->raw.size() && rec->raw[i].code != 0 && rec->raw[i].code != 1001) ++i;
    Tags rest(rec->raw.begin() + static_cast<long>(i), rec->raw.end());
    writeRaw(rest, out, 0, false);
  }

  // The record's own groups up to its cloning flag, then every item of the data.
  void writeXrecord(const AcDbXrecord* xr, TagSink& out) {
    TagCollector own;
    TagFiler filer(own, db_);
    xr->dxfOutFields(&filer);
    for (const Tag& t : own.tags()) {
      out.tag(t);
      if (t.code == 280) break;
    }
    resbuf* chain = nullptr;
    {
      // The drawing is being written, whoever has the record open.
      dbaccess::WriteScope scope(const_cast<AcDbXrecord*>(xr));
      xr->rbChain(&chain);
    }
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      const int c = rb->restype;
      switch (acutResbufKind(c)) {
        case ResbufKind::String: out.text(c, rb->resval.rstring ? rb->resval.rstring : L""); break;
        case ResbufKind::Point: out.point(c, rb->resval.rpoint); break;
        case ResbufKind::Real: out.real(c, rb->resval.rreal); break;
        case ResbufKind::Short: out.integer(c, rb->resval.rint); break;
        case ResbufKind::Long: out.integer(c, rb->resval.rlong); break;
        case ResbufKind::Int64: out.integer(c, rb->resval.mnInt64); break;
        case ResbufKind::Name: {
          AcDbObjectId id;
          id.setFromOldId(rb->resval.rlname[0]);
          out.tag(c, id.isValid() ? hex(id.handle().value()) : std::string("0"));
          break;
        }
        case ResbufKind::Binary: {
          static const char* digits = "0123456789ABCDEF";
          std::string v;
          for (int i = 0; i < rb->resval.rbinary.clen; ++i) {
            const auto b = static_cast<unsigned char>(rb->resval.rbinary.buf[i]);
            v += digits[b >> 4];
            v += digits[b & 15];
          }
          out.tag(c, v);
          break;
        }
        default: break;
      }
    }
    acutRelRb(chain);
  }

  template <class Fn>
  void forEachLive(const std::vector<AcDbObjectId>& ids, Fn fn) {
    for (const AcDbObjectId& id : ids) {
      if (!id.isValid() || id.isErased()) continue;
      if (const AcDbObject* obj = dbaccess::object(id)) fn(obj);
    }
  }

  // ---- sections ------------------------------------------------------------------------

  void writeHeader(TagSink& out) {
    out.tag(0, "SECTION");
    out.tag(2, "HEADER");
    std::vector<HeaderVar> vars = store_->header;
    auto set = [&](const std::string& name, Tags values) {
      for (HeaderVar& v : vars)
        if (v.name == name) {
          v.values = std::move(values);
          return;
        }
      vars.push_back(HeaderVar{name, std::move(values)});
    };
    set("$ACADVER", {Tag(1, kVersion)});
    set("$DWGCODEPAGE", {Tag(3, "ANSI_1252")});
    // Header values the host models, from the drawing itself.
    struct Known {
      const char* name;
      int code;
    };
    const Known known[] = {{"INSUNITS", 70}, {"LUPREC", 70},   {"MEASUREMENT", 70}, {"CLAYER", 8},
                           {"CELTYPE", 6},   {"CELTSCALE", 40}, {"CELWEIGHT", 370},  {"TEXTSTYLE", 7},
                           {"TEXTSIZE", 40}, {"DIMSTYLE", 2},   {"CMLSTYLE", 2},     {"TILEMODE", 70},
                           {"LTSCALE", 40},  {"PDMODE", 70},    {"PDSIZE", 40},      {"ATTMODE", 70}};
    for (const Known& k : known) {
      const std::wstring name = fromUtf8(k.name);
      resbuf v{};
      if (!db_->hasSysVar(name.c_str()) || db_->getSysVar(name.c_str(), v) != Acad::eOk) continue;
      const TagType type = tagTypeOf(k.code);
      switch (acutResbufKind(v.restype)) {
        case ResbufKind::String:
          if (type == TagType::String) set(std::string("$") + k.name, {Tag(k.code, toUtf8(v.resval.rstring ? v.resval.rstring : L""))});
          acutDelString(v.resval.rstring);
          break;
        case ResbufKind::Real:
          if (type == TagType::Double) set(std::string("$") + k.name, {Tag(k.code, formatDouble(v.resval.rreal))});
          break;
        case ResbufKind::Short:
          if (type == TagType::Int16) set(std::string("$") + k.name, {Tag(k.code, std::to_string(v.resval.rint))});
          break;
        case ResbufKind::Long:
          if (type == TagType::Int16) set(std::string("$") + k.name, {Tag(k.code, std::to_string(v.resval.rlong))});
          break;
        default: break;
      }
    }
    set("$HANDSEED", {Tag(5, hex(nextFresh_ + 1))});
    for (const HeaderVar& v : vars) {
      out.tag(9, v.name);
      writeRaw(v.values, out, 0, false);
    }
    out.tag(0, "ENDSEC");
  }

  void writeClasses(TagSink& out) {
    out.tag(0, "SECTION");
    out.tag(2, "CLASSES");
    for (const Record& r : store_->classes) out.tags(r.tags);
    out.tag(0, "ENDSEC");
  }

  void tableHead(TagSink& out, const std::string& name, std::uint64_t handle, int count) {
    auto it = store_->tableHeads.find(name);
    out.tag(0, "TABLE");
    out.tag(2, name);
    out.tag(5, hex(handle));
    out.tag(330, "0");
    out.tag(100, "AcDbSymbolTable");
    out.integer(70, count);
    if (name == "DIMSTYLE") out.tag(100, "AcDbDimStyleTable");
    (void)it;
  }

  void writeModelledTable(TagSink& out, const std::string& name, AcDbObjectId tableId) {
    auto* table = dbaccess::objectAs<AcDbSymbolTable>(tableId);
    if (!table) return;
    std::vector<const AcDbObject*> records;
    forEachLive(table->recordIds(), [&](const AcDbObject* obj) { records.push_back(obj); });
    const auto& extra = store_->extraTableEntries[name];
    tableHead(out, name, tableId.handle().value(), static_cast<int>(records.size() + extra.size()));
    for (const AcDbObject* rec : records) writeObject(rec, out);
    for (const Record& r : extra) writeRaw(r.tags, out, 0);
    out.tag(0, "ENDTAB");
  }

  void writeOtherTable(TagSink& out, const std::string& name) {
    for (const Table& t : store_->otherTables) {
      if (t.name != name) continue;
      writeRaw(t.head.tags, out, 0);
      for (const Record& r : t.entries) writeRaw(r.tags, out, 0);
      out.tag(0, "ENDTAB");
      return;
    }
    // A drawing made by the host: the table with its standard content.
    const std::uint64_t h = fresh();
    if (name == "APPID") {
      tableHead(out, name, h, 1);
      out.tag(0, "APPID");
      out.tag(5, hex(fresh()));
      out.tag(330, hex(h));
      out.tag(100, "AcDbSymbolTableRecord");
      out.tag(100, "AcDbRegAppTableRecord");
      out.tag(2, "ACAD");
      out.tag(70, "0");
    } else {
      tableHead(out, name, h, 0);
    }
    out.tag(0, "ENDTAB");
  }

  void writeTables(TagSink& out) {
    out.tag(0, "SECTION");
    out.tag(2, "TABLES");
    writeOtherTable(out, "VPORT");
    writeModelledTable(out, "LTYPE", db_->linetypeTableId());
    writeModelledTable(out, "LAYER", db_->layerTableId());
    writeModelledTable(out, "STYLE", db_->textStyleTableId());
    writeOtherTable(out, "VIEW");
    writeOtherTable(out, "UCS");
    writeOtherTable(out, "APPID");
    writeModelledTable(out, "DIMSTYLE", db_->dimStyleTableId());
    writeModelledTable(out, "BLOCK_RECORD", db_->blockTableId());
    for (const Table& t : store_->otherTables) {
      if (t.name == "VPORT" || t.name == "VIEW" || t.name == "UCS" || t.name == "APPID") continue;
      writeOtherTable(out, t.name);
    }
    out.tag(0, "ENDSEC");
  }

  void writeBlocks(TagSink& out) {
    out.tag(0, "SECTION");
    out.tag(2, "BLOCKS");
    auto* table = dbaccess::objectAs<AcDbBlockTable>(db_->blockTableId());
    if (table) {
      forEachLive(table->recordIds(), [&](const AcDbObject* obj) {
        const auto* btr = AcDbBlockTableRecord::cast(obj);
        if (!btr) return;
        const std::uint64_t own = obj->objectId().handle().value();
        auto ends = store_->blockEnds.find(obj->objectId().stub());
        const bool inEntities = obj->objectId() == db_->modelSpaceId() || obj->objectId() == db_->paperSpaceId();
        if (ends != store_->blockEnds.end() && !ends->second.first.empty()) {
          writeRaw(ends->second.first, out, 0);
        } else {
          out.tag(0, "BLOCK");
          out.tag(5, hex(fresh()));
          out.tag(330, hex(own));
          out.tag(100, "AcDbEntity");
          if (obj->objectId() == db_->paperSpaceId()) out.tag(67, "1");
          out.tag(8, "0");
          out.tag(100, "AcDbBlockBegin");
          out.text(2, btr->name());
          out.tag(70, "0");
          const double o[3] = {btr->origin().x, btr->origin().y, btr->origin().z};
          out.point(10, o);
          out.text(3, btr->name());
          out.tag(1, "");
        }
        if (!inEntities) forEachLive(btr->entityIds(), [&](const AcDbObject* e) { writeEntity(e, out); });
        if (ends != store_->blockEnds.end() && !ends->second.second.empty()) {
          writeRaw(ends->second.second, out, 0);
        } else {
          out.tag(0, "ENDBLK");
          out.tag(5, hex(fresh()));
          out.tag(330, hex(own));
          out.tag(100, "AcDbEntity");
          if (obj->objectId() == db_->paperSpaceId()) out.tag(67, "1");
          out.tag(8, "0");
          out.tag(100, "AcDbBlockEnd");
        }
      });
    }
    out.tag(0, "ENDSEC");
  }

  void writeEntities(TagSink& out) {
    out.tag(0, "SECTION");
    out.tag(2, "ENTITIES");
    for (AcDbObjectId space : {db_->modelSpaceId(), db_->paperSpaceId()})
      if (const auto* btr = dbaccess::objectAs<AcDbBlockTableRecord>(space))
        forEachLive(btr->entityIds(), [&](const AcDbObject* e) { writeEntity(e, out); });
    out.tag(0, "ENDSEC");
  }

  void writeObjects(TagSink& out) {
    out.tag(0, "SECTION");
    out.tag(2, "OBJECTS");
    const AcDbObjectId root = db_->namedObjectsDictionaryId();
    if (const AcDbObject* obj = dbaccess::object(root)) writeObject(obj, out);
    forEachLive(dbaccess::allObjects(db_), [&](const AcDbObject* obj) {
      if (obj->objectId() == root || AcDbEntity::cast(obj) || AcDbSymbolTable::cast(obj) ||
          AcDbSymbolTableRecord::cast(obj))
        return;
      writeObject(obj, out);
    });
    out.tag(0, "ENDSEC");
  }

  AcDbDatabase* db_;
  DrawingStore* store_;
  DrawingStore* empty_ = nullptr;
  std::uint64_t nextFresh_;
  std::unordered_map<std::uint64_t, std::uint64_t> map_;
};

}  // namespace

std::string renderDrawing(AcDbDatabase* db) { return DrawingWriter(db).run(); }

}  // namespace dxf
