#pragma once
// Palettes: windows inside a palette set. WM_CREATE is sent synchronously inside Create, so
// what the palette makes on creation exists when Create returns; a creation handler that
// answers -1 fails the creation.
#include "afxframe.h"

struct IUnknown;
class CAdUiPaletteSet;

class CAdUiPalette : public CWnd {
  DECLARE_DYNAMIC(CAdUiPalette)
 public:
  CAdUiPalette();
  ~CAdUiPalette() override;

  virtual BOOL Create(DWORD style, LPCTSTR name, CAdUiPaletteSet* parent, DWORD paletteStyle = 0);
  // Called by the set when it restores (Load) or saves (Save) its placement.
  virtual BOOL Load(IUnknown* data);
  virtual BOOL Save(IUnknown* data);
  // Asked when the palette is activated: whether the host may take the focus back.
  virtual BOOL CanFrameworkTakeFocus();
  virtual void OnSetActive();

  CString GetName() const { return name_; }
  void SetName(const CString& name) { name_ = name; }
  CAdUiPaletteSet* GetPaletteSet() const { return set_; }
  DWORD paletteStyle() const { return paletteStyle_; }
  // Host: the set that holds the palette (AddPalette) or none.
  void setPaletteSet(CAdUiPaletteSet* set) { set_ = set; }

 private:
  CString name_;
  CAdUiPaletteSet* set_ = nullptr;
  DWORD paletteStyle_ = 0;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};

namespace host::ui {
// Test knobs: the next palette's default creation handling answers -1; the base Load and Save
// answer `result` (TRUE at start).
void refuseNextPaletteCreation();
void setPaletteLoadSaveResult(BOOL result);
}  // namespace host::ui
