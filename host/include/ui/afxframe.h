#pragma once
// The host's main frame and control bars (the palette sets are control bars).
#include "afxwnd.h"

#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  // Docking: a bar is docked on a side of the frame or floating.
  void EnableDocking(DWORD style) { dockingStyle_ = style; }
  DWORD dockingStyle() const { return dockingStyle_; }
  virtual BOOL IsFloating() const { return floating_; }
  UINT dockSide() const { return dockSide_; }
  // Host: docks on a side, or floats (a test or the user moves the bar).
  void setDocked(UINT side) {
    floating_ = FALSE;
    dockSide_ = side;
  }
  void setFloating() { floating_ = TRUE; }

 private:
  DWORD dockingStyle_ = 0;
  BOOL floating_ = TRUE;
  UINT dockSide_ = 0;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)
 public:
  // Shows or hides a control bar; `delay` is ignored headless.
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
};

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)
};

// The host's main window; it exists for as long as the host runs.
CMDIFrameWnd* acedGetAcadFrame();
