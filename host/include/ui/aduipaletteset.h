#pragma once
// Palette sets: dockable control bars holding palettes. RestoreControlBar without a saved
// placement docks the set on the given side; with one (saved when a set of that name was
// destroyed) it restores it and calls Load on each palette. DestroyWindow saves the placement
// (Save on each palette) and destroys the palettes' windows; deleting the set deletes the
// palettes it holds.
#include <vector>

#include "aduipalette.h"

#define PSS_AUTO_ROLLUP 0x02
#define PSS_PROPERTIES_MENU 0x04
#define PSS_CLOSE_BUTTON 0x08
#define PSS_SNAP 0x20

class CAdUiDockControlBar : public CControlBar {
  DECLARE_DYNAMIC(CAdUiDockControlBar)
 public:
  void SetToolID(const CLSID* id);
  const CLSID& toolId() const { return toolId_; }

 private:
  CLSID toolId_ = GUID_NULL;
};

class CAdUiPaletteSet : public CAdUiDockControlBar {
  DECLARE_DYNAMIC(CAdUiPaletteSet)
 public:
  explicit CAdUiPaletteSet(int = 0);
  ~CAdUiPaletteSet() override;

  BOOL Create(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, DWORD paletteSetStyle = 0);
  int AddPalette(CAdUiPalette* palette);
  BOOL RemovePalette(CAdUiPalette* palette);
  int GetPaletteCount() const { return static_cast<int>(palettes_.size()); }
  CAdUiPalette* GetPalette(int index) const;
  CAdUiPalette* GetActivePalette() const { return active_; }
  BOOL SetActivePalette(CAdUiPalette* palette);
  BOOL RestoreControlBar(UINT dockBarId = AFX_IDW_DOCKBAR_LEFT, CRect* rect = nullptr);
  BOOL DestroyWindow() override;
  CString GetName() const;
  DWORD paletteSetStyle() const { return paletteSetStyle_; }

 protected:
  // A new size of the set is passed on to its palettes, which fill it.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<CAdUiPalette*> palettes_;
  CAdUiPalette* active_ = nullptr;
  DWORD paletteSetStyle_ = 0;
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};

// Registers a tool with the host (recorded).
BOOL AdUiRegisterTool(LPCTSTR name, LPCTSTR globalName, const CLSID* id);

namespace host::ui {
struct RegisteredTool {
  std::wstring name;
  std::wstring globalName;
  CLSID id;
};
const std::vector<RegisteredTool>& registeredTools();
void clearRegisteredTools();
// The live palette sets, in order of creation.
std::vector<CAdUiPaletteSet*> paletteSets();
CAdUiPaletteSet* findPaletteSet(const std::wstring& name);
// Placement kept for a set name between a set's destruction and the next set of that name.
struct SavedPlacement {
  bool floating = false;
  UINT dockSide = 0;
  RECT rect{};
};
void setSavedPlacement(const std::wstring& name, const SavedPlacement& placement);
void clearSavedPlacements();
}  // namespace host::ui
