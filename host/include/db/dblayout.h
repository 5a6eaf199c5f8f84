/*
 * Declares plot settings, which hold no data of their own here, and the layout derived from them.
 * The layout holds a name, a tab position and the id of a block table record.
 */
#pragma once
// Plot settings and layouts (the tabs of a drawing).
#include <string>

#include "dbobject.h"

class AcDbPlotSettings : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbPlotSettings);

 public:
  AcDbPlotSettings() = default;
  AcRxObject* clone() const override { return new AcDbPlotSettings(*this); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  // Protected rather than private, so that AcDbLayout's defaulted copy constructor can call it.
  AcDbPlotSettings(const AcDbPlotSettings&) = default;
};

class AcDbLayout : public AcDbPlotSettings {
  ACRX_DECLARE_MEMBERS(AcDbLayout);

 public:
  AcDbLayout() = default;
  AcRxObject* clone() const override { return new AcDbLayout(*this); }

  Acad::ErrorStatus getLayoutName(const ACHAR*& name) const;
  Acad::ErrorStatus setLayoutName(const ACHAR* name);
  int getTabOrder() const { return tabOrder_; }
  Acad::ErrorStatus setTabOrder(int order);
  AcDbObjectId getBlockTableRecordId() const { return blockId_; }
  Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId id);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcDbLayout(const AcDbLayout&) = default;

  std::wstring name_;
  int tabOrder_ = 0;
  // Null until setBlockTableRecordId is called.
  AcDbObjectId blockId_;
};
