#pragma once
// Opening objects by id, and a small owner that closes what it opened.
#include <utility>

#include "dbobject.h"

class AcDbEntity;

// Opens the object of an id. Rules: a null or dead id fails (eNullObjectId, eNotInDatabase);
// an erased object gives eWasErased unless openErased; an object of another class
// eNotThatKindOfClass; any number of readers; reading or writing an object open for write
// gives eWasOpenForWrite; writing an object open for read eWasOpenForRead; writing an
// entity on a locked layer eOnLockedLayer; writing while the drawing may not be changed now
// (its document is not locked for write) eLockViolation. On failure obj is nullptr.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
// The same, refusing objects that are not of the given kind before opening them.
Acad::ErrorStatus acdbOpenObjectOfClass(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                        const AcRxClass* cls);

template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead,
                                 bool openErased = false) {
  AcDbObject* opened = nullptr;
  Acad::ErrorStatus es = acdbOpenObjectOfClass(opened, id, mode, openErased, T::desc());
  obj = es == Acad::eOk ? static_cast<T*>(opened) : nullptr;
  return es;
}

// Holds one open of an object (or a new object in no database) and ends it on scope exit:
// a resident object is closed, an object still in no database is deleted.
template <class T>
class AcDbObjectPointer {
 public:
  AcDbObjectPointer() = default;
  explicit AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) {
    open(id, mode, openErased);
  }
  ~AcDbObjectPointer() { close(); }
  AcDbObjectPointer(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer(AcDbObjectPointer&& other) noexcept
      : obj_(std::exchange(other.obj_, nullptr)), status_(other.status_) {}
  AcDbObjectPointer& operator=(AcDbObjectPointer&& other) noexcept {
    if (this != &other) {
      close();
      obj_ = std::exchange(other.obj_, nullptr);
      status_ = other.status_;
    }
    return *this;
  }

  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) {
    close();
    status_ = acdbOpenObject(obj_, id, mode, openErased);
    return status_;
  }
  // Takes a new object (in no database) or an object the caller opened, and empties the
  // caller's pointer: from now on the holder alone ends the open.
  Acad::ErrorStatus acquire(T*& obj) {
    close();
    obj_ = std::exchange(obj, nullptr);
    status_ = obj_ ? Acad::eOk : Acad::eNullObjectPointer;
    return status_;
  }
  // Gives the object up without closing it.
  T* release() { return std::exchange(obj_, nullptr); }
  Acad::ErrorStatus close() {
    T* obj = std::exchange(obj_, nullptr);
    if (!obj) return Acad::eOk;
    status_ = Acad::eNullObjectPointer;
    if (obj->isNewObject()) {
      delete obj;
      return Acad::eOk;
    }
    return obj->close();
  }

  Acad::ErrorStatus openStatus() const { return obj_ ? Acad::eOk : status_; }
  T* object() const { return obj_; }
  T* operator->() const { return obj_; }
  T& operator*() const { return *obj_; }
  explicit operator bool() const { return obj_ != nullptr; }

 private:
  T* obj_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eNullObjectPointer;
};

using AcDbEntityPointer = AcDbObjectPointer<AcDbEntity>;
