#pragma once
// Entities owned by another entity: the vertices of old-style polylines and polyface meshes,
// face records, the attributes of a block reference, and the sequence end that follows them.
#include <memory>
#include <vector>

#include "dbentity.h"

namespace ent_detail {

// The sub-entities of one owner. While the owner is in no database it holds them itself;
// once the owner is resident they live in the database and are known by id.
class SubentList {
 public:
  SubentList() = default;
  // A copy (clone) keeps the ids and copies the entities still held.
  SubentList(const SubentList& other);
  SubentList& operator=(const SubentList&) = delete;

  // Takes the entity. With the owner resident it joins the database at once (and is closed).
  Acad::ErrorStatus append(AcDbEntity* owner, AcDbEntity* sub, AcDbObjectId* id = nullptr);
  // Moves held entities into the owner's database and adds the sequence end when wanted.
  void makeResident(AcDbEntity* owner);
  // For an owner in no database that took these ids over (a clone): holds copies of those
  // entities instead, so that changing the owner leaves the originals alone.
  void copyResidentEntities();

  int count() const;
  bool isEmpty() const { return count() == 0; }
  const AcDbObjectIdArray& ids() const { return ids_; }
  AcDbObjectId sequenceEndId() const { return seqEndId_; }
  // Calls fn with each sub-entity in order, open for read while resident.
  template <class Fn>
  void forEach(Fn fn) const {
    for (const auto& held : held_) fn(*held);
    for (const AcDbObjectId& id : ids_) forEachResident(id, fn);
  }
  // Calls fn with each sub-entity in order, open for write while resident (one that cannot be
  // opened is skipped).
  template <class Fn>
  void forEachWritable(Fn fn) {
    for (const auto& held : held_) fn(*held);
    for (const AcDbObjectId& id : ids_) {
      AcDbEntity* ent = openForWrite(id);
      if (!ent) continue;
      fn(*ent);
      closeOpened(ent);
    }
  }
  // The entities still held (owner in no database), for the DXF reader.
  const std::vector<std::unique_ptr<AcDbEntity>>& held() const { return held_; }

  void setWantsSequenceEnd(bool wants) { wantsSeqEnd_ = wants; }

 private:
  template <class Fn>
  static void forEachResident(const AcDbObjectId& id, Fn& fn) {
    AcDbEntity* ent = openForRead(id);
    if (!ent) return;
    fn(*ent);
    closeOpened(ent);
  }
  static AcDbEntity* openForRead(const AcDbObjectId& id);
  static AcDbEntity* openForWrite(const AcDbObjectId& id);
  static void closeOpened(AcDbEntity* ent);
  Acad::ErrorStatus addToDatabase(AcDbEntity* owner, AcDbEntity* sub, AcDbObjectId& id);
  // The sequence end follows the first sub-entity that joins the database.
  void addSequenceEnd(AcDbEntity* owner);

  std::vector<std::unique_ptr<AcDbEntity>> held_;
  AcDbObjectIdArray ids_;
  AcDbObjectId seqEndId_;
  bool wantsSeqEnd_ = true;
  bool borrowed_ = false;  // the ids are an original's, taken over by a copy
};

// An entity that owns sub-entities. Its list, once the owner is resident, holds them all
// in the database (anything held from before joins first).
class SubentOwner {
 public:
  virtual ~SubentOwner() = default;

 private:
  friend struct ::AcDbEntityAccess;
  virtual SubentList& ownedSubents() = 0;
};

}  // namespace ent_detail

// Inside the class body of an entity owning sub-entities: the entity as their owner, and the
// common property setters, which pass the value on to the sub-entities when doSubents is true.
#define ENT_DECLARE_SUBENT_PROPERTIES                                                                              \
                                                                                                                   \
 private:                                                                                                          \
  ent_detail::SubentOwner* subentOwner() override { return this; }                                                 \
                                                                                                                   \
 public:                                                                                                           \
  Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true) override;                              \
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 index, bool doSubents = true) override;                            \
  Acad::ErrorStatus setLayer(const ACHAR* name, bool doSubents = true, bool allowHiddenLayer = false) override;    \
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false) override; \
  Acad::ErrorStatus setLinetype(const ACHAR* name, bool doSubents = true) override;                                \
  Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, bool doSubents = true) override;                          \
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;                                \
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true) override;                        \
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override
