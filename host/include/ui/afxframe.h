#pragma once
// Headless windows: a window is an object with a handle and a little state, no pixels.
// Only what the module needs of the host's main frame is here: its handle and the focus.
#include "windows.h"

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // Gives this window the keyboard focus; returns the window that had it (or nullptr).
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* FromHandle(HWND hwnd);

  HWND m_hWnd = nullptr;
};

class CFrameWnd : public CWnd {};
class CMDIFrameWnd : public CFrameWnd {};

// The host's main window; it exists for as long as the host runs.
CMDIFrameWnd* acedGetAcadFrame();

HWND SetFocus(HWND hwnd);
HWND GetFocus();
