#pragma once
// List views in report view: columns and rows of texts.
#include "afxwnd.h"

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD style);
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  int GetColumnCount() const;
  int GetColumnWidth(int column) const;
  CString GetColumnHeading(int column) const;
  int InsertItem(int row, LPCTSTR text);
  BOOL DeleteItem(int row);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int row, int column, LPCTSTR text);
  CString GetItemText(int row, int column) const;
  // Copies at most length - 1 characters; returns their number.
  int GetItemText(int row, int column, LPTSTR buffer, int length) const;
  DWORD_PTR GetItemData(int row) const;
  BOOL SetItemData(int row, DWORD_PTR data);
  // The row under a point of the client area, and its column (-1 outside).
  int hitTestCell(CPoint point, int* column) const;
  // The rectangle of a cell in client coordinates (rows 18 px high below a header row).
  BOOL cellRect(int row, int column, LPRECT rect) const;

 private:
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};
