/*
 * Implements CListCtrl on a per-window ListViewState holding column descriptions and rows of cell
 * text, with a fixed row height for geometry. A row stores only as many cells as have been set, so
 * it can be shorter than the column list, and missing cells read as empty. InsertColumn and
 * DeleteColumn shift only the cells that exist. cellRect and hitTestCell map between cells and
 * client points using the same layout: a header row on top, then one 18-pixel row per item, with
 * columns left to right at their stored widths.
 */
#include <algorithm>

#include "afxlistctrl.h"
#include "commctrl.h"
#include "wndstate.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

constexpr int kRowHeight = 18;

struct Column {
  std::wstring heading;
  int format = LVCFMT_LEFT;
  int width = 0;
};

struct Row {
  std::vector<std::wstring> cells;
  DWORD_PTR data = 0;
};

struct ListViewState : host::ui::ControlState {
  DWORD extendedStyle = 0;
  std::vector<Column> columns;
  std::vector<Row> rows;
  bool validRow(int r) const { return r >= 0 && r < static_cast<int>(rows.size()); }
};

ListViewState* view(HWND h) { return host::ui::controlState<ListViewState>(h); }

}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, L"", style, rect, parent, id);
}

DWORD CListCtrl::GetExtendedStyle() const {
  ListViewState* s = view(m_hWnd);
  return s ? s->extendedStyle : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  ListViewState* s = view(m_hWnd);
  if (!s) return 0;
  const DWORD previous = s->extendedStyle;
  s->extendedStyle = style;
  return previous;
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
  ListViewState* s = view(m_hWnd);
  if (!s || column < 0) return -1;
  // Positions past the end append, so InsertColumn(5, ...) on two columns returns 2.
  column = std::min(column, static_cast<int>(s->columns.size()));
  s->columns.insert(s->columns.begin() + column, Column{heading ? heading : L"", format, width < 0 ? 0 : width});
  for (Row& r : s->rows)
    if (static_cast<int>(r.cells.size()) > column) r.cells.insert(r.cells.begin() + column, std::wstring());
  return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
  ListViewState* s = view(m_hWnd);
  if (!s || column < 0 || column >= static_cast<int>(s->columns.size())) return FALSE;
  s->columns.erase(s->columns.begin() + column);
  for (Row& r : s->rows)
    if (static_cast<int>(r.cells.size()) > column) r.cells.erase(r.cells.begin() + column);
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  ListViewState* s = view(m_hWnd);
  return s ? static_cast<int>(s->columns.size()) : 0;
}

int CListCtrl::GetColumnWidth(int column) const {
  ListViewState* s = view(m_hWnd);
  return s && column >= 0 && column < static_cast<int>(s->columns.size()) ? s->columns[column].width : 0;
}

CString CListCtrl::GetColumnHeading(int column) const {
  ListViewState* s = view(m_hWnd);
  return s && column >= 0 && column < static_cast<int>(s->columns.size()) ? CString(s->columns[column].heading.c_str())
                                                                          : CString();
}

int CListCtrl::InsertItem(int row, LPCTSTR text) {
  ListViewState* s = view(m_hWnd);
  if (!s || row < 0) return -1;
  // A row index past the end appends; the new row holds only its column 0 text.
  row = std::min(row, static_cast<int>(s->rows.size()));
  Row r;
  r.cells.push_back(text ? text : L"");
  s->rows.insert(s->rows.begin() + row, std::move(r));
  return row;
}

BOOL CListCtrl::DeleteItem(int row) {
  ListViewState* s = view(m_hWnd);
  if (!s || !s->validRow(row)) return FALSE;
  s->rows.erase(s->rows.begin() + row);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  ListViewState* s = view(m_hWnd);
  if (!s) return FALSE;
  s->rows.clear();
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  ListViewState* s = view(m_hWnd);
  return s ? static_cast<int>(s->rows.size()) : 0;
}

BOOL CListCtrl::SetItemText(int row, int column, LPCTSTR text) {
  ListViewState* s = view(m_hWnd);
  // Column 0 is accepted even before any column exists, so items can carry text in a list with no
  // columns.
  if (!s || !s->validRow(row) || column < 0 || column >= std::max<int>(1, static_cast<int>(s->columns.size())))
    return FALSE;
  auto& cells = s->rows[row].cells;
  // Grows the row so cells up to this column exist, filling the gap with empty strings.
  if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
  cells[column] = text ? text : L"";
  return TRUE;
}

CString CListCtrl::GetItemText(int row, int column) const {
  ListViewState* s = view(m_hWnd);
  if (!s || !s->validRow(row) || column < 0) return CString();
  const auto& cells = s->rows[row].cells;
  return column < static_cast<int>(cells.size()) ? CString(cells[column].c_str()) : CString();
}

int CListCtrl::GetItemText(int row, int column, LPTSTR buffer, int length) const {
  if (!buffer || length <= 0) return 0;
  const CString text = GetItemText(row, column);
  // Truncates to length-1 characters and always terminates, so length 4 and text "abcdef" give
  // "abc" and return 3.
  const int n = std::min(text.GetLength(), length - 1);
  std::wmemcpy(buffer, text.GetString(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

DWORD_PTR CListCtrl::GetItemData(int row) const {
  ListViewState* s = view(m_hWnd);
  return s && s->validRow(row) ? s->rows[row].data : 0;
}

BOOL CListCtrl::SetItemData(int row, DWORD_PTR data) {
  ListViewState* s = view(m_hWnd);
  if (!s || !s->validRow(row)) return FALSE;
  s->rows[row].data = data;
  return TRUE;
}

BOOL CListCtrl::cellRect(int row, int column, LPRECT rect) const {
  ListViewState* s = view(m_hWnd);
  if (!s || !rect || !s->validRow(row) || column < 0 || column >= static_cast<int>(s->columns.size())) return FALSE;
  int left = 0;
  for (int c = 0; c < column; ++c) left += s->columns[c].width;
  // With column widths 100 and 50, row 2 column 1 gives left 100, top 54 and the rect {100, 54,
  // 150, 72}.
  const int top = kRowHeight * (row + 1);  // below the header
  *rect = RECT{left, top, left + s->columns[column].width, top + kRowHeight};
  return TRUE;
}

int CListCtrl::hitTestCell(CPoint point, int* column) const {
  ListViewState* s = view(m_hWnd);
  if (column) *column = -1;
  if (!s || point.y < kRowHeight) return -1;
  // Inverts cellRect: y=60 gives 60/18-1 = row 2; points above y=18 fall in the header and miss.
  const int row = point.y / kRowHeight - 1;
  if (!s->validRow(row)) return -1;
  int left = 0;
  for (int c = 0; c < static_cast<int>(s->columns.size()); ++c) {
    if (point.x >= left && point.x < left + s->columns[c].width) {
      if (column) *column = c;
      break;
    }
    left += s->columns[c].width;
  }
  // A point to the right of the last column still returns its row, with column left at -1.
  return row;
}
