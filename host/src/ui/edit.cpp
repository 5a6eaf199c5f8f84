/*
 * Implements the host's edit control. The text lives in the window state and the selection in a
 * per-control EditState. SetSel and GetSel go through that state, and DefWindowProc answers the
 * messages that change it.
 */
#include "afxedit.h"

#include "commctrl.h"
#include "wndstate.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {
// Selection offsets are counted in characters and clamped to the text length by EM_SETSEL.
struct EditState : host::ui::ControlState {
  int selStart = 0;
  int selEnd = 0;
};
}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_EDIT, L"", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }

void CEdit::GetSel(int& start, int& end) const {
  EditState* s = host::ui::controlState<EditState>(m_hWnd);
  start = s ? s->selStart : 0;
  end = s ? s->selEnd : 0;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) { return ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0); }

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  host::ui::WindowState* w = host::ui::windowState(m_hWnd);
  EditState* s = host::ui::controlState<EditState>(m_hWnd);
  if (!w || !s) return 0;
  switch (message) {
    case WM_SETTEXT: {
      // Setting text clears the selection. Only single-line edits notify the parent with
      // EN_CHANGE.
      const std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      w->text = text;
      s->selStart = s->selEnd = 0;
      if (!(w->style & ES_MULTILINE)) host::ui::commandParent(m_hWnd, EN_CHANGE);
      return TRUE;
    }
    case EM_SETSEL: {
      const int n = static_cast<int>(w->text.size());
      int start = static_cast<int>(static_cast<INT_PTR>(wParam));
      int end = static_cast<int>(lParam);
      // For a 5-character text, SETSEL(2, 9) gives 2..5 and SETSEL(-1, 0) gives 5..5.
      if (start < 0) start = end = n;  // -1 start: no selection
      if (end < 0 || end > n) end = n;
      if (start > n) start = n;
      s->selStart = start;
      s->selEnd = end;
      return 0;
    }
    // MAKELRESULT keeps only 16 bits of each offset.
    case EM_GETSEL: return MAKELRESULT(s->selStart, s->selEnd);
    case WM_SETFOCUS: host::ui::commandParent(m_hWnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: host::ui::commandParent(m_hWnd, EN_KILLFOCUS); return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
