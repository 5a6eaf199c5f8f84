#pragma once
// Combo boxes (drop-down lists). CBN_SELCHANGE is sent only for a user's change
// (host::ui::selectComboEntry). The window text is the selected entry's text.
#include "afxwnd.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int FindStringExact(int startAfter, LPCTSTR text) const;

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};
