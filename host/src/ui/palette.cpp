/*
 * Creates palette windows sized to their set's client area, and lets the host make the next
 * palette creation fail and choose what Load and Save return.
 */
#include "aduipalette.h"

#include "aduipaletteset.h"

IMPLEMENT_DYNAMIC(CAdUiPalette, CWnd)

namespace {
bool g_refuseNextCreation = false;
BOOL g_loadSaveResult = TRUE;
}  // namespace

namespace host::ui {
void refuseNextPaletteCreation() { g_refuseNextCreation = true; }
void setPaletteLoadSaveResult(BOOL result) { g_loadSaveResult = result; }
}  // namespace host::ui

LRESULT CAdUiPalette::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Refusal lasts for one WM_CREATE only; returning -1 makes the window creation fail.
  if (message == WM_CREATE && g_refuseNextCreation) {
    g_refuseNextCreation = false;
    return -1;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

CAdUiPalette::CAdUiPalette() = default;

CAdUiPalette::~CAdUiPalette() {
  // Unlinks from the owning set so that the set keeps no pointer to a deleted palette.
  if (set_) set_->RemovePalette(this);
}

BOOL CAdUiPalette::Create(DWORD style, LPCTSTR name, CAdUiPaletteSet* parent, DWORD paletteStyle) {
  name_ = name ? name : L"";
  paletteStyle_ = paletteStyle;
  CRect rect(0, 0, 0, 0);
  if (parent) parent->GetClientRect(&rect);
  return CreateEx(0, L"AdUiPalette", name_, style, rect, parent, 0);
}

BOOL CAdUiPalette::Load(IUnknown*) { return g_loadSaveResult; }
BOOL CAdUiPalette::Save(IUnknown*) { return g_loadSaveResult; }
BOOL CAdUiPalette::CanFrameworkTakeFocus() { return TRUE; }
void CAdUiPalette::OnSetActive() {}
