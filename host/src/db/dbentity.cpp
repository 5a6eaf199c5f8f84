/*
 * Holds an entity's common properties: layer and linetype record ids, color, linetype scale,
 * lineweight and visibility. Setters that take a name find the record in the entity's database, or
 * in the working database when it has none, and then pass through the id setters, which check
 * write access and the record's class and database. applyDefaults copies the database's current
 * values, either into every property or only into those never set. DXF output writes the
 * properties, leaving out those that equal their defaults.
 */
#include "dbentity.h"

#include <cmath>

#include "dbapserv.h"
#include "dbblockrecord.h"
#include "dbdatabase.h"
#include "dbfiler.h"
#include "dbimpl.h"
#include "dblayertable.h"
#include "dblinetypetable.h"

ACRX_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

namespace {
// The database whose records the entity's names refer to.
AcDbDatabase* namesDatabase(const AcDbEntity* ent) {
  AcDbDatabase* db = ent->database();
  // An entity in no database resolves names against the working database.
  return db ? db : acdbHostApplicationServices()->workingDatabase();
}

AcDbObjectId findRecord(AcDbObjectId tableId, const ACHAR* name) {
  const auto* table = dbimpl::objectAs<AcDbSymbolTable>(tableId);
  // A null name, or a table id that is not a symbol table, yields a null id.
  return table && name ? table->findRecord(name, false) : AcDbObjectId::kNull;
}

ACHAR* recordNameCopy(AcDbObjectId id) {
  const auto* rec = dbimpl::objectAs<AcDbSymbolTableRecord>(id);
  ACHAR* copy = nullptr;
  // A missing record yields a copy of the empty string. The caller owns the copy either way.
  acutNewString(rec ? rec->name() : L"", copy);
  return copy;
}

// A live, not erased record of the given class in the entity's database (any database for
// an entity in none).
template <class Rec>
Acad::ErrorStatus checkRecord(const AcDbEntity* ent, AcDbObjectId id) {
  const auto* rec = dbimpl::objectAs<Rec>(id);
  if (!rec || rec->isErased()) return Acad::eInvalidInput;
  // The database test is skipped for an entity in no database, so a record from any database is
  // accepted then.
  if (ent->database() && id.database() != ent->database()) return Acad::eWrongDatabase;
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool /*doSubents*/) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  color_ = color;
  // The flag keeps applyMissingDefaults from overwriting a color that was set explicitly.
  colorSet_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 index, bool doSubents) {
  AcCmColor color;
  // Indexes above 256 are rejected before the color sees them, so 300 gives eOutOfRange.
  if (index > 256 || !color.setColorIndex(index)) return Acad::eOutOfRange;
  return setColor(color, doSubents);
}

ACHAR* AcDbEntity::layer() const { return recordNameCopy(layerId_); }

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name, bool doSubents, bool allowHiddenLayer) {
  AcDbDatabase* db = namesDatabase(this);
  if (!db) return Acad::eNoDatabase;
  AcDbObjectId id = findRecord(db->layerTableId(), name);
  // A null name or an unknown layer both give eKeyNotFound.
  if (id.isNull()) return Acad::eKeyNotFound;
  return setLayer(id, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId id, bool /*doSubents*/, bool allowHiddenLayer) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (Acad::ErrorStatus es = checkRecord<AcDbLayerTableRecord>(this, id); es != Acad::eOk) return es;
  // checkRecord has already confirmed a live layer record, so this objectAs result is not null.
  if (!allowHiddenLayer && dbimpl::objectAs<AcDbLayerTableRecord>(id)->isHidden()) return Acad::eInvalidLayer;
  assertWriteEnabled();
  layerId_ = id;
  return Acad::eOk;
}

ACHAR* AcDbEntity::linetype() const { return recordNameCopy(linetypeId_); }

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* name, bool doSubents) {
  AcDbDatabase* db = namesDatabase(this);
  if (!db) return Acad::eNoDatabase;
  AcDbObjectId id = findRecord(db->linetypeTableId(), name);
  if (id.isNull()) return Acad::eKeyNotFound;
  return setLinetype(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId id, bool /*doSubents*/) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (Acad::ErrorStatus es = checkRecord<AcDbLinetypeTableRecord>(this, id); es != Acad::eOk) return es;
  assertWriteEnabled();
  linetypeId_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool /*doSubents*/) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Written as !(scale > 0) so that NaN is rejected too; isfinite rejects infinity. A scale of 0
  // or -1 also gives eInvalidInput.
  if (!(scale > 0) || !std::isfinite(scale)) return Acad::eInvalidInput;
  assertWriteEnabled();
  linetypeScale_ = scale;
  linetypeScaleSet_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, bool /*doSubents*/) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!AcDb::isValidLineWeight(weight)) return Acad::eInvalidInput;
  assertWriteEnabled();
  lineWeight_ = weight;
  lineWeightSet_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool /*doSubents*/) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Only kVisible and kInvisible are accepted; invisible_ records which one.
  if (visibility != AcDb::kVisible && visibility != AcDb::kInvisible) return Acad::eInvalidInput;
  assertWriteEnabled();
  invisible_ = visibility == AcDb::kInvisible;
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  // A null db falls back to the entity's database, then the working one. With neither, nothing
  // changes.
  if (!db) db = namesDatabase(this);
  if (db) applyDefaults(db, false);
}

void AcDbEntity::applyMissingDefaults(AcDbDatabase* db) {
  if (db) applyDefaults(db, true);
}

// With onlyUnset set, only properties never set are filled. The layer falls back to layer zero
// when the current layer is null, and the linetype to ByLayer. Each value filled is marked as set,
// and the subclass hook runs last; the result is always eOk.
Acad::ErrorStatus AcDbEntity::applyDefaults(AcDbDatabase* db, bool onlyUnset) {
  if (!onlyUnset || layerId_.isNull()) {
    AcDbObjectId id = db->clayer();
    layerId_ = id.isNull() ? db->layerZero() : id;
  }
  if (!onlyUnset || !colorSet_) {
    color_ = db->cecolor();
    colorSet_ = true;
  }
  if (!onlyUnset || linetypeId_.isNull()) {
    AcDbObjectId id = db->celtype();
    linetypeId_ = id.isNull() ? db->byLayerLinetype() : id;
  }
  if (!onlyUnset || !linetypeScaleSet_) {
    linetypeScale_ = db->celtscale();
    linetypeScaleSet_ = true;
  }
  if (!onlyUnset || !lineWeightSet_) {
    lineWeight_ = db->celweight();
    lineWeightSet_ = true;
  }
  subSetDatabaseDefaults(db, onlyUnset);
  return Acad::eOk;
}

// The base hook does nothing; subclasses fill their own properties there.
void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase* /*db*/, bool /*onlyUnset*/) {}

// A plain entity cannot be exploded and adds nothing to entitySet.
Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& /*entitySet*/) const { return Acad::eNotApplicable; }

// Whether the entity lies in a paper-space layout (readers go by group 67 for that).
bool AcDbEntity::inPaperSpace() const {
  const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(ownerId());
  // True only when the owner is a layout block other than model space.
  return block && block->isLayout() && !block->isModelSpace();
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbEntity");
  if (inPaperSpace()) filer->writeInt16(AcDb::kDxfModelSpace, 1);
  const auto* layer = dbimpl::objectAs<AcDbSymbolTableRecord>(layerId_);
  // Writes "0" when the layer record cannot be resolved.
  filer->writeString(AcDb::kDxfLayerName, layer ? layer->name() : L"0");
  const auto* linetype = dbimpl::objectAs<AcDbSymbolTableRecord>(linetypeId_);
  // The linetype is left out when it is ByLayer (case ignored) or when its record is missing.
  if (linetype && !dbimpl::equalNoCase(linetype->name(), L"ByLayer"))
    filer->writeString(AcDb::kDxfLinetypeName, linetype->name());
  if (!color_.isByLayer()) filer->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(color_.colorIndex()));
  if (color_.isByColor()) {
    // Packs red, green and blue into one integer: 255, 128, 0 gives 0xFF8000, which is 16744448.
    Adesk::Int32 rgb = (color_.red() << 16) | (color_.green() << 8) | color_.blue();
    filer->writeInt32(AcDb::kDxfColorRGB, rgb);
  }
  // A scale of exactly 1.0 is not written, and neither is a ByLayer lineweight.
  if (linetypeScale_ != 1.0) filer->writeDouble(AcDb::kDxfLinetypeScale, linetypeScale_);
  if (lineWeight_ != AcDb::kLnWtByLayer)
    filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(lineWeight_));
  if (invisible_) filer->writeInt16(AcDb::kDxfVisibility, 1);
  return filer->filerStatus();
}
