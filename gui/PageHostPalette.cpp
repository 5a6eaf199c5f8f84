/*
 * Makes the derived class's page from its template when the palette window is created, and keeps
 * the page at the palette's size on every resize. Load and Save pass the data to the base palette
 * but report success whatever it returns.
 */
#include "gui/PageHostPalette.h"

#include "aduipaletteset.h"

BEGIN_MESSAGE_MAP(PageHostPalette, CAdUiPalette)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SIZING()
END_MESSAGE_MAP()

BOOL PageHostPalette::Load(IUnknown* data) {
  CAdUiPalette::Load(data);
  return TRUE;
}

BOOL PageHostPalette::Save(IUnknown* data) {
  CAdUiPalette::Save(data);
  return TRUE;
}

BOOL PageHostPalette::CanFrameworkTakeFocus() {
  const CAdUiPaletteSet* set = GetPaletteSet();
  return set && set->IsFloating() ? TRUE : FALSE;
}

int PageHostPalette::OnCreate(LPCREATESTRUCT createStruct) {
  if (CAdUiPalette::OnCreate(createStruct) == -1) return -1;
  // Returning 0 still creates the palette; the page stays unmade and OnSize skips it.
  if (!page_.Create(pageTemplate_, this)) return 0;
  page_.ShowWindow(SW_SHOW);
  CRect rect;
  GetWindowRect(&rect);
  page_.MoveWindow(0, 0, rect.Width(), rect.Height(), TRUE);
  return 0;
}

void PageHostPalette::OnSize(UINT type, int cx, int cy) {
  CAdUiPalette::OnSize(type, cx, cy);
  if (!page_.GetSafeHwnd()) return;
  // The page lays itself out for the new size before it is moved there (which lays it out
  // once more).
  page_.SendMessage(WM_SIZE, type, MAKELPARAM(cx, cy));
  page_.MoveWindow(0, 0, cx, cy, TRUE);
}

// Sizing goes to the default window procedure, not to the base palette.
void PageHostPalette::OnSizing(UINT, LPRECT) { Default(); }
