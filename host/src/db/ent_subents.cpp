/*
 * Keeps the entities another entity owns in a SubentList. While the owner is new or outside a
 * database, they are held as owned pointers in held_. Once the owner is resident, they live in its
 * database and only their ids are kept in ids_. append and makeResident move held entities into
 * the database in order, then add one AcDbSequenceEnd when wantsSeqEnd_ asks for it. A copied list
 * shares its original's ids until it becomes resident; then it clones them, so each owner has its
 * own.
 */
#include "ent_subents.h"

#include <utility>

#include "dbdatabase.h"
#include "dbopen.h"
#include "ent_explode.h"
#include "ent_polylines.h"
#include "entaccess.h"

namespace AcDbEntHost {
void appendOwnedSubents(AcDbEntity* owner) {
  if (ent_detail::SubentOwner* o = subentOwnerOf(owner)) ownedSubents(o).makeResident(owner);
}
}  // namespace AcDbEntHost

namespace ent_detail {

// Held entities are cloned and ids are shared. borrowed_ marks the shared ids so that makeResident
// swaps them for clones before adding anything.
SubentList::SubentList(const SubentList& other)
    : ids_(other.ids_), seqEndId_(other.seqEndId_), wantsSeqEnd_(other.wantsSeqEnd_), borrowed_(!ids_.isEmpty()) {
  for (const auto& held : other.held_)
    if (AcDbEntity* copy = AcDbEntity::cast(held->clone())) held_.emplace_back(copy);
}

int SubentList::count() const { return static_cast<int>(held_.size()) + ids_.length(); }

// On failure sub is left open and the caller still owns it. On success it is closed and belongs to
// the database.
Acad::ErrorStatus SubentList::addToDatabase(AcDbEntity* owner, AcDbEntity* sub, AcDbObjectId& id) {
  AcDbDatabase* db = owner->database();
  Acad::ErrorStatus es = db->addAcDbObject(id, sub);
  if (es != Acad::eOk) return es;
  sub->setOwnerId(owner->objectId());
  sub->close();
  return Acad::eOk;
}

Acad::ErrorStatus SubentList::append(AcDbEntity* owner, AcDbEntity* sub, AcDbObjectId* id) {
  if (!sub) return Acad::eNullEntityPointer;
  if (!sub->isNewObject()) return Acad::eAlreadyInDb;
  if (const Acad::ErrorStatus es = owner->assertWriteEnabled(); es != Acad::eOk) return es;
  // A new owner, or one without a database, cannot hand out ids yet, so the entity is held and the
  // caller gets a null id.
  if (owner->isNewObject() || !owner->database()) {
    held_.emplace_back(sub);
    if (id) *id = AcDbObjectId::kNull;
    return Acad::eOk;
  }
  makeResident(owner);  // anything held from before goes first
  AcDbObjectId newId;
  const Acad::ErrorStatus es = addToDatabase(owner, sub, newId);
  if (es != Acad::eOk) return es;
  ids_.append(newId);
  if (id) *id = newId;
  addSequenceEnd(owner);
  return Acad::eOk;
}

void SubentList::makeResident(AcDbEntity* owner) {
  if (owner->isNewObject() || !owner->database()) return;
  // A copy that joins the database with its original's sub-entities gets its own: what
  // one of them owns goes when that one is erased.
  if (std::exchange(borrowed_, false)) copyResidentEntities();
  std::vector<std::unique_ptr<AcDbEntity>> pending;
  pending.swap(held_);
  // An entity that fails to go into the database is deleted, so count() drops by one for each
  // failure.
  for (auto& sub : pending) {
    AcDbObjectId id;
    AcDbEntity* raw = sub.release();
    if (addToDatabase(owner, raw, id) == Acad::eOk) {
      ids_.append(id);
    } else {
      delete raw;
    }
  }
  addSequenceEnd(owner);
}

void SubentList::addSequenceEnd(AcDbEntity* owner) {
  // Adds at most one marker, and only once at least one sub-entity is resident.
  if (!wantsSeqEnd_ || !seqEndId_.isNull() || ids_.isEmpty()) return;
  auto* seqEnd = new AcDbSequenceEnd;
  copyCommonProperties(*owner, *seqEnd);
  if (addToDatabase(owner, seqEnd, seqEndId_) != Acad::eOk) delete seqEnd;
}

void SubentList::copyResidentEntities() {
  borrowed_ = false;
  for (const AcDbObjectId& id : ids_) {
    AcDbEntity* ent = openForRead(id);
    if (!ent) continue;
    if (AcDbEntity* copy = AcDbEntity::cast(ent->clone())) held_.emplace_back(copy);
    closeOpened(ent);
  }
  // The sequence end is forgotten too, so addSequenceEnd makes a fresh one for the copy.
  ids_.removeAll();
  seqEndId_ = AcDbObjectId::kNull;
}

AcDbEntity* SubentList::openForRead(const AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  return acdbOpenAcDbEntity(ent, id, AcDb::kForRead) == Acad::eOk ? ent : nullptr;
}

AcDbEntity* SubentList::openForWrite(const AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  return acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) == Acad::eOk ? ent : nullptr;
}

void SubentList::closeOpened(AcDbEntity* ent) { ent->close(); }

}  // namespace ent_detail
