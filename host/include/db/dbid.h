#pragma once
// Identities of database objects: session-wide ids, per-database handles, id arrays.
#include "acarray.h"
#include "adesk.h"

class AcDbDatabase;
class AcRxClass;
struct AcDbStub;

// A 64-bit handle, unique within one database.
class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(Adesk::UInt64 value) : value_(value) {}  // NOLINT: implicit as on the host
  // From hexadecimal text; invalid text gives the null handle.
  explicit AcDbHandle(const ACHAR* hex);

  bool isNull() const { return value_ == 0; }
  Adesk::UInt64 value() const { return value_; }
  Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(value_); }
  Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(value_ >> 32); }
  // Upper-case hexadecimal without leading zeros; the buffer holds at least 17 characters.
  void getIntoAsciiBuffer(ACHAR* buffer, size_t size = 17) const;
  AcDbHandle& operator++() {
    ++value_;
    return *this;
  }
  bool operator==(const AcDbHandle& other) const { return value_ == other.value_; }
  bool operator!=(const AcDbHandle& other) const { return value_ != other.value_; }
  bool operator<(const AcDbHandle& other) const { return value_ < other.value_; }

 private:
  Adesk::UInt64 value_ = 0;
};

// Names one object for the whole session. An id stays safe to use after its object or its
// database is gone: it then reports itself as not valid. (The stubs of a destroyed database
// serve later objects; an id knows its object by the stub's serial number, which is never
// given twice.) An id is one machine word: the serial number and the stub's place in the
// session's stub table, so that finding the object takes no search.
class AcDbObjectId {
 public:
  static const AcDbObjectId kNull;

  AcDbObjectId() = default;
  explicit AcDbObjectId(AcDbStub* stub);

  bool isNull() const { return value_ == 0; }
  // True while the object and its database exist (erased objects included).
  bool isValid() const;
  bool isErased() const;
  bool isResident() const { return isValid(); }
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  // The run-time class of the object, without opening it; nullptr when not valid.
  AcRxClass* objectClass() const;

  // A number that names the id for the session (used for entity names); 0 for kNull.
  Adesk::IntPtr asOldId() const { return value_; }
  AcDbObjectId& setFromOldId(Adesk::IntPtr oldId);

  // The stub while it still serves this id's object (or its database's placeholder);
  // nullptr for kNull and once the database is gone.
  AcDbStub* stub() const;

  bool operator==(const AcDbObjectId& other) const { return value_ == other.value_; }
  bool operator!=(const AcDbObjectId& other) const { return value_ != other.value_; }
  // Creation order: a strict weak order that does not change during the session (the
  // serial number makes up the high bits of the value).
  bool operator<(const AcDbObjectId& other) const { return value_ < other.value_; }
  bool operator>(const AcDbObjectId& other) const { return other < *this; }
  bool operator<=(const AcDbObjectId& other) const { return !(other < *this); }
  bool operator>=(const AcDbObjectId& other) const { return !(*this < other); }

 private:
  Adesk::IntPtr value_ = 0;  // 0 for kNull; see AcDbStub::key
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
using AcDbVoidPtrArray = AcArray<void*>;
using AcDbIntArray = AcArray<int>;
