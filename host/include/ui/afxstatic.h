#pragma once
// Static texts and lines: a rectangle and a text.
#include "afxwnd.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};
