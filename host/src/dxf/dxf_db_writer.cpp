#include "dxf_db_writer.h"

#include <algorithm>
#include <unordered_set>

#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbentity.h"
#include "dbsymtable.h"
#include "dbxrecord.h"
#include "dxf_completion.h"
#include "dxf_dbaccess.h"
#include "dxf_filer.h"
#include "dxf_handle_table.h"
#include "dxf_merge.h"
#include "dxf_store.h"
#include "dxf_text.h"
#include "dxf_types.h"
#include "dxf_unknown.h"
#include "dxf_upgrade.h"
#include "ent_subents.h"
#include "entaccess.h"

namespace dxf {

namespace {

constexpr const char* kVersion = "AC1027";

std::string hex(std::uint64_t h) { return formatHandle(h); }

bool isHandleCode(int code) { return code == 5 || code == 105 || tagTypeOf(code) == TagType::Handle; }

class DrawingWriter {
 public:
  explicit DrawingWriter(AcDbDatabase* db) : db_(db), store_(findStore(db)) {
    if (store_)
      empty_ = nullptr;
    else
      store_ = empty_ = new DrawingStore;
    nextFresh_ = dbaccess::nextHandle(db);
    keepRecordHandles();
  }
  ~DrawingWriter() { delete empty_; }

  // Writes the drawing to `out`. The header comes first, but its handle seed is known only
  // once the rest is written: the header goes first as `head`, or as it is before the rest
  // when that is empty, and the header as it is at the end takes its place when it is as
  // long. Gives that header when it is not (the drawing is to be written again with it),
  // else nothing.
  std::string write(TextDrain& out, std::string head) {
    // The objects are only read; the write access taken to read some changes nothing.
    struct Saving {
      DrawingStore& store;
      explicit Saving(DrawingStore& s) : store(s) { store.saving = true; }
      ~Saving() { store.saving = false; }
    } saving(*store_);
    if (head.empty()) head = headerBeforeTheRest();
    out.write(head);
    AsciiTagWriter body(out);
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
    body.flush();
    std::string last = header();
    if (last == head) return {};
    if (last.size() != head.size()) return last;
    out.overwrite(0, last);
    return {};
  }

 private:
  // ---- handles -------------------------------------------------------------------------

  std::uint64_t fresh() { return nextFresh_++; }

  // Whether an object of the database, erased or not, has the handle.
  bool hasObject(std::uint64_t handle) const {
    AcDbObjectId id;
    return handle && db_->getAcDbObjectId(id, false, AcDbHandle(handle)) == Acad::eOk && dbaccess::object(id);
  }

  // The object that took a handle of the read file, or nullptr.
  const AcDbObjectId* objectOfFile(std::uint64_t fileHandle) const {
    const AcDbObjectId* id = store_->byFileHandle.find(fileHandle);
    return id && id->isValid() ? id : nullptr;
  }

  // What a handle of the read file becomes: the handle of the object that took it, unless
  // erased, else the one writing gave it; 0 for none (yet).
  std::uint64_t mappedOf(std::uint64_t fileHandle) const {
    const AcDbObjectId* id = objectOfFile(fileHandle);
    if (id && !id->isErased()) return id->handle().value();
    const std::uint64_t* given = given_.find(fileHandle);
    return given ? *given : 0;
  }

  bool erasedInFile(std::uint64_t fileHandle) const {
    const AcDbObjectId* id = objectOfFile(fileHandle);
    return id && id->isErased();
  }

  // Records kept as read without an object of their own (tables the host does not model,
  // block begin and end records) keep their handles, unless an object has taken one.
  void keepRecordHandles() {
    for (const Table& t : store_->otherTables) {
      keepHandlesOf(t.head.tags);
      for (const Record& r : t.entries) keepHandlesOf(r.tags);
    }
    for (const auto& [name, records] : store_->extraTableEntries)
      for (const Record& r : records) keepHandlesOf(r.tags);
    for (const auto& [stub, ends] : store_->blockEnds) {
      keepHandlesOf(ends.first);
      keepHandlesOf(ends.second);
    }
  }

  // The records' own handles (a dimension style's is its 105), where nothing took them.
  void keepHandlesOf(const Tags& tags) {
    for (size_t i = 0; i < tags.size(); ++i) {
      if (tags[i].code != 0) continue;
      const bool dimStyle = tags[i].trimmed() == "DIMSTYLE";
      for (size_t k = i + 1; k < tags.size() && tags[k].code != 0; ++k) {
        if (tags[k].code != 105 && (tags[k].code != 5 || dimStyle)) continue;
        const std::uint64_t h = parseHandle(tags[k].value);
        if (h && !mappedOf(h) && !hasObject(h)) given_[h] = h;
        break;
      }
    }
  }

  // The output handle of a handle of the read file. A record written twice, or content
  // without an object of its own that is met for the first time, gets a fresh handle.
  std::string translate(std::string_view fileHandle, bool own) {
    const std::uint64_t h = parseHandle(fileHandle);
    if (h == 0) return "0";
    const std::uint64_t mapped = mappedOf(h);
    if (mapped && !own) return hex(mapped);
    if (!own && hasObject(h)) return hex(h);  // an object the host made
    // An object writes its own handle itself; a record as read takes its kept one once.
    if (mapped && !hasObject(mapped) && written_.insert(mapped).second) return hex(mapped);
    if (!own) return "0";  // a reference to something that is gone
    const std::uint64_t n = fresh();
    if (!mapped) given_[h] = n;
    return hex(n);
  }

  // Where writing records as read is: which record (from 1), its type, whether its own
  // handle is written, whether in its reactors.
  struct RawPlace {
    int record = 0;
    std::string_view type;
    bool ownSeen = false;
    bool reactors = false;
  };

  // Writes records as read. `ownHandle` replaces the first record's own handle (0: the
  // file's handle, translated). A record without a handle (older files) is given one.
  // `headDone`: the tags continue a record whose type and handle are written.
  void writeRaw(const Tags& tags, TagSink& out, std::uint64_t ownHandle, bool records = true, bool headDone = false) {
    RawPlace at{headDone ? 1 : 0, {}, headDone, false};
    for (size_t i = 0; i < tags.size(); ++i) {
      const Tag& t = tags[i];
      if (t.code == 0) {
        at = RawPlace{at.record + 1, t.trimmed(), false, false};
        out.tag(t.code, t.value);
        if (records && !hasOwnHandle(tags, i)) {
          at.ownSeen = true;
          out.tag(at.type == "DIMSTYLE" ? 105 : 5, hex(ownHandle && at.record == 1 ? ownHandle : fresh()));
        }
        continue;
      }
      writeRawGroup(t, at, ownHandle, out);
    }
  }

  // A group of a record as read, after its type.
  void writeRawGroup(const Tag& t, RawPlace& at, std::uint64_t ownHandle, TagSink& out) {
    if (t.code == 102) at.reactors = t.trimmed() == "{ACAD_REACTORS";
    // A dimension style's 5 is DIMBLK, a name.
    const bool own = !at.ownSeen && (t.code == 105 || (t.code == 5 && at.type != "DIMSTYLE"));
    if (own) {
      at.ownSeen = true;
      out.tag(t.code, ownHandle && at.record == 1 ? hex(ownHandle) : translate(t.value, true));
    } else if (t.code == 5 && at.type == "DIMSTYLE") {
      out.tag(t.code, t.value);
    } else {
      writeKept(t, out, at.reactors || listsLinks(at.type, t.code));
    }
  }

  // Links of a record that are a list of what it refers to: a group's entities, a block's
  // references.
  static bool listsLinks(std::string_view type, int code) {
    return (type == "GROUP" && code == 340) || (type == "BLOCK_RECORD" && code == 331);
  }

  // A group as read inside a record: its links name what the file's handles became. A
  // link to an object erased since names nothing, and is dropped from a list of them
  // (`listed`: a group no longer lists it).
  void writeKept(const Tag& t, TagSink& out, bool listed) {
    if (!isHandleCode(t.code) || t.code == 5) {
      out.tag(t.code, t.value);  // a 5 here is a sort key of a draw-order table: a value, not a link
    } else if (erasedInFile(parseHandle(t.value))) {
      if (!listed) out.tag(t.code, "0");
    } else {
      out.tag(t.code, translate(t.value, false));
    }
  }

  // The end of the head of the first record: the groups before its first subclass marker
  // (handle, application data, reactors, extension dictionary, owner).
  static size_t headEnd(const Tags& tags) {
    size_t i = 1;
    while (i < tags.size() && tags[i].code != 0 && tags[i].code != 100) ++i;
    return i;
  }

  // The groups of a head as read that the host does not model: application data
  // ("102 {NAME" ... "102 }") other than the reactors and the extension dictionary.
  static Tags unmodelledHead(const Tags& raw) {
    Tags kept;
    bool keep = false;
    for (size_t i = 1, end = headEnd(raw); i < end; ++i) {
      const Tag& t = raw[i];
      if (t.code == 102 && t.trimmed().substr(0, 1) == "{")
        keep = t.trimmed() != "{ACAD_REACTORS" && t.trimmed() != "{ACAD_XDICTIONARY";
      if (keep) kept.push_back(t);
      if (t.code == 102 && t.trimmed() == "}") keep = false;
    }
    return kept;
  }

  // The groups the object writes itself, completed as the format wants them.
  Tags fieldsOf(const AcDbObject* obj, const std::string& type, const Tags& raw) {
    TagCollector fields;
    TagFiler filer(fields, db_);
    obj->dxfOutFields(&filer);
    completeRecord(type, fields.tags());
    if (type == "DIMSTYLE") dimStyleHandle(fields.tags());
    if (!raw.empty()) listCaseTwins(obj, raw, fields.tags());
    return std::move(fields.tags());
  }

  // The record's type and head: the handle, owner, reactors and extension dictionary as the
  // host has them, with the application data of the record as read (`raw`, in the layout
  // with subclass markers, or empty). Gives the end of the head in `fields`.
  size_t writeHead(const std::string& type, const Tags& fields, const Tags& raw, TagSink& out) {
    out.tag(0, type);
    size_t end = 0;
    while (end < fields.size() && fields[end].code != 100) ++end;
    size_t i = 0;
    if (!fields.empty() && (fields[0].code == 5 || fields[0].code == 105)) out.tag(fields[i++]);
    if (!raw.empty()) writeRaw(unmodelledHead(raw), out, 0, false, true);
    for (; i < end; ++i) out.tag(fields[i]);
    return end;
  }

  // The end of the record's own groups: its extended data, or the record that follows
  // (attributes, vertices, kept with it).
  static size_t ownEnd(const Tags& raw) {
    size_t i = 1;
    while (i < raw.size() && raw[i].code != 0 && raw[i].code != 1001) ++i;
    return i;
  }

  // A record the host changed: its head from the host, with the application data as read;
  // its subclasses as read with the groups the host models taken from the host. With
  // `ownAsRead` (the object's own fields are unchanged) only an entity's common groups are
  // merged.
  void writeMerged(const std::string& type, const Tags& fields, const Tags& raw, bool ownAsRead, TagSink& out) {
    const size_t at = writeHead(type, fields, raw, out);
    const size_t from = headEnd(raw), to = std::max(from, ownEnd(raw));
    const std::span<const Tag> read(raw.data() + from, to - from);
    for (const MergedTag& m : mergeGroups(read, std::span<const Tag>(fields).subspan(at), ownAsRead)) {
      if (m.asRead)
        writeKept(*m.tag, out, listsLinks(type, m.tag->code));
      else
        out.tag(*m.tag);
    }
  }

  // A record of the layout without subclass markers, of an entity the host models: its
  // groups under the host's markers, its head and what follows its own groups as read.
  static Tags layOutEntity(const Tags& raw, const Tags& fields) {
    size_t at = 0;
    while (at < fields.size() && fields[at].code != 100) ++at;
    const size_t end = ownEnd(raw);
    Tags out{raw[0]};
    Tags own = layOutLikeHost(std::span<const Tag>(raw).subspan(1, end - 1), std::span<const Tag>(fields).subspan(at));
    out.insert(out.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    out.insert(out.end(), raw.begin() + static_cast<long>(end), raw.end());
    return out;
  }

  // Whether the first record of the tags has its groups under subclass markers (not the
  // layout of R12 files); false for no tags.
  static bool layered(const Tags& tags) {
    for (size_t i = 1; i < tags.size() && tags[i].code != 0; ++i)
      if (tags[i].code == 100) return true;
    return false;
  }

  // Whether the record starting at tags[start] (a group 0) has a handle of its own.
  static bool hasOwnHandle(const Tags& tags, size_t start) {
    const bool dimStyle = tags[start].trimmed() == "DIMSTYLE";  // its group 5 is DIMBLK
    for (size_t k = start + 1; k < tags.size() && tags[k].code != 0; ++k)
      if (tags[k].code == 105 || (tags[k].code == 5 && !dimStyle)) return true;
    return false;
  }

  // An entity with its attributes or vertices and their sequence end.
  void writeEntity(const AcDbObject* obj, TagSink& out) {
    writeObject(obj, out);
    auto* entity = AcDbEntity::cast(const_cast<AcDbObject*>(obj));
    ent_detail::SubentOwner* owner = subentOwnerOf(entity);
    if (!owner) return;
    const ent_detail::SubentList& list = ownedSubents(owner);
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

  // An object read from the file is written from its record as read while what the host
  // models of it is unchanged; once changed, as read with the groups the host models taken
  // from the host (only its head and common groups when its own fields are unchanged: an
  // extension dictionary made, reactors, layer or colour, what classifying does). Its
  // extended data and what else follows its own groups stay as read.
  void writeObject(const AcDbObject* obj, TagSink& out) {
    const AcDbObjectId id = obj->objectId();
    const ObjectRecord* rec = store_->objects.find(id);
    // An object read whose fingerprints were never taken had no write access since.
    bool same = rec && store_->fingerprintsPending && !store_->objects.fingerprinted(id), ownSame = false;
    if (rec && !same) {
      const Fingerprints now = fingerprintsOf(obj), then = store_->objects.fingerprints(id);
      same = now.whole == then.whole;
      ownSame = !same && then.whole != 0 && now.own == then.own;
    }
    if (!rec) rec = sourceRecord(obj);
    Tags raw = rec ? laterLayout(obj, rec->tags()) : Tags{};
    if (same && layered(raw)) {
      writeRaw(raw, out, id.handle().value());
      return;
    }
    const std::string type = rec ? rec->dxfType() : dxfTypeOf(obj);
    if (type.empty()) return;
    writeChanged(obj, type, raw, ownSame, out);
    if (!rec) return;
    // What the fields do not cover: extended data, then sub-entities (attributes, vertices).
    writeRaw(Tags(raw.begin() + static_cast<long>(ownEnd(raw)), raw.end()), out, 0, false);
  }

  // A record of an R12 file: table records, block ends and entities the host does not
  // model get the later layout; an entity the host models gets the host's when written.
  Tags laterLayout(const AcDbObject* obj, Tags raw) {
    const bool modelledEntity = AcDbEntity::cast(obj) && !DxfUnknownEntity::cast(obj);
    if (modelledEntity || raw.empty() || layered(raw)) return raw;
    return upgradeR12Record(raw, hex(obj->ownerId().handle().value()), DxfUnknownEntity::cast(obj) != nullptr);
  }

  // An object changed since read, or made by the host (`raw` empty).
  void writeChanged(const AcDbObject* obj, const std::string& type, Tags& raw, bool ownSame, TagSink& out) {
    if (const auto* xr = AcDbXrecord::cast(obj)) {
      out.tag(0, type);
      writeXrecord(xr, out);
      return;
    }
    const Tags fields = fieldsOf(obj, type, raw);
    if (!raw.empty() && !layered(raw) && AcDbEntity::cast(obj)) raw = layOutEntity(raw, fields);
    if (layered(raw)) {
      writeMerged(type, fields, raw, ownSame, out);
      return;
    }
    const size_t at = writeHead(type, fields, Tags{}, out);
    for (size_t i = at; i < fields.size(); ++i) out.tag(fields[i]);
  }

  // The record of the object read that a copy of an object the host does not model copies.
  const ObjectRecord* sourceRecord(const AcDbObject* obj) const {
    AcDbObjectId source;
    if (const auto* u = DxfUnknownObject::cast(obj)) source = u->sourceId();
    if (const auto* u = DxfUnknownEntity::cast(obj)) source = u->sourceId();
    return source.isNull() ? nullptr : store_->objects.find(source);
  }

  // Entries of a dictionary as read that the host's dictionary could not hold (keys that
  // differ from others only in letter case): still listed while their objects live.
  void listCaseTwins(const AcDbObject* obj, const Tags& raw, Tags& fields) {
    const auto* dict = AcDbDictionary::cast(obj);
    if (!dict) return;
    for (size_t i = 1; i + 1 < raw.size() && raw[i].code != 0; ++i) {
      if (raw[i].code != 3 || (raw[i + 1].code != 350 && raw[i + 1].code != 360)) continue;
      const AcDbObjectId* found = store_->byFileHandle.find(parseHandle(raw[i + 1].value));
      if (!found || !found->isValid() || found->isErased()) continue;
      const AcDbObject* entry = dbaccess::object(*found);
      if (!entry || entry->ownerId() != obj->objectId() || dict->has(*found)) continue;
      fields.push_back(raw[i]);
      fields.emplace_back(raw[i + 1].code, hex(found->handle().value()));
    }
  }

  // A dimension style names its handle with group 105: its group 5 is DIMBLK.
  static void dimStyleHandle(Tags& tags) {
    for (Tag& t : tags)
      if (t.code == 5) {
        t.code = 105;
        return;
      }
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

  // The version written: the file's own from R2007 on (UTF-8, the record layouts the host
  // writes); older drawings and new ones are written as R2013.
  std::string version() const {
    const std::string& read = store_->info.version;
    return versionIsUtf8(read) ? read : kVersion;
  }

  // The comments and the header section.
  std::string header() {
    AsciiTagWriter head;
    head.tags(store_->comments);
    writeHeader(head);
    return head.take();
  }

  // The header as it would be written before the rest, without taking the handles it
  // would take.
  std::string headerBeforeTheRest() {
    const std::uint64_t fresh = nextFresh_;
    const HandleTable<std::uint64_t> given = given_;
    const HandleTable<bool> written = written_;
    std::string text = header();
    nextFresh_ = fresh;
    given_ = given;
    written_ = written;
    return text;
  }

  // The header as read, with what the host changed since: variables the file did not have
  // are not added unless their value changed, and the others keep their text as read.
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
    auto has = [&](const std::string& name) {
      return std::any_of(vars.begin(), vars.end(), [&](const HeaderVar& v) { return v.name == name; });
    };
    set("$ACADVER", {Tag(1, version())});
    if (!has("$DWGCODEPAGE") && store_->header.empty()) set("$DWGCODEPAGE", {Tag(3, "ANSI_1252")});
    for (HeaderVar& v : modelledHeader(db_)) {
      const auto before = std::find_if(store_->headerAtRead.begin(), store_->headerAtRead.end(),
                                       [&](const HeaderVar& r) { return r.name == v.name; });
      if (before != store_->headerAtRead.end() && sameValues(before->values, v.values)) continue;
      set(v.name, std::move(v.values));
    }
    set("$HANDSEED", {Tag(5, hex(nextFresh_))});
    for (const HeaderVar& v : vars) {
      out.tag(9, v.name);
      writeRaw(v.values, out, 0, false);
    }
    out.tag(0, "ENDSEC");
  }

  static bool sameValues(const Tags& a, const Tags& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].code != b[i].code || a[i].value != b[i].value) return false;
    return true;
  }

  void writeClasses(TagSink& out) {
    out.tag(0, "SECTION");
    out.tag(2, "CLASSES");
    for (const Record& r : store_->classes) out.tags(r.tags);
    out.tag(0, "ENDSEC");
  }

  // A table's head: its application data as read and, for a table the host models, its
  // reactors and extension dictionary as the host has them.
  void tableHead(TagSink& out, const std::string& name, std::uint64_t handle, int count,
                 const AcDbObject* table = nullptr, const std::vector<const AcDbObject*>& styles = {}) {
    out.tag(0, "TABLE");
    out.tag(2, name);
    out.tag(5, hex(handle));
    if (auto read = store_->tableHeads.find(name); read != store_->tableHeads.end())
      writeRaw(unmodelledHead(read->second.tags), out, 0, false, true);
    if (table) {
      TagCollector fields;
      TagFiler filer(fields, db_);
      table->AcDbObject::dxfOutFields(&filer);
      bool inBraces = false;  // the owner, outside them, is written below
      for (size_t i = 1; i < fields.tags().size() && fields.tags()[i].code != 100; ++i) {
        const Tag& t = fields.tags()[i];
        if (t.code == 102) inBraces = t.trimmed() != "}";
        if (t.code == 102 || inBraces) out.tag(t);
      }
    }
    out.tag(330, "0");
    out.tag(100, "AcDbSymbolTable");
    out.integer(70, count);
    if (name != "DIMSTYLE") return;
    // The dimension style table lists its styles once more.
    out.tag(100, "AcDbDimStyleTable");
    out.integer(71, static_cast<int>(styles.size()));
    for (const AcDbObject* style : styles) out.tag(340, hex(style->objectId().handle().value()));
  }

  void writeModelledTable(TagSink& out, const std::string& name, AcDbObjectId tableId) {
    auto* table = dbaccess::objectAs<AcDbSymbolTable>(tableId);
    if (!table) return;
    std::vector<const AcDbObject*> records;
    forEachLive(table->recordIds(), [&](const AcDbObject* obj) { records.push_back(obj); });
    const auto& extra = store_->extraTableEntries[name];
    tableHead(out, name, tableId.handle().value(), static_cast<int>(records.size() + extra.size()), table, records);
    for (const AcDbObject* rec : records) writeObject(rec, out);
    for (const Record& r : extra) writeRaw(upgradeR12Record(r.tags, hex(tableId.handle().value())), out, 0);
    out.tag(0, "ENDTAB");
  }

  void writeOtherTable(TagSink& out, const std::string& name) {
    for (const Table& t : store_->otherTables) {
      if (t.name != name) continue;
      if (!lacksSubclassMarkers(t.head.tags)) {
        writeRaw(t.head.tags, out, 0);
        for (const Record& r : t.entries) writeRaw(r.tags, out, 0);
      } else {
        // An R12 table: the head of later versions, records owned by it.
        const Tag* own = t.head.find(5);
        const std::string h = translate(own ? own->value : std::string_view(), true);
        const std::uint64_t head = h == "0" ? fresh() : parseHandle(h);
        if (!mappedOf(head)) given_[head] = head;
        tableHead(out, name, head, static_cast<int>(t.entries.size()));
        for (const Record& r : t.entries) writeRaw(upgradeR12Record(r.tags, hex(head)), out, 0);
      }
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
          writeRaw(upgradeR12Record(ends->second.first, hex(own)), out, 0);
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
          writeRaw(upgradeR12Record(ends->second.second, hex(own)), out, 0);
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
    // In handle order: the same drawing is written the same whatever order its objects
    // were made in.
    std::vector<AcDbObjectId> ids = dbaccess::allObjects(db_);
    std::stable_sort(ids.begin(), ids.end(), [](const AcDbObjectId& a, const AcDbObjectId& b) {
      return a.handle().value() < b.handle().value();
    });
    forEachLive(ids, [&](const AcDbObject* obj) {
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
  HandleTable<std::uint64_t> given_;  // handles of the file that writing gave an output handle
  HandleTable<bool> written_;         // kept handles of records written so far
};

}  // namespace

std::vector<HeaderVar> modelledHeader(AcDbDatabase* db) {
  std::vector<HeaderVar> vars;
  struct Known {
    const char* name;
    int code;
  };
  const Known known[] = {{"INSUNITS", 70}, {"LUPREC", 70},    {"MEASUREMENT", 70}, {"CLAYER", 8},
                         {"CELTYPE", 6},   {"CELTSCALE", 40}, {"CELWEIGHT", 370},  {"TEXTSTYLE", 7},
                         {"TEXTSIZE", 40}, {"DIMSTYLE", 2},   {"CMLSTYLE", 2},     {"TILEMODE", 70},
                         {"LTSCALE", 40},  {"PDMODE", 70},    {"PDSIZE", 40},      {"ATTMODE", 70}};
  for (const Known& k : known) {
    const std::wstring name = fromUtf8(k.name);
    resbuf v{};
    if (!db->hasSysVar(name.c_str()) || db->getSysVar(name.c_str(), v) != Acad::eOk) continue;
    const TagType type = tagTypeOf(k.code);
    const std::string var = std::string("$") + k.name;
    switch (acutResbufKind(v.restype)) {
      case ResbufKind::String:
        if (type == TagType::String)
          vars.push_back({var, {Tag(k.code, toUtf8(v.resval.rstring ? v.resval.rstring : L""))}});
        acutDelString(v.resval.rstring);
        break;
      case ResbufKind::Real:
        if (type == TagType::Double) vars.push_back({var, {Tag(k.code, formatDouble(v.resval.rreal))}});
        break;
      case ResbufKind::Short:
        if (type == TagType::Int16) vars.push_back({var, {Tag(k.code, std::to_string(v.resval.rint))}});
        break;
      case ResbufKind::Long:
        if (type == TagType::Int16) vars.push_back({var, {Tag(k.code, std::to_string(v.resval.rlong))}});
        break;
      default: break;
    }
  }
  return vars;
}

void writeDrawing(AcDbDatabase* db, TextDrain& out) {
  std::string head = DrawingWriter(db).write(out, {});
  if (head.empty()) return;
  // The same drawing written again gives the same header.
  out.restart();
  DrawingWriter(db).write(out, std::move(head));
}

}  // namespace dxf
