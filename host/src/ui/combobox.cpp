/*
 * Implements the host's combo box on a shared string-list state found from the window handle. Each
 * method fetches that state and returns CB_ERR when the window has none. Methods that change the
 * entries or the selection then copy the current entry's text into the window's text, so the edit
 * part shows what is selected, or empty text when nothing is.
 */
#include "afxcombobox.h"

#include "commctrl.h"
#include "stringlist.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
host::ui::StringListState* list(HWND h) { return host::ui::controlState<host::ui::StringListState>(h); }

void showSelection(HWND h) {
  host::ui::WindowState* w = host::ui::windowState(h);
  auto* s = list(h);
  // The text becomes empty when current is -1 or is any index that valid rejects.
  if (w && s) w->text = s->valid(s->current) ? s->entries[s->current].text.GetString() : L"";
}
}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_COMBOBOX, L"", style, rect, parent, id);
}

int CComboBox::AddString(LPCTSTR text) {
  auto* s = list(m_hWnd);
  if (!s) return CB_ERR;
  const CString t = text ? text : L"";
  // With CBS_SORT the entry goes where sortedPosition puts it; otherwise it is inserted at
  // position -1, the same index InsertString passes through unchanged.
  return s->insert((GetStyle() & CBS_SORT) ? s->sortedPosition(t) : -1, t);
}

int CComboBox::InsertString(int index, LPCTSTR text) {
  auto* s = list(m_hWnd);
  return s ? s->insert(index, text ? text : L"") : CB_ERR;
}

int CComboBox::DeleteString(UINT index) {
  auto* s = list(m_hWnd);
  // showSelection runs even when erase fails, so the shown text is refreshed from whatever current
  // now holds.
  const int r = s ? s->erase(static_cast<int>(index)) : CB_ERR;
  showSelection(m_hWnd);
  return r;
}

void CComboBox::ResetContent() {
  if (auto* s = list(m_hWnd)) {
    s->entries.clear();
    s->current = -1;
    showSelection(m_hWnd);
  }
}

int CComboBox::GetCount() const {
  auto* s = list(m_hWnd);
  return s ? static_cast<int>(s->entries.size()) : CB_ERR;
}

int CComboBox::GetCurSel() const {
  auto* s = list(m_hWnd);
  return s && s->valid(s->current) ? s->current : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  auto* s = list(m_hWnd);
  if (!s) return CB_ERR;
  s->current = s->valid(index) ? index : -1;
  showSelection(m_hWnd);
  // An out-of-range index, including -1, clears the selection and returns CB_ERR. For example,
  // SetCurSel(7) on three entries leaves current at -1.
  return s->current >= 0 ? index : CB_ERR;
}

int CComboBox::GetLBText(int index, CString& text) const {
  auto* s = list(m_hWnd);
  if (!s || !s->valid(index)) {
    text.Empty();
    return CB_ERR;
  }
  text = s->entries[index].text;
  return text.GetLength();
}

int CComboBox::GetLBTextLen(int index) const {
  CString t;
  // The length is GetLBText's return value, so an invalid index yields CB_ERR here too.
  return GetLBText(index, t);
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  auto* s = list(m_hWnd);
  // An invalid index returns CB_ERR cast to DWORD_PTR in place of stored data.
  return s && s->valid(index) ? s->entries[index].data : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  auto* s = list(m_hWnd);
  if (!s || !s->valid(index)) return CB_ERR;
  s->entries[index].data = data;
  return 0;
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
  auto* s = list(m_hWnd);
  return s && text ? s->findExact(startAfter, text) : CB_ERR;
}
