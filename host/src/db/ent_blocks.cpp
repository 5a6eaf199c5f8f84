/*
 * Implements block references, their multi-insert and table variants, and the lookup of the
 * dynamic block definition behind a reference. A block reference keeps a position, scale, rotation
 * and normal, from which blockTransform builds the matrix that explode applies to copies of the
 * block's entities. The multi-insert and table entities write the reference's DXF fields and then
 * their own. AcDbDynBlockReference resolves, once when it is constructed, the record a reference
 * shows and the dynamic definition it stands for, through extension dictionary entries and an
 * xrecord.
 */
#include "ent_blocks.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "dbads.h"
#include "dbblockiterators.h"
#include "dbblockrecord.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbsymrecord.h"
#include "dbxrecord.h"
#include "ent_common.h"
#include "ent_members.h"
#include "ent_subent_properties.h"
#include "ent_transform.h"
#include "entaccess.h"

using ent_detail::dxfCode;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

ENT_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbMInsertBlock, AcDbBlockReference)
ENT_DEFINE_MEMBERS(AcDbTable, AcDbBlockReference)

ENT_DEFINE_SUBENT_PROPERTIES(AcDbBlockReference, AcDbEntity, attributes_)

namespace {
// Zero and non-finite factors are refused; a zero factor would make the block transform singular.
bool usableFactor(double f) { return std::isfinite(f) && f != 0.0; }
}  // namespace

// ---- AcDbBlockReference ------------------------------------------------------------------

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord) {
  d_.position = position;
  d_.blockTableRecord = blockTableRecord;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id) {
  // A null record is refused here, although the constructor stores whatever id it is given.
  if (id.isNull()) return Acad::eNullObjectId;
  return setChecked(this, d_.blockTableRecord, id);
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) { return setChecked(this, d_.position, p); }

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& s) {
  if (!usableFactor(s.sx) || !usableFactor(s.sy) || !usableFactor(s.sz)) return Acad::eInvalidInput;
  return setChecked(this, d_.scaleFactors, s);
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle) {
  return ent_detail::setNormalizedAngle(this, d_.rotation, angle);
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal) {
  return ent_detail::setUnitVector(this, d_.normal, normal);
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  // The position is a world point; rotation and scale act in the plane of the normal.
  const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(d_.normal);
  // Applied right to left: scale, then rotation about the plane's Z axis, then plane to world,
  // then the move to the position. With scale 2 and rotation pi/2, block point (1,0,0) becomes
  // (2,0,0), then (0,2,0) in the normal's plane before the move.
  return AcGeMatrix3d::translation(d_.position.asVector()) * plane *
         AcGeMatrix3d::rotation(d_.rotation, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(d_.scaleFactors);
}

Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& entitySet) const {
  const AcGeScale3d& s = d_.scaleFactors;
  // Factors must agree in size, ignoring sign, within 1e-12: (2,-2,2) passes, while (2,1,2)
  // returns eNotApplicable before any copy is made.
  if (!AcGeCompare::withinTol(std::fabs(s.sx), std::fabs(s.sy), 1e-12) ||
      !AcGeCompare::withinTol(std::fabs(s.sx), std::fabs(s.sz), 1e-12))
    return Acad::eNotApplicable;
  if (d_.blockTableRecord.isNull()) return Acad::eNullObjectId;
  const AcGeMatrix3d xform = blockTransform();
  // Copies are held in unique_ptrs and handed to entitySet only after every one succeeds, so a
  // failure part-way deletes the copies made so far and leaves entitySet unchanged.
  std::vector<std::unique_ptr<AcDbEntity>> pieces;
  AcDbBlockTableRecordIterator it = host::db::BlockIterators::over(d_.blockTableRecord);
  for (; !it.done(); it.step()) {
    AcDbEntity* ent = nullptr;
    if (it.getEntity(ent, AcDb::kForRead) != Acad::eOk) return Acad::eNotApplicable;
    std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(ent->clone()));
    // The source entity is closed as soon as it is cloned; only the copy is changed after this.
    ent->close();
    if (!copy) return Acad::eNotApplicable;
    // The pieces get their own attributes and vertices, not those of the definition.
    if (ent_detail::SubentOwner* owner = subentOwnerOf(copy.get())) ::ownedSubents(owner).copyResidentEntities();
    if (AcDbEntHost::transformEntity(copy.get(), xform) != Acad::eOk) return Acad::eNotApplicable;
    pieces.push_back(std::move(copy));
  }
  // From here entitySet owns each piece.
  for (auto& piece : pieces) entitySet.append(piece.release());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute) {
  return attributes_.append(this, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute) {
  return attributes_.append(this, attribute, &id);
}

const AcDbObjectIdArray& AcDbBlockReference::attributeIds() {
  // makeResident runs before the ids are handed out; the reference returned is to the array held
  // by attributes_.
  attributes_.makeResident(this);
  return attributes_.ids();
}

void AcDbBlockReference::writeReferenceFields(AcDbDxfFiler* filer) const {
  // Written only when the reference has attributes.
  if (attributes_.count() > 0) filer->writeInt16(dxfCode(66), 1);
  ent_detail::writeRecordName(filer, 2, d_.blockTableRecord);
  filer->writePoint3d(dxfCode(10), d_.position);
  // Scale factors equal to 1 and a zero rotation are left out; the rotation is held in radians and
  // written in degrees, so pi/2 writes 90.
  if (d_.scaleFactors.sx != 1.0) filer->writeDouble(dxfCode(41), d_.scaleFactors.sx);
  if (d_.scaleFactors.sy != 1.0) filer->writeDouble(dxfCode(42), d_.scaleFactors.sy);
  if (d_.scaleFactors.sz != 1.0) filer->writeDouble(dxfCode(43), d_.scaleFactors.sz);
  if (d_.rotation != 0.0) filer->writeDouble(dxfCode(50), d_.rotation * 180.0 / std::numbers::pi);
  writeNormal(filer, d_.normal);
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbBlockReference");
  writeReferenceFields(filer);
  return filer->filerStatus();
}

// ---- AcDbMInsertBlock --------------------------------------------------------------------

AcDbMInsertBlock::AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing)
    : AcDbBlockReference(position, blockTableRecord) {
  // Zero counts become 1 here, while the setters refuse zero outright.
  a_.columns = columns > 0 ? columns : 1;
  a_.rows = rows > 0 ? rows : 1;
  a_.columnSpacing = columnSpacing;
  a_.rowSpacing = rowSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumns(Adesk::UInt16 n) {
  if (n == 0) return Acad::eInvalidInput;
  return setChecked(this, a_.columns, n);
}

Acad::ErrorStatus AcDbMInsertBlock::setRows(Adesk::UInt16 n) {
  if (n == 0) return Acad::eInvalidInput;
  return setChecked(this, a_.rows, n);
}

Acad::ErrorStatus AcDbMInsertBlock::setColumnSpacing(double s) { return setChecked(this, a_.columnSpacing, s); }
Acad::ErrorStatus AcDbMInsertBlock::setRowSpacing(double s) { return setChecked(this, a_.rowSpacing, s); }

Acad::ErrorStatus AcDbMInsertBlock::dxfOutFields(AcDbDxfFiler* filer) const {
  // Calls AcDbEntity's fields directly and repeats the reference marker and fields itself, so the
  // array fields come after them and before the second marker.
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbBlockReference");
  writeReferenceFields(filer);
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>(a_.columns));
  filer->writeInt16(dxfCode(71), static_cast<Adesk::Int16>(a_.rows));
  filer->writeDouble(dxfCode(44), a_.columnSpacing);
  filer->writeDouble(dxfCode(45), a_.rowSpacing);
  writeMarker(filer, L"AcDbMInsertBlock");
  return filer->filerStatus();
}

// ---- AcDbTable ---------------------------------------------------------------------------

Acad::ErrorStatus AcDbTable::setSize(Adesk::UInt32 rows, Adesk::UInt32 columns) {
  // Zero sizes are refused before write access is checked.
  if (rows == 0 || columns == 0) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  rows_ = rows;
  columns_ = columns;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbBlockReference::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbTable");
  filer->writeInt32(dxfCode(91), static_cast<Adesk::Int32>(rows_));
  filer->writeInt32(dxfCode(92), static_cast<Adesk::Int32>(columns_));
  return filer->filerStatus();
}

// ---- AcDbDynBlockReference ---------------------------------------------------------------

namespace {

// The id of an entry of an object's extension dictionary, or kNull.
AcDbObjectId extensionEntry(AcDbObjectId ownerId, const ACHAR* key) {
  AcDbObjectId dictId;
  {
    // Opened in its own scope so the owner is closed again before the dictionary is opened.
    AcDbObjectPointer<AcDbObject> owner(ownerId, AcDb::kForRead);
    if (owner.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
    dictId = owner->extensionDictionary();
  }
  if (dictId.isNull()) return AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
  AcDbObjectId entry;
  // A dictionary that fails to open, or a missing key, gives kNull.
  if (dict.openStatus() != Acad::eOk || dict->getAt(key, entry) != Acad::eOk) return AcDbObjectId::kNull;
  return entry;
}

// The first object named by an XRecord: an id group or a handle group.
AcDbObjectId firstReferencedId(AcDbObjectId xrecordId) {
  AcDbObjectPointer<AcDbXrecord> xrec(xrecordId, AcDb::kForRead);
  if (xrec.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
  resbuf* chain = nullptr;
  if (xrec->rbChain(&chain) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId found;
  // Stops at the first group that yields an id: groups 330, 340, 350 and 360 convert their
  // ads_name, and a 1005 group reads its text as a handle in the xrecord's own database.
  for (const resbuf* rb = chain; rb && found.isNull(); rb = rb->rbnext) {
    if (rb->restype == 330 || rb->restype == 340 || rb->restype == 350 || rb->restype == 360) {
      acdbGetObjectId(found, rb->resval.rlname);
    } else if (rb->restype == 1005 && rb->resval.rstring && xrecordId.database()) {
      xrecordId.database()->getAcDbObjectId(found, false, AcDbHandle(rb->resval.rstring));
    }
  }
  // The chain is released on every path once rbChain has succeeded.
  acutRelRb(chain);
  return found;
}

}  // namespace

bool AcDbDynBlockReference::isDynamicBlock(AcDbObjectId blockTableRecordId) {
  // A record counts as dynamic when its extension dictionary has an ACAD_ENHANCEDBLOCK entry.
  return !extensionEntry(blockTableRecordId, L"ACAD_ENHANCEDBLOCK").isNull();
}

AcDbDynBlockReference::AcDbDynBlockReference(AcDbObjectId blockReferenceId) : referenceId_(blockReferenceId) {
  AcDbObjectPointer<AcDbBlockReference> reference(blockReferenceId, AcDb::kForRead);
  // The reference is open for read only while resolving; if it fails to open, nothing is resolved.
  if (reference.openStatus() == Acad::eOk) resolve(*reference);
}

AcDbDynBlockReference::AcDbDynBlockReference(AcDbBlockReference* blockReference) {
  if (!blockReference) return;
  referenceId_ = blockReference->objectId();
  resolve(*blockReference);
}

// A record that is dynamic itself is both the shown and the dynamic record. Otherwise the xrecord
// of an AcDbBlockRepresentation entry may name the definition, which is kept only if it is dynamic
// too; when neither applies, dynamicRecord_ is not set here.
void AcDbDynBlockReference::resolve(const AcDbBlockReference& reference) {
  shownRecord_ = reference.blockTableRecord();
  if (shownRecord_.isNull()) return;
  if (isDynamicBlock(shownRecord_)) {
    dynamicRecord_ = shownRecord_;
    return;
  }
  const AcDbObjectId representation = extensionEntry(shownRecord_, L"AcDbBlockRepresentation");
  if (representation.isNull()) return;
  const AcDbObjectId definition = firstReferencedId(representation);
  if (!definition.isNull() && isDynamicBlock(definition)) dynamicRecord_ = definition;
}
