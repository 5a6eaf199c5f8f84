#pragma once
// A palette that holds one page (a child dialog) and keeps it filling the palette. The page
// window is made when the palette window is; a page that cannot be made is simply missing.
#include "aduipalette.h"
#include "afxwin.h"

class PageHostPalette : public CAdUiPalette {
 public:
  // The placement the set restores or saves is the host's business: always accepted.
  BOOL Load(IUnknown* data) override;
  BOOL Save(IUnknown* data) override;
  // The host may take the focus back only while the set floats.
  BOOL CanFrameworkTakeFocus() override;

 protected:
  // The page is a member of the derived class: bound here, made on WM_CREATE.
  PageHostPalette(CDialog& page, UINT pageTemplate) : page_(page), pageTemplate_(pageTemplate) {}

  int OnCreate(LPCREATESTRUCT createStruct);
  void OnSize(UINT type, int cx, int cy);
  void OnSizing(UINT side, LPRECT rect);
  DECLARE_MESSAGE_MAP()

 private:
  CDialog& page_;
  UINT pageTemplate_;
};
