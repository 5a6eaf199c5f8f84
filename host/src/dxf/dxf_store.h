#pragma once
// What a drawing read from a DXF file keeps beside its database objects, so that saving
// loses nothing: the header and class records as read, the tables the host does not model,
// unknown sections, and per object its record as read (with the file's handles) and a
// fingerprint of the object's own fields as read. An object whose fields still give the
// same fingerprint at saving time is written back from its record. A fingerprint is taken
// just before the object is first given write access: until then it cannot differ from its
// record, and a drawing only read and saved needs none. A change that other objects' groups
// show (a name, a layout, an erasure) takes those of every object first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbhost.h"
#include "dbid.h"
#include "dxf_handle_table.h"
#include "dxf_memory.h"
#include "dxf_structure.h"

class AcDbDatabase;
class AcDbObject;

namespace dxf {

// Hashes of the groups the object writes itself (dxfOutFields): all of them, and its own:
// those after the head (handle, reactors, extension dictionary, owner) and after an
// entity's common groups (layer, colour, linetype, ...).
struct Fingerprints {
  std::uint64_t whole = 0;
  std::uint64_t own = 0;
};

// The record of an object as read, with the file's handles. Most records are kept as the
// bytes of the file they were read from and split into tags again when the drawing is
// written: a record's tags take several times the memory of its text. A record the bytes
// would not give back (decoded values, a binary file, parts joined) keeps its tags.
// Twenty-four bytes: one is kept per object of a drawing read.
class ObjectRecord {
 public:
  ObjectRecord();
  ObjectRecord(const ObjectRecord&) = delete;
  ObjectRecord& operator=(const ObjectRecord&) = delete;
  ~ObjectRecord() { forget(); }

  // "LINE", "DICTIONARY", ...
  const std::string& dxfType() const { return *type_; }
  void setDxfType(std::string_view type);
  // Keeps the record, as its bytes when it knows them; replaces what was kept before.
  // The record is left empty.
  void keep(Record&& record);
  // The record as read; the values view the file's bytes, which the store keeps.
  Tags tags() const;
  // The record kept, to read again: it views the kept bytes (or holds a copy of the tags).
  Record record() const;
  bool keptAsBytes() const { return size_ != kTags && data_ != nullptr; }
  long line() const { return line_; }

 private:
  static constexpr std::uint32_t kTags = UINT32_MAX;  // size_ when data_ is a Tags*
  void forget();

  const std::string* type_;
  const void* data_ = nullptr;  // the bytes from the record's type to the end of its last value, or its Tags
  std::uint32_t size_ = 0;
  std::int32_t line_ = 0;  // of the record's "0" group
};

// The objects that took the handles of the file, by handle. A file's handles run from 1 to
// just below its handle seed, nearly all used: those below a bound given ahead are held in
// an array of one id each (half the memory of a table slot, and no probing); the others,
// and a handle listed with no object, in a table.
class FileHandleIndex {
 public:
  // Room for `n` handles; handles below `denseBelow` go into the array when about as many
  // are to come (set once, while the index is empty).
  void reserve(size_t n, std::uint64_t denseBelow = 0);
  const AcDbObjectId* find(std::uint64_t handle) const {
    if (handle < dense_.size() && !dense_[handle].isNull()) return &dense_[handle];
    return table_.find(handle);
  }
  bool contains(std::uint64_t handle) const { return find(handle) != nullptr; }
  void set(std::uint64_t handle, AcDbObjectId id);
  size_t size() const { return inDense_ + table_.size(); }
  template <class F>
  void forEach(F&& f) const {
    for (size_t h = 0; h < dense_.size(); ++h)
      if (!dense_[h].isNull()) f(std::uint64_t{h}, dense_[h]);
    table_.forEach(f);
  }

 private:
  std::vector<AcDbObjectId> dense_;  // by handle; kNull: in the table or not listed
  size_t inDense_ = 0;
  HandleTable<AcDbObjectId> table_;
};

// The records of a drawing's objects in the order they were read, found by the object's
// id: records lie one after another (no heap node each), and what walks them all walks
// memory in order. Ids are looked up by their serial numbers, which objects made one
// after another take one after another: the serials of a read's objects fill a span,
// indexed by an array (four bytes an object, no probing); others go into a table. The
// records lie in large pages: one is written for every object a read makes.
class ObjectRecords {
 public:
  // Room for `n` more records, of objects made from now on.
  void reserve(size_t n);
  // The record of the object, made empty when it has none.
  ObjectRecord& operator[](AcDbObjectId id);
  const ObjectRecord* find(AcDbObjectId id) const;
  bool contains(AcDbObjectId id) const { return find(id) != nullptr; }
  size_t size() const { return records_.size(); }
  // The fingerprints of the object's fields when they were taken (zero before, and for an
  // object without a record); kept beside the records, and only once taken.
  Fingerprints fingerprints(AcDbObjectId id) const;
  bool fingerprinted(AcDbObjectId id) const;
  // Takes them of the object, unless taken or it has no record: `of(stub)`.
  template <class F>
  void takeFingerprints(AcDbObjectId id, F&& of) {
    const size_t place = placeOf(id);
    if (place == SIZE_MAX || isTaken(place)) return;
    makeRoomForFingerprints();
    fingerprints_[place] = of(records_[place].first);
    taken_[place] = true;
  }
  // Takes them of every record's object not taken yet, in the order the objects were read
  // (and made, close together in memory).
  template <class F>
  void takeFingerprints(F&& of) {
    makeRoomForFingerprints();
    for (size_t i = 0; i < records_.size(); ++i) {
      if (taken_[i]) continue;
      fingerprints_[i] = of(records_[i].first);
      taken_[i] = true;
    }
  }

 private:
  static std::uint64_t keyOf(AcDbObjectId id) { return AcDbHost::serialOf(id); }
  // The slot of a key in dense_, made when `make` and the key lies near the span; nullptr
  // when the key belongs in the table.
  std::uint32_t* denseSlot(std::uint64_t key, bool make);
  SegmentedList<std::pair<AcDbStub*, ObjectRecord>> records_;
  std::uint64_t denseFrom_ = 0;             // the key of dense_[0]
  size_t denseRoom_ = 0;                    // how far dense_ may grow
  std::vector<std::uint32_t> dense_;        // the place in records_ + 1, by keyOf - denseFrom_; 0: none
  HandleTable<std::uint32_t> index_;        // the place in records_, by keyOf, of keys outside dense_
  std::vector<Fingerprints> fingerprints_;  // by place in records_, once one is taken
  std::vector<bool> taken_;                 // by place in records_: fingerprints_ holds its
  // The place in records_ of the object's record, or SIZE_MAX.
  size_t placeOf(AcDbObjectId id) const;
  bool isTaken(size_t place) const { return place < taken_.size() && taken_[place]; }
  void makeRoomForFingerprints();
};

struct DrawingStore {
  std::vector<std::shared_ptr<const std::string>> files;  // the bytes the kept tags view
  FileInfo info;
  Tags comments;
  std::vector<HeaderVar> header;
  std::vector<HeaderVar> headerAtRead;  // the modelled variables' values right after reading
  std::vector<Record> classes;
  std::vector<Table> otherTables;                                  // VPORT, VIEW, UCS, APPID, ... with their records
  std::map<std::string, Record> tableHeads;                        // TABLE records as read
  std::map<std::string, std::vector<Record>> extraTableEntries;    // records the host refused
  std::unordered_map<AcDbStub*, std::pair<Tags, Tags>> blockEnds;  // BLOCK and ENDBLK as read
  std::vector<Section> otherSections;
  ObjectRecords objects;
  FileHandleIndex byFileHandle;
  // The drawing was read, and an object whose fingerprints are not taken is as its record.
  bool fingerprintsPending = false;
  // A save is running: the write access it takes to read objects changes nothing.
  bool saving = false;
};

// The store of a database (created on demand); stores of databases that are gone are
// forgotten when the next one is made.
DrawingStore& storeOf(AcDbDatabase* db);
DrawingStore* findStore(const AcDbDatabase* db);

Fingerprints fingerprintsOf(const AcDbObject* obj);
// The drawing's objects are as read: the fingerprints of each are taken just before its
// first write access, and those of all before a change other objects' groups show.
void fingerprintOnFirstWrite(AcDbDatabase* db);

// "5A" -> 0x5A; 0 for text that is no handle.
std::uint64_t parseHandle(std::string_view text);

}  // namespace dxf
