#pragma once
// The base of every object a drawing database holds.
#include <memory>

#include "acadstrc.h"
#include "acdb.h"
#include "dbid.h"
#include "rxobject.h"

class AcDbDxfFiler;
class AcDbDatabase;
struct AcDbObjectAccess;

class AcDbObject : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcDbObject);

 public:
  // A new object is in no database and may be changed until it is added to one.
  AcDbObject() = default;
  ~AcDbObject() override;

  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const { return ownerId_; }
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  AcDbDatabase* database() const;
  AcDbHandle getAcDbHandle() const { return objectId().handle(); }

  // Ends one open. On an object in no database the call is a misuse: it is reported and
  // the object deleted, so the caller must not use the pointer afterwards.
  Acad::ErrorStatus close();
  // Needs the object open for write; reports objectErased to the database's reactors.
  Acad::ErrorStatus erase(Adesk::Boolean erasing = true);
  bool isErased() const { return erased_; }
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return false; }
  bool isNewObject() const { return stub_ == nullptr; }
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  // eOk when the object may be read or changed now; a changed object marks its drawing modified.
  Acad::ErrorStatus assertReadEnabled() const;
  Acad::ErrorStatus assertWriteEnabled();

  AcDbObjectId extensionDictionary() const;
  Acad::ErrorStatus createExtensionDictionary();
  // Only an empty extension dictionary is released (and erased).
  Acad::ErrorStatus releaseExtensionDictionary();

  // Persistent reactors are only recorded.
  void addPersistentReactor(AcDbObjectId reactorId);
  Acad::ErrorStatus removePersistentReactor(AcDbObjectId reactorId);
  const AcDbObjectIdArray& persistentReactorIds() const;

  // Writes the object's groups; classes add theirs after their parent's, each starting
  // with its group-100 subclass marker.
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

 protected:
  // A copy in no database (used by clone): links to other objects are copied as ids.
  AcDbObject(const AcDbObject& other);
  AcDbObject& operator=(const AcDbObject&) = delete;

 private:
  friend struct AcDbObjectAccess;

  // A drawing holds many objects and few carry persistent reactors: an object without them
  // keeps no array.
  AcDbStub* stub_ = nullptr;  // set when the object becomes resident
  AcDbObjectId ownerId_;
  AcDbObjectId xdictId_;
  std::unique_ptr<AcDbObjectIdArray> reactorIds_;
  int readers_ = 0;
  // The flags share one byte, and the classes derived from this one begin their members in
  // the bytes after it: a drawing holds its objects by the hundred thousand.
  bool writer_ : 1 = false;
  bool erased_ : 1 = false;
  bool erasedWithOwner_ : 1 = false;  // erased because its hard owner was
  bool modifiedSinceOpen_ : 1 = false;
  bool everResident_ : 1 = false;
};
