#pragma once
// Dictionaries: objects by key. Keys are compared without regard to case and keep the
// spelling of their first insertion.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acstring.h"
#include "dbobject.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbDictionary);

 public:
  AcDbDictionary() = default;
  ~AcDbDictionary() override;
  AcRxObject* clone() const override { return new AcDbDictionary(*this); }

  // eKeyNotFound when the key is absent (erased objects count as absent).
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
  bool has(const ACHAR* key) const;
  bool has(AcDbObjectId id) const;
  // The stored spelling of the key of an entry.
  Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& key) const;
  Acad::ErrorStatus nameAt(AcDbObjectId id, AcString& key) const;
  int numEntries() const;

  // Needs the dictionary open for write and in a database. The object becomes resident and
  // owned by the dictionary; a new object stays open for write (the caller closes it) and
  // objectAppended fires. An existing entry of the key is replaced and its object erased.
  Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id);
  // Removes an entry without erasing its object.
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& id);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus setName(const ACHAR* oldKey, const ACHAR* newKey);

  // A snapshot iterator in ascending key order (ignoring case); the caller deletes it.
  AcDbDictionaryIterator* newIterator() const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  struct Entry {
    std::wstring key;
    AcDbObjectId id;
  };
  // Host internal: the entries in insertion order, erased objects included.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  AcDbDictionary(const AcDbDictionary& other);
  // Index of the live entry of a key (ignoring case), or -1.
  int find(const ACHAR* key) const;
  int find(AcDbObjectId id) const;
  bool isLive(const Entry& entry) const;
  // The key's live entry (-1: none) and whether entries of it whose objects are gone are
  // still listed, from one probe.
  struct KeyProbe {
    int live = -1;
    bool dead = false;
  };
  KeyProbe probeKey(const ACHAR* key) const;
  // Keeps the lookup index in step with entries_: a new last entry, an entry whose object or
  // key changed, or everything after entries were taken out.
  void indexLast();
  void reindexId(std::size_t at);
  void reindexKey(std::size_t at);
  void reindex();

  std::vector<Entry> entries_;
  // Positions in entries_ by case-folded key and by object, so that lookups in a large
  // dictionary do not walk every entry; entries_ keeps the order of insertion. Each table is
  // open addressing over a power-of-two array of position + 1 (0: empty), probed linearly and
  // kept at most half full. A slot is only a hint: a lookup compares the entry it names, so an
  // entry whose key or object changed is simply entered again and its old slot matches nothing
  // until the next rebuild. Most dictionaries (extension dictionaries above all) hold a few
  // entries: they are searched in place and carry no index, which would cost more than the
  // entries.
  struct Index {
    std::vector<std::uint64_t> byKey;  // tagged with the key's hash (see dbdict.cpp)
    std::vector<std::uint32_t> byId;
    std::size_t filledKey = 0;
    std::size_t filledId = 0;
    int shift = 64;  // home slot = (hash * golden) >> shift
  };
  static constexpr std::size_t kSearchedInPlace = 8;
  std::unique_ptr<Index> index_;
};

// Holds the (key, id) pairs of its dictionary as they were when it was made. It stays usable
// after the dictionary is closed or erased, and skips entries removed since.
class AcDbDictionaryIterator {
 public:
  AcDbDictionaryIterator(AcDbObjectId dictId, std::vector<AcDbDictionary::Entry> snapshot);
  virtual ~AcDbDictionaryIterator() = default;

  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode = AcDb::kForRead) const;
  bool next();
  bool done() const;
  bool setPosition(AcDbObjectId id);

 private:
  bool stale(size_t index) const;
  size_t current() const;

  AcDbObjectId dictId_;
  std::vector<AcDbDictionary::Entry> entries_;
  size_t index_ = 0;
};
