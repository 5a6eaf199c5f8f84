#pragma once
// Edit controls. A single-line edit sends EN_CHANGE for every change of its text, SetWindowText
// included; a multi-line edit sends none for SetWindowText. EN_SETFOCUS is sent when it gets the
// focus.
#include "afxwnd.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};
