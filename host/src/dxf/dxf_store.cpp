#include "dxf_store.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_set>

#include "acstring.h"
#include "adsdef.h"
#include "dbdatabase.h"
#include "dbentity.h"
#include "dbfiler.h"
#include "dbhost.h"
#include "dbobject.h"
#include "dbxrecord.h"
#include "dxf_memory.h"
#include "dxf_tokenizer.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gescl3d.h"
#include "gevec2d.h"
#include "gevec3d.h"

namespace dxf {

namespace {

// Stores are keyed by the database and by the serial number of its block table's id:
// serial numbers are never given twice in a session, so a later database at the same
// address never sees a stale store.
struct Key {
  const AcDbDatabase* db;
  Adesk::IntPtr blockTable;
  bool operator<(const Key& o) const { return db != o.db ? db < o.db : blockTable < o.blockTable; }
};

std::map<Key, std::unique_ptr<DrawingStore>>& stores() {
  // Never destroyed: databases may outlive the program's statics.
  static auto* const s = [] {
    auto* made = new std::map<Key, std::unique_ptr<DrawingStore>>;
    // What was read for a drawing goes with it.
    AcDbHost::addDatabaseGoneListener([made](const AcDbDatabase* db) {
      for (auto it = made->begin(); it != made->end();) it = it->first.db == db ? made->erase(it) : std::next(it);
    });
    return made;
  }();
  return *s;
}

// Forgets the stores of databases that are gone or were emptied and rebuilt (no reactor
// is attached to the database: its reactor list belongs to the program).
void purgeStale() {
  auto& s = stores();
  for (auto it = s.begin(); it != s.end();) {
    const AcDbDatabase* db = it->first.db;
    const bool live = AcDbHost::isLiveDatabase(db) && db->blockTableId().asOldId() == it->first.blockTable;
    it = live ? std::next(it) : s.erase(it);
  }
}

// Hashes the groups an object writes as their values are (code, length and value bytes):
// nothing is formatted as text, which took most of the time of a fingerprint.
// The second hash starts at the first subclass marker after the head (handle, reactors,
// extension dictionary, owner) and, for an entity, after its common groups.
class HashFiler : public AcDbDxfFiler {
 public:
  explicit HashFiler(AcDbDatabase* db) : db_(db) {}
  static constexpr std::uint64_t kBasis = 1469598103934665603ull;
  std::uint64_t hash = kBasis;
  std::uint64_t own = kBasis;

  Acad::ErrorStatus rewindFiler() override { return Acad::eOk; }
  Acad::ErrorStatus filerStatus() const override { return Acad::eOk; }
  void resetFilerStatus() override {}
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  AcDbDatabase* database() const override { return db_; }
  bool includesDefaultValues() const override { return false; }

  Acad::ErrorStatus writeObjectId(AcDb::DxfCode c, const AcDbObjectId& id) override {
    return integer(c, id.isNull() ? 0 : static_cast<long long>(id.handle().value()));
  }
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode c, const AcDbHandle& h) override {
    return integer(c, static_cast<long long>(h.value()));
  }
  Acad::ErrorStatus writeString(AcDb::DxfCode c, const ACHAR* text) override {
    const std::wstring_view t = text ? std::wstring_view(text) : std::wstring_view();
    if (c == 100 && !ownStarted_) {
      // An entity's common groups come first; the object's own start at the next marker.
      ownStarted_ = t != L"AcDbEntity";
    }
    return group(c, t.data(), t.size() * sizeof(wchar_t));
  }
  Acad::ErrorStatus writeString(AcDb::DxfCode c, const AcString& text) override {
    return writeString(c, text.kACharPtr());
  }
  Acad::ErrorStatus writeBChunk(AcDb::DxfCode c, const ads_binary& chunk) override {
    return group(c, chunk.buf, chunk.clen > 0 ? static_cast<size_t>(chunk.clen) : 0);
  }
  Acad::ErrorStatus writeInt8(AcDb::DxfCode c, Adesk::Int8 v) override { return integer(c, v); }
  Acad::ErrorStatus writeInt16(AcDb::DxfCode c, Adesk::Int16 v) override { return integer(c, v); }
  Acad::ErrorStatus writeInt32(AcDb::DxfCode c, Adesk::Int32 v) override { return integer(c, v); }
  Acad::ErrorStatus writeInt64(AcDb::DxfCode c, Adesk::Int64 v) override { return integer(c, v); }
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode c, Adesk::UInt8 v) override { return integer(c, v); }
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode c, Adesk::UInt16 v) override { return integer(c, v); }
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode c, Adesk::UInt32 v) override { return integer(c, v); }
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode c, Adesk::Boolean v) override { return integer(c, v ? 1 : 0); }
  Acad::ErrorStatus writeBool(AcDb::DxfCode c, bool v) override { return integer(c, v ? 1 : 0); }
  Acad::ErrorStatus writeDouble(AcDb::DxfCode c, double v, int) override { return real(c, v); }
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode c, const AcGePoint2d& p, int) override { return xyz(c, p.x, p.y); }
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode c, const AcGePoint3d& p, int) override { return xyz(c, p.x, p.y, &p.z); }
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode c, const AcGeVector2d& v, int) override { return xyz(c, v.x, v.y); }
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode c, const AcGeVector3d& v, int) override {
    return xyz(c, v.x, v.y, &v.z);
  }
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode c, const AcGeScale3d& s, int) override {
    return xyz(c, s.sx, s.sy, &s.sz);
  }

 private:
  Acad::ErrorStatus group(int code, const void* p, size_t n) {
    const std::uint64_t head = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(code)) << 32) ^ n;
    mix(hash, head, p, n);
    if (ownStarted_) mix(own, head, p, n);
    return Acad::eOk;
  }
  Acad::ErrorStatus integer(int code, long long v) { return group(code, &v, sizeof v); }
  Acad::ErrorStatus real(int code, double v) {
    if (v == 0.0) v = 0.0;  // -0.0 writes as 0.0
    return group(code, &v, sizeof v);
  }
  Acad::ErrorStatus xyz(int code, double x, double y, const double* z = nullptr) {
    real(code, x);
    real(code + 10, y);
    if (z) real(code + 20, *z);
    return Acad::eOk;
  }
  // Eight bytes a step: the values are mostly numbers of eight bytes.
  static void mix(std::uint64_t& h, std::uint64_t head, const void* data, size_t n) {
    step(h, head);
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      step(h, w);
    }
    if (n) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, n);
      step(h, w);
    }
  }
  static void step(std::uint64_t& h, std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }

  AcDbDatabase* db_;
  bool ownStarted_ = false;
};

}  // namespace

namespace {
// The few record types of a session, each kept once.
const std::string* internedType(std::string_view type) {
  // The types met last, looked up without the lock: a drawing has few of them.
  thread_local const std::string* recent[8] = {};
  thread_local unsigned next = 0;
  for (const std::string* r : recent)
    if (r && *r == type) return r;
  static std::mutex mutex;
  static auto* names = new std::unordered_set<std::string>;
  std::lock_guard lock(mutex);
  const std::string* found = &*names->emplace(type).first;
  recent[next++ % 8] = found;
  return found;
}
}  // namespace

namespace {
// The type of a record not yet typed: one is made for every object read, looked up once.
const std::string* untypedRecord() {
  static const std::string* const untyped = internedType({});
  return untyped;
}
}  // namespace

ObjectRecord::ObjectRecord() : type_(untypedRecord()) {}

void ObjectRecord::setDxfType(std::string_view type) { type_ = internedType(type); }

void ObjectRecord::forget() {
  if (size_ == kTags) delete static_cast<const Tags*>(data_);
  data_ = nullptr;
  size_ = 0;
}

void ObjectRecord::keep(Record&& record) {
  forget();
  line_ = static_cast<std::int32_t>(record.line());
  if (record.hasBytes()) {
    data_ = record.bytes().data();
    size_ = static_cast<std::uint32_t>(record.bytes().size());  // below kTags: see Record::setBytes
  } else if (!record.tags.empty()) {
    data_ = new Tags(std::move(record.tags));
    size_ = kTags;
  }
  record = Record();
}

Tags ObjectRecord::tags() const {
  if (size_ == kTags) return *static_cast<const Tags*>(data_);
  if (data_) return tokenizeRecord(std::string_view(static_cast<const char*>(data_), size_), line_);
  return {};
}

void FileHandleIndex::reserve(size_t n, std::uint64_t denseBelow) {
  if (size() == 0 && dense_.empty() && denseBelow > 0 && denseBelow <= 2 * n + 1024) {
    reserveInLargePages(dense_, static_cast<size_t>(denseBelow));
    dense_.assign(static_cast<size_t>(denseBelow), AcDbObjectId::kNull);
    return;
  }
  table_.reserve(table_.size() + n);
}

void FileHandleIndex::set(std::uint64_t handle, AcDbObjectId id) {
  if (handle < dense_.size()) {
    AcDbObjectId& slot = dense_[handle];
    // One place a handle: the table keeps a handle it holds (and one listed with no object).
    if (!id.isNull() && !table_.contains(handle)) {
      inDense_ += slot.isNull();
      slot = id;
      return;
    }
    if (!slot.isNull()) {
      slot = AcDbObjectId::kNull;
      --inDense_;
    }
  }
  table_[handle] = id;
}

Record ObjectRecord::record() const {
  if (size_ == kTags) return Record(*static_cast<const Tags*>(data_));
  Record r;
  if (data_) r.setBytes(std::string_view(static_cast<const char*>(data_), size_), line_);
  return r;
}

void ObjectRecords::reserve(size_t n) {
  if (!dense_.empty() || denseRoom_ != 0) {
    index_.reserve(index_.size() + n);
    return;
  }
  // The span starts at the first record's object; the reader makes objects beside those
  // of the records it reads (extension dictionaries, standard records).
  denseRoom_ = n + n / 8 + 1024;
  reserveInLargePages(dense_, denseRoom_);
}

std::uint32_t* ObjectRecords::denseSlot(std::uint64_t key, bool make) {
  if (dense_.empty() && (!make || denseRoom_ == 0)) return nullptr;
  if (dense_.empty()) denseFrom_ = key;  // the first record of a read
  if (key < denseFrom_) return nullptr;
  const std::uint64_t at = key - denseFrom_;
  if (at < dense_.size()) return &dense_[static_cast<size_t>(at)];
  if (!make || at >= denseRoom_) return nullptr;
  dense_.resize(static_cast<size_t>(at) + 1, 0);
  return &dense_[static_cast<size_t>(at)];
}

ObjectRecord& ObjectRecords::operator[](AcDbObjectId id) {
  const std::uint64_t key = keyOf(id);
  std::uint32_t place;
  if (std::uint32_t* slot = denseSlot(key, true)) {
    if (*slot) return records_[*slot - 1].second;
    place = static_cast<std::uint32_t>(records_.size());
    *slot = place + 1;
  } else {
    auto [at, made] = index_.insert(key);
    if (!made) return records_[*at].second;
    place = *at = static_cast<std::uint32_t>(records_.size());
  }
  records_.emplace_back(std::piecewise_construct, std::forward_as_tuple(id.stub()), std::forward_as_tuple());
  return records_[place].second;
}

size_t ObjectRecords::placeOf(AcDbObjectId id) const {
  if (id.isNull()) return SIZE_MAX;
  const std::uint64_t key = keyOf(id);
  if (key >= denseFrom_ && key - denseFrom_ < dense_.size()) {
    const std::uint32_t place = dense_[static_cast<size_t>(key - denseFrom_)];
    if (place) return place - 1;
  }
  const std::uint32_t* at = index_.find(key);
  return at ? *at : SIZE_MAX;
}

const ObjectRecord* ObjectRecords::find(AcDbObjectId id) const {
  const size_t place = placeOf(id);
  return place == SIZE_MAX ? nullptr : &records_[place].second;
}

Fingerprints ObjectRecords::fingerprints(AcDbObjectId id) const {
  const size_t place = placeOf(id);
  return isTaken(place) ? fingerprints_[place] : Fingerprints{};
}

bool ObjectRecords::fingerprinted(AcDbObjectId id) const { return isTaken(placeOf(id)); }

void ObjectRecords::makeRoomForFingerprints() {
  // Taken for the first object written, room for all: a drawing's worth of new memory.
  if (fingerprints_.capacity() < records_.size()) reserveInLargePages(fingerprints_, records_.size());
  fingerprints_.resize(records_.size());
  taken_.resize(records_.size(), false);
}

DrawingStore& storeOf(AcDbDatabase* db) {
  const Key key{db, db->blockTableId().asOldId()};
  auto& s = stores();
  auto it = s.find(key);
  if (it != s.end()) return *it->second;
  purgeStale();
  return *s.emplace(key, std::make_unique<DrawingStore>()).first->second;
}

DrawingStore* findStore(const AcDbDatabase* db) {
  if (!db) return nullptr;
  auto& s = stores();
  auto it = s.find(Key{db, db->blockTableId().asOldId()});
  return it == s.end() ? nullptr : it->second.get();
}

Fingerprints fingerprintsOf(const AcDbObject* obj) {
  HashFiler filer(obj->database());
  obj->dxfOutFields(&filer);
  return {filer.hash, filer.own};
}

namespace {

Fingerprints fingerprintsOfStub(AcDbStub* stub) {
  const AcDbObject* obj = AcDbHost::objectOf(AcDbObjectId(stub));
  return obj ? fingerprintsOf(obj) : Fingerprints{};
}

// Whether what changes under the object's own write access shows in its groups alone: an
// XRecord's data is named by no other object, and its write access reaches no other object.
// Anything else may be named by others (a layer, a style, a block) or reach objects it owns.
bool changesAlone(const AcDbObject* obj) { return AcDbXrecord::cast(obj) != nullptr; }

// Takes the fingerprints of the object about to change, or of every object read when the
// change may show in other objects' groups.
void takeFingerprints(const AcDbObject* obj, bool erasing) {
  const AcDbDatabase* db = obj->database();
  DrawingStore* store = findStore(db);
  if (!store || !store->fingerprintsPending) {
    AcDbHost::watchWrites(db, false);
    return;
  }
  if (store->saving) return;  // a save only reads; the next write decides
  if (!erasing && changesAlone(obj)) {
    store->objects.takeFingerprints(obj->objectId(), &fingerprintsOfStub);
    return;
  }
  AcDbHost::watchWrites(db, false);
  store->fingerprintsPending = false;
  store->objects.takeFingerprints(&fingerprintsOfStub);
}

}  // namespace

void fingerprintOnFirstWrite(AcDbDatabase* db) {
  storeOf(db).fingerprintsPending = true;
  AcDbHost::setWriteWatcher(&takeFingerprints);
  AcDbHost::watchWrites(db, true);
}

std::uint64_t parseHandle(std::string_view text) {
  text = trimBlanks(text);
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  return ec == std::errc() && p == text.data() + text.size() ? v : 0;
}

}  // namespace dxf
