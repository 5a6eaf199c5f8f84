/*
 * Provides behaviour shared by database objects. This covers the open and close protocol with its
 * reader count and single writer, erasing and unerasing an object together with what it owns, the
 * extension dictionary, persistent reactors, and the common DXF fields. An object with no stub is
 * outside any database and counts as both readable and writable. A resident object must be opened
 * and then closed. Reader and writer changes go through setOpens, which keeps the database's count
 * of open objects in step. assertWriteEnabled is both the write gate and the way a change is
 * recorded, and close or downgradeOpen later reports that change through fireModified.
 */
#include "dbobject.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dbdict.h"
#include "dbdict_entries.h"
#include "dbentity.h"
#include "ent_subents.h"

#include "dbfiler.h"
#include "dbhost.h"
#include "dbimpl.h"
#include "entaccess.h"

ACRX_DEFINE_MEMBERS(AcDbObject, AcRxObject)

AcDbObject::AcDbObject(const AcDbObject& other)
    : AcRxObject(other),
      xdictId_(other.xdictId_),
      reactorIds_(other.reactorIds_ ? std::make_unique<AcDbObjectIdArray>(*other.reactorIds_) : nullptr) {}

// When this object is still the one its stub points to, the destructor zeroes its opens, so the
// database's open count drops. It also empties the stub, so the id no longer leads to this object.
AcDbObject::~AcDbObject() {
  if (stub_ && stub_->object() == this) {
    // Only the database deletes resident objects; anyone else leaves a dangling entry.
    AcDbObjectAccess::setOpens(this, 0, false);
    stub_->setObject(nullptr);
    AcDbHost::reportMisuse(L"a resident " + std::wstring(isA()->name()) + L" was deleted");
  }
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(stub_); }

AcDbDatabase* AcDbObject::database() const { return stub_ ? stub_->db : nullptr; }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  ownerId_ = owner;
  return Acad::eOk;
}

// A resident object is readable while it has a writer or at least one reader, and writable only
// while it has the writer.
bool AcDbObject::isReadEnabled() const { return !stub_ || writer_ || readers_ > 0; }

bool AcDbObject::isWriteEnabled() const { return !stub_ || writer_; }

Acad::ErrorStatus AcDbObject::assertReadEnabled() const { return isReadEnabled() ? Acad::eOk : Acad::eNotOpenForRead; }

// Besides the check, this marks the object (modifiedSinceOpen_) and its database as modified.
// Setters call it only after validating their input, so a rejected call records nothing.
Acad::ErrorStatus AcDbObject::assertWriteEnabled() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (stub_ && stub_->db) {
    modifiedSinceOpen_ = true;
    stub_->db->impl()->markModified();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close() {
  if (!stub_) {
    // Misuse: a new object must be added to a database or deleted. The host deletes it.
    AcDbHost::reportMisuse(L"close() on a " + std::wstring(isA()->name()) + L" in no database: the object was deleted");
    delete this;
    return Acad::eOk;
  }
  // Closing a write open clears the writer. fireModified runs only when takeModified reports a
  // recorded change.
  if (writer_) {
    AcDbObjectAccess::setOpens(this, readers_, false);
    if (AcDbObjectAccess::takeModified(this) && stub_->db) stub_->db->impl()->fireModified(this);
    return Acad::eOk;
  }
  if (readers_ > 0) {
    // Each close of a read open drops one reader. For example, 2 readers become 1, and the object
    // stays open until the last reader closes.
    AcDbObjectAccess::setOpens(this, readers_ - 1, false);
    return Acad::eOk;
  }
  // Closing an object that is not open changes no counts; it is reported and returns
  // eNotOpenForRead.
  AcDbHost::reportMisuse(L"close() on " + dbimpl::describe(this) + L", which is not open");
  return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing) {
  if (!stub_) return Acad::eNotInDatabase;
  if (!writer_) return Acad::eNotOpenForWrite;
  // A repeated request changes nothing and fires nothing. Erasing an erased object gives
  // eWasErased, and unerasing a live one gives eOk.
  if (erased_ == erasing) return erasing ? Acad::eWasErased : Acad::eOk;
  AcDbObjectAccess::setErased(this, erasing);
  // After marking itself, the object passes the same change down to everything it owns.
  AcDbObjectAccess::eraseOwned(this, erasing);
  return Acad::eOk;
}

// Gathers the extension dictionary, any dictionary entries, and an entity's subentities with their
// sequence end. It then applies the change to each of them that names this owner, and recurses
// into each one changed.
void AcDbObjectAccess::eraseOwned(AcDbObject* owner, bool erasing) {
  std::vector<AcDbObjectId> owned;
  if (!owner->xdictId_.isNull()) owned.push_back(owner->xdictId_);
  if (const auto* dict = AcDbDictionary::cast(owner))
    for (const auto& entry : AcDbDictionaryAccess::entries(*dict).list()) owned.push_back(entry.id);
  // An entity's attributes or vertices and their sequence end.
  if (ent_detail::SubentOwner* subentOwner = subentOwnerOf(AcDbEntity::cast(owner))) {
    const ent_detail::SubentList& subents = ownedSubents(subentOwner);
    owned.insert(owned.end(), subents.ids().begin(), subents.ids().end());
    owned.push_back(subents.sequenceEndId());
  }
  for (const AcDbObjectId& id : owned) {
    AcDbObject* obj = dbimpl::objectOf(id);
    // A copy may name its original's dictionary: only what the owner owns goes.
    if (!obj || obj->ownerId_ != owner->objectId()) continue;
    // Erasing skips objects already erased. Unerasing brings back only objects that were erased
    // with their owner, so an entry erased on its own stays erased when its owner is unerased.
    if (erasing ? obj->erased_ : !(obj->erased_ && obj->erasedWithOwner_)) continue;
    obj->erasedWithOwner_ = erasing;
    setErased(obj, erasing);
    eraseOwned(obj, erasing);
  }
}

void AcDbObjectAccess::setErased(AcDbObject* obj, bool erased) {
  // Returning when the state already matches means willErase, the counters and the erase event
  // happen only on a real change.
  if (obj->erased_ == erased) return;
  AcDbHost::willErase(obj);
  obj->erased_ = erased;
  // The stub is updated only while this object is the one it points to.
  if (obj->stub_ && obj->stub_->object() == obj) obj->stub_->setErased(erased);
  if (AcDbDatabase* db = obj->database()) {
    if (!erased) ++db->impl()->unerasures;
    db->impl()->markModified();
    db->impl()->fireErased(obj, erased);
  }
}

// The object becomes resident already open for write (no readers, one writer), and the stub takes
// the object's erased state.
void AcDbObjectAccess::makeResident(AcDbObject* obj, AcDbStub* stub) {
  obj->stub_ = stub;
  stub->setObject(obj);
  stub->setErased(obj->erased_);
  setOpens(obj, 0, true);
  obj->everResident_ = true;
}

void AcDbObjectAccess::setOpens(AcDbObject* obj, int readers, bool writer) {
  const bool wasOpen = obj->readers_ > 0 || obj->writer_;
  const bool open = readers > 0 || writer;
  obj->readers_ = readers;
  obj->writer_ = writer;
  // Only a change between closed and open moves the database count. For example, 1 reader to 2
  // leaves it alone, 1 reader to 0 lowers it, and 0 to a writer raises it. Objects without a stub
  // or database are not counted.
  if (open == wasOpen || !obj->stub_ || !obj->stub_->db) return;
  std::size_t& count = obj->stub_->db->impl()->openObjects;
  count = open ? count + 1 : count - 1;
}

// An upgrade needs exactly one reader, and the database lock and the entity's layer are checked as
// for a write open. The single read becomes the write, so the database's open count stays the
// same.
Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!stub_ || writer_) return Acad::eWasOpenForWrite;
  if (readers_ == 0) return Acad::eNotOpenForRead;
  if (readers_ > 1) return Acad::eHadMultipleReaders;
  if (!AcDbHost::mayWrite(stub_->db)) return Acad::eLockViolation;
  if (dbimpl::onLockedLayer(this)) return Acad::eOnLockedLayer;
  AcDbHost::willWrite(this);
  AcDbObjectAccess::setOpens(this, 0, true);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!stub_) return Acad::eNotInDatabase;
  if (!writer_) return Acad::eNotOpenForWrite;
  // The write becomes one read open, and a change recorded during the write is reported now.
  AcDbObjectAccess::setOpens(this, 1, false);
  if (AcDbObjectAccess::takeModified(this) && stub_->db) stub_->db->impl()->fireModified(this);
  return Acad::eOk;
}

AcDbObjectId AcDbObject::extensionDictionary() const {
  // An erased dictionary (released, or erased directly) no longer counts. Its stub tells,
  // without reading the dictionary: every walk of records and every save asks this.
  return dbimpl::isLiveAndUnerased(xdictId_) ? xdictId_ : AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!stub_ || !stub_->db) return Acad::eNoDatabase;
  // An existing live dictionary is kept and eOk returned; an erased one is replaced.
  if (!extensionDictionary().isNull()) return Acad::eOk;
  auto* dict = new AcDbDictionary;
  AcDbObjectId id;
  Acad::ErrorStatus es = stub_->db->impl()->addObject(dict, objectId(), id);
  if (es != Acad::eOk) {
    // On failure the new dictionary is deleted and xdictId_ keeps its old value.
    delete dict;
    return es;
  }
  xdictId_ = id;
  modifiedSinceOpen_ = true;
  // The new dictionary, owned by this object, is closed at once so it is not left open.
  dict->close();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbObjectId id = extensionDictionary();
  if (id.isNull()) {
    // An id of an already erased dictionary is cleared as well, so it is not written later.
    xdictId_ = AcDbObjectId::kNull;
    return Acad::eOk;
  }
  auto* dict = dbimpl::objectAs<AcDbDictionary>(id);
  if (!dict) return Acad::eNotThatKindOfClass;
  // Only an empty dictionary can be released. It is erased through setErased, which needs no write
  // open on the dictionary itself.
  if (dict->numEntries() > 0) return Acad::eContainerNotEmpty;
  AcDbObjectAccess::setErased(dict, true);
  xdictId_ = AcDbObjectId::kNull;
  // Called for its marking effect; write access was already checked on entry.
  assertWriteEnabled();
  return Acad::eOk;
}

// Does nothing when the object is not writable. The array is allocated on first use, and a reactor
// already listed is not added twice.
void AcDbObject::addPersistentReactor(AcDbObjectId reactorId) {
  if (assertWriteEnabled() != Acad::eOk) return;
  if (!reactorIds_) reactorIds_ = std::make_unique<AcDbObjectIdArray>();
  if (!reactorIds_->contains(reactorId)) reactorIds_->append(reactorId);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId reactorId) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  return reactorIds_ && reactorIds_->remove(reactorId) ? Acad::eOk : Acad::eKeyNotFound;
}

const AcDbObjectIdArray& AcDbObject::persistentReactorIds() const {
  static const AcDbObjectIdArray none;
  // The shared empty array lets callers get a reference even when there are no reactors.
  return reactorIds_ ? *reactorIds_ : none;
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
  if (!filer) return Acad::eNullObjectPointer;
  // Writes the handle, then the reactor group, then the extension dictionary group, and the owner
  // last.
  filer->writeAcDbHandle(AcDb::kDxfHandle, getAcDbHandle());
  // Reactors that were erased are not named: a file holds no link to what it lacks.
  const auto live = [](const AcDbObjectId& id) { return !id.isNull() && !id.isErased(); };
  // The reactor group is written only when at least one reactor is live, so the braces are never
  // empty.
  if (reactorIds_ && std::any_of(reactorIds_->begin(), reactorIds_->end(), live)) {
    filer->writeString(AcDb::kDxfControlString, L"{ACAD_REACTORS");
    for (const AcDbObjectId& id : *reactorIds_)
      if (live(id)) filer->writeObjectId(AcDb::kDxfSoftPointerId, id);
    filer->writeString(AcDb::kDxfControlString, L"}");
  }
  AcDbObjectId xdict = extensionDictionary();
  if (!xdict.isNull()) {
    filer->writeString(AcDb::kDxfControlString, L"{ACAD_XDICTIONARY");
    filer->writeObjectId(AcDb::kDxfHardOwnershipId, xdict);
    filer->writeString(AcDb::kDxfControlString, L"}");
  }
  filer->writeObjectId(AcDb::kDxfSoftPointerId, ownerId_);
  return filer->filerStatus();
}
