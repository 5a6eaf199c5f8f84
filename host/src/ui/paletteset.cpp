/*
 * Tracks palette sets, registered tools and saved placements in process-wide lists, and gives each
 * set an ordered, owned group of palettes of which one is active and shown. A set registers itself
 * on construction and leaves on destruction, so findPaletteSet and paletteSets see only live
 * objects. DestroyWindow records the set's floating or docked state under its window title and
 * saves each palette. RestoreControlBar later finds that record by the same title and reloads the
 * palettes.
 */
#include <algorithm>
#include <map>

#include "aduipaletteset.h"

IMPLEMENT_DYNAMIC(CAdUiDockControlBar, CControlBar)
IMPLEMENT_DYNAMIC(CAdUiPaletteSet, CAdUiDockControlBar)

namespace host::ui {
namespace {
std::vector<RegisteredTool>& tools() {
  static std::vector<RegisteredTool> t;
  return t;
}
std::vector<CAdUiPaletteSet*>& sets() {
  static std::vector<CAdUiPaletteSet*> s;
  return s;
}
std::map<std::wstring, SavedPlacement>& placements() {
  static std::map<std::wstring, SavedPlacement> p;
  return p;
}
}  // namespace

const std::vector<RegisteredTool>& registeredTools() { return tools(); }
void clearRegisteredTools() { tools().clear(); }
std::vector<CAdUiPaletteSet*> paletteSets() { return sets(); }

CAdUiPaletteSet* findPaletteSet(const std::wstring& name) {
  for (CAdUiPaletteSet* s : sets())
    if (s->GetSafeHwnd() && s->GetName().CompareNoCase(name.c_str()) == 0) return s;
  return nullptr;
}

void setSavedPlacement(const std::wstring& name, const SavedPlacement& placement) { placements()[name] = placement; }
void clearSavedPlacements() { placements().clear(); }

}  // namespace host::ui

BOOL AdUiRegisterTool(LPCTSTR name, LPCTSTR globalName, const CLSID* id) {
  host::ui::tools().push_back({name ? name : L"", globalName ? globalName : L"", id ? *id : GUID_NULL});
  return TRUE;
}

void CAdUiDockControlBar::SetToolID(const CLSID* id) { toolId_ = id ? *id : GUID_NULL; }

CAdUiPaletteSet::CAdUiPaletteSet(int) { host::ui::sets().push_back(this); }

CAdUiPaletteSet::~CAdUiPaletteSet() {
  auto& s = host::ui::sets();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Iterates a copy, and detaching each palette first keeps its destructor from calling
  // RemovePalette on this set.
  const std::vector<CAdUiPalette*> palettes = palettes_;
  for (CAdUiPalette* p : palettes) {
    p->setPaletteSet(nullptr);
    delete p;
  }
  palettes_.clear();
  CAdUiPaletteSet::DestroyWindow();
}

BOOL CAdUiPaletteSet::Create(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, DWORD paletteSetStyle) {
  paletteSetStyle_ = paletteSetStyle;
  return CreateEx(0, L"AdUiPaletteSet", title, style, rect, parent, 0);
}

CString CAdUiPaletteSet::GetName() const {
  CString name;
  GetWindowText(name);
  return name;
}

int CAdUiPaletteSet::AddPalette(CAdUiPalette* palette) {
  // Null or already-added palettes are refused with -1.
  if (!palette || std::find(palettes_.begin(), palettes_.end(), palette) != palettes_.end()) return -1;
  palettes_.push_back(palette);
  palette->setPaletteSet(this);
  CRect client;
  GetClientRect(&client);
  palette->MoveWindow(0, 0, client.Width(), client.Height(), TRUE);
  // The first palette added becomes active.
  if (!active_) SetActivePalette(palette);
  return static_cast<int>(palettes_.size()) - 1;
}

BOOL CAdUiPaletteSet::RemovePalette(CAdUiPalette* palette) {
  auto it = std::find(palettes_.begin(), palettes_.end(), palette);
  if (it == palettes_.end()) return FALSE;
  palettes_.erase(it);
  palette->setPaletteSet(nullptr);
  // When the active palette leaves, the first remaining one takes over, or none.
  if (active_ == palette) active_ = palettes_.empty() ? nullptr : palettes_.front();
  return TRUE;
}

LRESULT CAdUiPaletteSet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE)
    for (CAdUiPalette* p : palettes_) p->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  return CAdUiDockControlBar::DefWindowProc(message, wParam, lParam);
}

CAdUiPalette* CAdUiPaletteSet::GetPalette(int index) const {
  return index >= 0 && index < static_cast<int>(palettes_.size()) ? palettes_[index] : nullptr;
}

BOOL CAdUiPaletteSet::SetActivePalette(CAdUiPalette* palette) {
  if (std::find(palettes_.begin(), palettes_.end(), palette) == palettes_.end()) return FALSE;
  active_ = palette;
  // Only the active palette is shown; the rest are hidden.
  for (CAdUiPalette* p : palettes_) p->ShowWindow(p == palette ? SW_SHOW : SW_HIDE);
  palette->OnSetActive();
  palette->CanFrameworkTakeFocus();
  return TRUE;
}

BOOL CAdUiPaletteSet::RestoreControlBar(UINT dockBarId, CRect*) {
  auto& saved = host::ui::placements();
  auto it = saved.find(GetName().GetString());
  if (it == saved.end()) {
    // With no record for this title, the set docks at the requested bar and its palettes are not
    // loaded.
    setDocked(dockBarId);
    return TRUE;
  }
  if (it->second.floating)
    setFloating();
  else
    setDocked(it->second.dockSide);
  for (CAdUiPalette* p : palettes_) p->Load(nullptr);
  return TRUE;
}

BOOL CAdUiPaletteSet::DestroyWindow() {
  if (!GetSafeHwnd()) return FALSE;
  host::ui::SavedPlacement placement;
  placement.floating = IsFloating() != FALSE;
  placement.dockSide = dockSide();
  GetWindowRect(&placement.rect);
  host::ui::placements()[GetName().GetString()] = placement;
  // Each palette saves before the window goes; a set that never had a window neither records nor
  // saves.
  for (CAdUiPalette* p : palettes_) p->Save(nullptr);
  return CWnd::DestroyWindow();
}
