/*
 * Declares the layer record, with its table and iterator on the symbol table templates. The record
 * keeps four separate state flags (frozen, hidden, locked, off) and its own colour, linetype id
 * and lineweight.
 */
#pragma once
// Layers: visibility and locking states, and the layer's own properties.
#include "accmcolor.h"
#include "dbsymtable.h"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);

 public:
  // A new layer gets colour index 7. Every other member keeps its in-class default: no state flag
  // set, a null linetype id and kLnWtByLwDefault.
  AcDbLayerTableRecord() { color_.setColorIndex(7); }
  AcRxObject* clone() const override { return new AcDbLayerTableRecord(*this); }

  // The state setters need write access; they report nothing else.
  bool isFrozen() const { return frozen_; }
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isHidden() const { return hidden_; }
  Acad::ErrorStatus setIsHidden(bool hidden);
  bool isLocked() const { return locked_; }
  Acad::ErrorStatus setIsLocked(bool locked);
  bool isOff() const { return off_; }
  Acad::ErrorStatus setIsOff(bool off);

  AcCmColor color() const { return color_; }
  Acad::ErrorStatus setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const { return linetypeId_; }
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
  AcDb::LineWeight lineWeight() const { return lineWeight_; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  // Private, so clone is the only way to copy a record.
  AcDbLayerTableRecord(const AcDbLayerTableRecord&) = default;

  bool frozen_ = false;
  bool hidden_ = false;
  bool locked_ = false;
  bool off_ = false;
  AcCmColor color_;
  AcDbObjectId linetypeId_;
  // Unlike an entity, whose lineweight defaults to kLnWtByLayer, a layer starts at
  // kLnWtByLwDefault.
  AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLwDefault;
};

class AcDbLayerTableIterator : public AcDbSymbolTableIteratorOf<AcDbLayerTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbLayerTable : public AcDbSymbolTableOf<AcDbLayerTableRecord, AcDbLayerTableIterator> {
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);

 public:
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
