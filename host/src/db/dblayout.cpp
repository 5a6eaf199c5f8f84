/*
 * Plot settings and layouts write their DXF fields the same way: the base class writes first, then
 * the class adds its subclass marker and its own values. A layout holds a name, a non-negative tab
 * order and a block table record id. Each setter checks its input before asking for write access,
 * so a rejected value marks neither the layout nor its database modified.
 */
#include "dblayout.h"

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbPlotSettings, AcDbObject)
ACRX_DEFINE_MEMBERS(AcDbLayout, AcDbPlotSettings)

Acad::ErrorStatus AcDbPlotSettings::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPlotSettings");
  return filer->filerStatus();
}

// The pointer aims into the layout's own stored name; no copy is made for the caller.
Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const {
  name = name_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* name) {
  if (!name || !*name) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  name_ = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setTabOrder(int order) {
  if (order < 0) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  tabOrder_ = order;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  blockId_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbPlotSettings::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbLayout");
  filer->writeString(AcDb::kDxfText, name_.c_str());
  // The tab order is written as a 16-bit value under group code 71, after the name.
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(tabOrder_));
  // The block record id is written as a soft pointer and comes last.
  filer->writeObjectId(AcDb::kDxfSoftPointerId, blockId_);
  return filer->filerStatus();
}
