/*
 * Implements CListBox on the StringListState the host attaches to each list box window. Every call
 * looks that state up by m_hWnd and returns LB_ERR, or does nothing, before the window exists.
 * Entries carry text, a selected flag and item data, and current is the single selection or the
 * caret. The LBS_MULTIPLESEL and LBS_EXTENDEDSEL styles decide which selection calls work:
 * SetCurSel only works without them, SetSel and GetSelCount only with them.
 */
#include "afxlistbox.h"

#include <algorithm>

#include "commctrl.h"
#include "stringlist.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
host::ui::StringListState* list(HWND h) { return host::ui::controlState<host::ui::StringListState>(h); }
}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTBOX, L"", style, rect, parent, id);
}

int CListBox::AddString(LPCTSTR text) {
  auto* s = list(m_hWnd);
  if (!s) return LB_ERR;
  const CString t = text ? text : L"";
  // With LBS_SORT the entry goes where sortedPosition places it; otherwise -1 is passed as the
  // position.
  return s->insert((GetStyle() & LBS_SORT) ? s->sortedPosition(t) : -1, t);
}

int CListBox::InsertString(int index, LPCTSTR text) {
  auto* s = list(m_hWnd);
  return s ? s->insert(index, text ? text : L"") : LB_ERR;
}

int CListBox::DeleteString(UINT index) {
  auto* s = list(m_hWnd);
  return s ? s->erase(static_cast<int>(index)) : LB_ERR;
}

void CListBox::ResetContent() {
  if (auto* s = list(m_hWnd)) {
    s->entries.clear();
    // Clearing entries also drops the current index, so GetCurSel sees no selection.
    s->current = -1;
  }
}

int CListBox::GetCount() const {
  auto* s = list(m_hWnd);
  return s ? static_cast<int>(s->entries.size()) : LB_ERR;
}

int CListBox::GetText(int index, CString& text) const {
  auto* s = list(m_hWnd);
  if (!s || !s->valid(index)) {
    text.Empty();
    return LB_ERR;
  }
  text = s->entries[index].text;
  return text.GetLength();
}

int CListBox::GetText(int index, LPTSTR buffer) const {
  CString t;
  const int n = GetText(index, t);
  if (n < 0 || !buffer) return LB_ERR;
  // Copies the terminator too, so buffer must hold GetTextLen(index)+1 characters.
  std::wmemcpy(buffer, t.GetString(), static_cast<size_t>(n) + 1);
  return n;
}

int CListBox::GetTextLen(int index) const {
  CString t;
  return GetText(index, t);
}

int CListBox::GetCurSel() const {
  auto* s = list(m_hWnd);
  if (!s) return LB_ERR;
  // Multiple-selection boxes report the caret, and fall back to 0 rather than LB_ERR when there is
  // none.
  if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) return s->valid(s->current) ? s->current : 0;  // the caret
  return s->valid(s->current) ? s->current : LB_ERR;
}

int CListBox::SetCurSel(int index) {
  auto* s = list(m_hWnd);
  if (!s || (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
  // Any previous selection is cleared first, so even a failed call leaves nothing selected.
  for (auto& e : s->entries) e.selected = false;
  if (!s->valid(index)) {
    s->current = -1;
    return index == -1 ? LB_ERR : LB_ERR;
  }
  s->current = index;
  s->entries[index].selected = true;
  return index;
}

int CListBox::SetSel(int index, BOOL select) {
  auto* s = list(m_hWnd);
  if (!s || !(GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
  if (index == -1) {
    // Index -1 sets or clears the flag on every entry.
    for (auto& e : s->entries) e.selected = select != FALSE;
    return 0;
  }
  if (!s->valid(index)) return LB_ERR;
  s->entries[index].selected = select != FALSE;
  return 0;
}

int CListBox::GetSel(int index) const {
  auto* s = list(m_hWnd);
  if (!s || !s->valid(index)) return LB_ERR;
  return s->entries[index].selected ? 1 : 0;
}

int CListBox::GetSelCount() const {
  auto* s = list(m_hWnd);
  if (!s || !(GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
  return static_cast<int>(
      std::count_if(s->entries.begin(), s->entries.end(), [](const auto& e) { return e.selected; }));
}

int CListBox::GetSelItems(int maxItems, LPINT items) const {
  auto* s = list(m_hWnd);
  if (!s || !items) return LB_ERR;
  int n = 0;
  // Writes indexes in ascending order and stops after maxItems, so a short buffer gets only the
  // first selected ones.
  for (int i = 0; i < static_cast<int>(s->entries.size()) && n < maxItems; ++i)
    if (s->entries[i].selected) items[n++] = i;
  return n;
}

DWORD_PTR CListBox::GetItemData(int index) const {
  auto* s = list(m_hWnd);
  // On failure LB_ERR is returned as item data, which cannot be told apart from data stored with
  // that value.
  return s && s->valid(index) ? s->entries[index].data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  auto* s = list(m_hWnd);
  if (!s || !s->valid(index)) return LB_ERR;
  s->entries[index].data = data;
  return 0;
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
  auto* s = list(m_hWnd);
  return s && text ? s->findExact(startAfter, text) : LB_ERR;
}

void CListBox::SetHorizontalExtent(int extent) {
  if (auto* s = list(m_hWnd)) s->horizontalExtent = extent;
}

int CListBox::GetHorizontalExtent() const {
  auto* s = list(m_hWnd);
  return s ? s->horizontalExtent : 0;
}
