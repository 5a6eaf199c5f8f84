/*
 * A button's check state is kept in per-window ButtonState data instead of in CButton. GetCheck
 * and SetCheck send BM_GETCHECK and BM_SETCHECK, DefWindowProc answers both from that state, and
 * every other message is passed to CWnd.
 */
#include "afxbutton.h"

#include "commctrl.h"
#include "wndstate.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {
struct ButtonState : host::ui::ControlState {
  int check = BST_UNCHECKED;
};
}  // namespace

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}

int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }

void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETCHECK || message == BM_GETCHECK) {
    ButtonState* s = host::ui::controlState<ButtonState>(m_hWnd);
    // A window with no state answers 0 to both messages, so GetCheck then reads unchecked and
    // SetCheck has no effect.
    if (!s) return 0;
    if (message == BM_SETCHECK) s->check = static_cast<int>(wParam);
    return s->check;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
