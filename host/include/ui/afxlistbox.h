#pragma once
// List boxes. With LBS_SORT a new string is inserted by a comparison that ignores case (ties in
// ordinal order). LBN_SELCHANGE is sent only for a user's change (host::ui::selectListEntry),
// never for SetCurSel or SetSel.
#include "afxwnd.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetText(int index, CString& text) const;
  int GetText(int index, LPTSTR buffer) const;
  int GetTextLen(int index) const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int SetSel(int index, BOOL select = TRUE);
  int GetSel(int index) const;
  int GetSelCount() const;
  int GetSelItems(int maxItems, LPINT items) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int FindStringExact(int startAfter, LPCTSTR text) const;
  void SetHorizontalExtent(int extent);
  int GetHorizontalExtent() const;

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};
