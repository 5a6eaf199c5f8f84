#pragma once
// Block references (with their attributes), multiple inserts, tables, and the dynamic-block
// view of a reference.
#include "ent_subents.h"
#include "ent_text.h"
#include "gemat3d.h"
#include "gescl3d.h"

// Walks the ids of an entity's sub-entities (the attributes of a block reference) as they were
// when the iterator was made, skipping erased ones unless asked not to. The entity makes it;
// the caller deletes it.
class AcDbObjectIterator {
 public:
  void start(bool atEnd = false) {
    index_ = atEnd ? ids_.length() - 1 : 0;
    skipErased(atEnd, true);
  }
  bool done() const { return index_ < 0 || index_ >= ids_.length(); }
  void step(bool backwards = false, bool skipDeleted = true) {
    index_ += backwards ? -1 : 1;
    skipErased(backwards, skipDeleted);
  }
  AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : ids_[index_]; }

 private:
  friend class AcDbBlockReference;
  explicit AcDbObjectIterator(const AcDbObjectIdArray& ids) : ids_(ids) { start(); }
  void skipErased(bool backwards, bool skipDeleted) {
    while (skipDeleted && !done() && ids_[index_].isErased()) index_ += backwards ? -1 : 1;
  }

  AcDbObjectIdArray ids_;
  int index_ = 0;
};

class AcDbBlockReference : public AcDbEntity, public ent_detail::SubentOwner {
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);

 public:
  struct Data {
    AcDbObjectId blockTableRecord;
    AcGePoint3d position;
    AcGeScale3d scaleFactors;
    double rotation = 0.0;  // radians, in [0, 2π)
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbBlockReference() = default;
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
  AcRxObject* clone() const override;
  ENT_DECLARE_SUBENT_PROPERTIES;

  AcDbObjectId blockTableRecord() const { return d_.blockTableRecord; }
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
  AcGePoint3d position() const { return d_.position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeScale3d scaleFactors() const { return d_.scaleFactors; }
  // A zero or non-finite factor is refused and the old factors are kept.
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
  double rotation() const { return d_.rotation; }
  Acad::ErrorStatus setRotation(double angle);  // stored in [0, 2π)
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // Copies of the block's entities (with copies of their own attributes and vertices) placed
  // as the reference shows them, in no database. Only uniformly scaled references of blocks
  // whose every entity can be placed explode; otherwise eNotApplicable and nothing is made.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  // Attributes are owned by the reference; with the reference resident they join its
  // database at once, otherwise when the reference does.
  Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);
  // An iterator over the attributes' ids.
  AcDbObjectIterator* attributeIterator() const { return new AcDbObjectIterator(attributes_.ids()); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbBlockReference(const AcDbBlockReference&) = default;
  // The reference's own groups, after its marker.
  void writeReferenceFields(AcDbDxfFiler* filer) const;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  // Block coordinates to world: scale, rotate about the normal, move to the position.
  AcGeMatrix3d blockTransform() const;
  const AcDbObjectIdArray& attributeIds();
  int attributeCount() const { return attributes_.count(); }
  // Moves sub-entities held from before the owner became resident into its database first.
  ent_detail::SubentList& ownedSubents() override {
    attributes_.makeResident(this);
    return attributes_;
  }

  Data d_;
  ent_detail::SubentList attributes_;
};

// A rectangular array of one block.
class AcDbMInsertBlock : public AcDbBlockReference {
  ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);

 public:
  struct ArrayData {
    Adesk::UInt16 columns = 1;
    Adesk::UInt16 rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
  };

  AcDbMInsertBlock() = default;
  AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing);
  AcRxObject* clone() const override;

  Adesk::UInt16 columns() const { return a_.columns; }
  Acad::ErrorStatus setColumns(Adesk::UInt16 count);  // at least 1
  Adesk::UInt16 rows() const { return a_.rows; }
  Acad::ErrorStatus setRows(Adesk::UInt16 count);
  double columnSpacing() const { return a_.columnSpacing; }
  Acad::ErrorStatus setColumnSpacing(double spacing);
  double rowSpacing() const { return a_.rowSpacing; }
  Acad::ErrorStatus setRowSpacing(double spacing);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbMInsertBlock(const AcDbMInsertBlock&) = default;

 private:
  friend struct AcDbEntityAccess;
  const ArrayData& arrayData() const { return a_; }
  ArrayData& arrayData() { return a_; }
  ArrayData a_;
};

// A table is drawn through an anonymous block; only its grid size is kept here.
class AcDbTable : public AcDbBlockReference {
  ACRX_DECLARE_MEMBERS(AcDbTable);

 public:
  AcDbTable() = default;
  AcRxObject* clone() const override;
  Adesk::UInt32 numRows() const { return rows_; }
  Adesk::UInt32 numColumns() const { return columns_; }
  Acad::ErrorStatus setSize(Adesk::UInt32 rows, Adesk::UInt32 columns);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbTable(const AcDbTable&) = default;

 private:
  Adesk::UInt32 rows_ = 1;
  Adesk::UInt32 columns_ = 1;
};

// The dynamic-block view of a block reference; not a run-time class.
//
// How a block is known to be dynamic in this host: a block definition is dynamic when its
// extension dictionary has an entry "ACAD_ENHANCEDBLOCK"; an anonymous block drawn for a
// dynamic block has an entry "AcDbBlockRepresentation" holding an XRecord whose first id
// (group 330/340/350/360) or handle (group 1005) names the dynamic definition.
class AcDbDynBlockReference {
 public:
  // Opens the reference for read itself; when that fails (for instance because the
  // reference is open for write) the view is empty and isDynamicBlock() is false.
  explicit AcDbDynBlockReference(AcDbObjectId blockReferenceId);
  // Uses the reference as given (it must stay open while the view is used).
  explicit AcDbDynBlockReference(AcDbBlockReference* blockReference);
  AcDbDynBlockReference(const AcDbDynBlockReference&) = delete;
  AcDbDynBlockReference& operator=(const AcDbDynBlockReference&) = delete;

  static bool isDynamicBlock(AcDbObjectId blockTableRecordId);
  bool isDynamicBlock() const { return !dynamicRecord_.isNull(); }
  // The dynamic definition, or kNull for a reference to an ordinary block.
  AcDbObjectId dynamicBlockTableRecord() const { return dynamicRecord_; }
  // The block the reference draws (an anonymous one for a changed dynamic block).
  AcDbObjectId anonymousBlockTableRecord() const { return shownRecord_; }
  AcDbObjectId blockReferenceId() const { return referenceId_; }

 private:
  void resolve(const AcDbBlockReference& reference);

  AcDbObjectId referenceId_;
  AcDbObjectId shownRecord_;
  AcDbObjectId dynamicRecord_;
};
