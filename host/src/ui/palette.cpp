#include "aduipalette.h"

#include "aduipaletteset.h"

IMPLEMENT_DYNAMIC(CAdUiPalette, CWnd)

CAdUiPalette::CAdUiPalette() = default;

CAdUiPalette::~CAdUiPalette() {
  if (set_) set_->RemovePalette(this);
}

BOOL CAdUiPalette::Create(DWORD style, LPCTSTR name, CAdUiPaletteSet* parent, DWORD paletteStyle) {
  name_ = name ? name : L"";
  paletteStyle_ = paletteStyle;
  CRect rect(0, 0, 0, 0);
  if (parent) parent->GetClientRect(&rect);
  return CreateEx(0, L"AdUiPalette", name_, style, rect, parent, 0);
}

BOOL CAdUiPalette::Load(IUnknown*) { return TRUE; }
BOOL CAdUiPalette::Save(IUnknown*) { return TRUE; }
BOOL CAdUiPalette::CanFrameworkTakeFocus() { return TRUE; }
void CAdUiPalette::OnSetActive() {}
