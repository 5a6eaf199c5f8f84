#pragma once
// Dictionaries: objects by key. Keys are compared without regard to case and keep the
// spelling of their first insertion.
#include <memory>

#include "acstring.h"
#include "dbobject.h"

class AcDbDictionaryIterator;
namespace dbimpl {
class DictionaryEntries;  // the host's: the entries in insertion order and their index
}

class AcDbDictionary : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbDictionary);

 public:
  AcDbDictionary();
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

  // Whether the dictionary owns its entries hard (an extension dictionary read so).
  bool isTreatElementsAsHard() const { return hard_; }
  void setTreatElementsAsHard(bool doIt);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  friend struct AcDbDictionaryAccess;
  AcDbDictionary(const AcDbDictionary& other);
  // Index of the live entry of a key (ignoring case), or -1.
  int find(const ACHAR* key) const;
  int find(AcDbObjectId id) const;

  // First, in the bytes AcDbObject's members leave before the next eight-byte boundary.
  bool hard_ = false;
  std::unique_ptr<dbimpl::DictionaryEntries> entries_;
};

// Holds the (key, id) pairs of its dictionary as they were when it was made. It stays usable
// after the dictionary is closed or erased, and skips entries removed since.
class AcDbDictionaryIterator {
 public:
  virtual ~AcDbDictionaryIterator() = default;

  virtual const ACHAR* name() const = 0;
  virtual AcDbObjectId objectId() const = 0;
  virtual Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode = AcDb::kForRead) const = 0;
  virtual bool next() = 0;
  virtual bool done() const = 0;
  virtual bool setPosition(AcDbObjectId id) = 0;

 protected:
  AcDbDictionaryIterator() = default;
};
