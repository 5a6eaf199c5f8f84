#pragma once
// Push buttons and check boxes. A user's click (host::ui::clickButton) toggles an auto check box
// and then sends BN_CLICKED to the parent.
#include "afxwnd.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int check);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};
