#pragma once
// The base of every entity: the properties all entities share.
#include "accmcolor.h"
#include "dbobject.h"

// The host's own door to the entities' private members (host/internal/db/entaccess.h).
struct AcDbEntityAccess;
namespace ent_detail {
class SubentOwner;
}

class AcDbEntity : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbEntity);

 public:
  AcDbEntity() = default;

  // Every setter needs the entity open for write. A value that is refused (unknown name,
  // out of range) returns an error and keeps the old value.
  AcCmColor color() const { return color_; }
  virtual Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
  Adesk::UInt16 colorIndex() const { return color_.colorIndex(); }
  virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 index, bool doSubents = true);
  AcCmEntityColor entityColor() const { return color_.entityColor(); }

  // A copy the caller frees with acutDelString (or free); "" when the entity has no layer.
  ACHAR* layer() const;
  AcDbObjectId layerId() const { return layerId_; }
  virtual Acad::ErrorStatus setLayer(const ACHAR* name, bool doSubents = true, bool allowHiddenLayer = false);
  virtual Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false);

  ACHAR* linetype() const;
  AcDbObjectId linetypeId() const { return linetypeId_; }
  virtual Acad::ErrorStatus setLinetype(const ACHAR* name, bool doSubents = true);
  virtual Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, bool doSubents = true);

  double linetypeScale() const { return linetypeScale_; }
  virtual Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);

  AcDb::LineWeight lineWeight() const { return static_cast<AcDb::LineWeight>(lineWeight_); }
  virtual Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true);

  AcDb::Visibility visibility() const { return invisible_ ? AcDb::kInvisible : AcDb::kVisible; }
  virtual Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);

  // Layer, colour, linetype, linetype scale and lineweight from the drawing's current values
  // (CLAYER, CECOLOR, CELTYPE, CELTSCALE, CELWEIGHT), then subSetDatabaseDefaults. Without a
  // database the entity's own database is used, else the working one.
  void setDatabaseDefaults(AcDbDatabase* db = nullptr);

  // New entities in no database that together replace this one; eNotApplicable when the
  // entity cannot be broken down.
  virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbEntity(const AcDbEntity& other) = default;
  // Class-specific defaults (e.g. a text's style); called by setDatabaseDefaults and when the
  // entity joins a database. `onlyUnset` asks to fill only values that were never set.
  virtual void subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset);

 private:
  friend struct ::AcDbEntityAccess;
  // Fills the properties that were never set from the drawing's current values. Called when
  // an entity joins a database for the first time.
  void applyMissingDefaults(AcDbDatabase* db);
  // The entity as an owner of sub-entities (attributes, vertices), or nullptr. Every entity
  // joining a drawing is asked, so this is a call rather than a cross-cast.
  virtual ent_detail::SubentOwner* subentOwner() { return nullptr; }

  Acad::ErrorStatus applyDefaults(AcDbDatabase* db, bool onlyUnset);
  bool inPaperSpace() const;

  // The flags and the line weight come first, so that they fill the bytes AcDbObject's own
  // members leave before the next eight-byte boundary (every entity of a drawing has them).
  bool invisible_ : 1 = false;  // the visibility, which is kVisible or kInvisible
  bool colorSet_ : 1 = false;
  bool linetypeScaleSet_ : 1 = false;
  bool lineWeightSet_ : 1 = false;
  Adesk::Int16 lineWeight_ = AcDb::kLnWtByLayer;
  AcCmColor color_;
  AcDbObjectId layerId_;
  AcDbObjectId linetypeId_;
  double linetypeScale_ = 1.0;
};
