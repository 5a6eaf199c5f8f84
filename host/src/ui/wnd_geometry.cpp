// Window geometry, painting records, device contexts and fonts.
#include "afxwnd.h"
#include "wndstate.h"

using host::ui::windowState;

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// The insert-after window is ignored, and the new rect is built from the stored one. SWP_NOMOVE
// keeps left and top, SWP_NOSIZE keeps the old size, and negative sizes clamp to 0. For example,
// with a stored rect {10,10,110,60}, a call with (20,30,-5,40,0) stores {20,30,20,70}.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
  host::ui::WindowState* s = windowState(m_hWnd);
  if (!s) return FALSE;
  RECT r = s->rect;
  const int oldW = r.right - r.left, oldH = r.bottom - r.top;
  if (!(flags & SWP_NOMOVE)) {
    r.left = x;
    r.top = y;
  }
  const int w = (flags & SWP_NOSIZE) ? oldW : (cx < 0 ? 0 : cx);
  const int h = (flags & SWP_NOSIZE) ? oldH : (cy < 0 ? 0 : cy);
  r.right = r.left + w;
  r.bottom = r.top + h;
  s->rect = r;
  if (flags & SWP_SHOWWINDOW) s->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) s->style &= ~static_cast<DWORD>(WS_VISIBLE);
  // A redraw is only counted, not painted.
  if (!(flags & SWP_NOREDRAW)) ++s->invalidations;
  // WM_SIZE is sent only when the width or height changed, and only after the rect is stored, so a
  // handler that calls GetClientRect sees the new size.
  if (w != oldW || h != oldH) SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
  return TRUE;
}

void CWnd::GetWindowRect(LPRECT rect) const {
  if (!rect) return;
  host::ui::WindowState* s = windowState(m_hWnd);
  if (!s) {
    *rect = RECT{0, 0, 0, 0};
    return;
  }
  // The stored size is placed at the client area's screen origin, so the window rect and the
  // client rect share an origin here.
  const POINT o = host::ui::screenOrigin(m_hWnd);
  *rect = RECT{o.x, o.y, o.x + (s->rect.right - s->rect.left), o.y + (s->rect.bottom - s->rect.top)};
}

void CWnd::GetClientRect(LPRECT rect) const {
  if (!rect) return;
  host::ui::WindowState* s = windowState(m_hWnd);
  *rect = s ? RECT{0, 0, s->rect.right - s->rect.left, s->rect.bottom - s->rect.top} : RECT{0, 0, 0, 0};
}

void CWnd::ScreenToClient(LPPOINT point) const {
  if (!point) return;
  const POINT o = host::ui::screenOrigin(m_hWnd);
  point->x -= o.x;
  point->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT rect) const {
  if (!rect) return;
  const POINT o = host::ui::screenOrigin(m_hWnd);
  rect->left -= o.x;
  rect->right -= o.x;
  rect->top -= o.y;
  rect->bottom -= o.y;
}

void CWnd::ClientToScreen(LPPOINT point) const {
  if (!point) return;
  const POINT o = host::ui::screenOrigin(m_hWnd);
  point->x += o.x;
  point->y += o.y;
}

void CWnd::ClientToScreen(LPRECT rect) const {
  if (!rect) return;
  const POINT o = host::ui::screenOrigin(m_hWnd);
  rect->left += o.x;
  rect->right += o.x;
  rect->top += o.y;
  rect->bottom += o.y;
}

// Nothing is painted; the call only counts in the window's state, and the erase flag is ignored.
void CWnd::Invalidate(BOOL) {
  if (host::ui::WindowState* s = windowState(m_hWnd)) ++s->invalidations;
}

void CWnd::UpdateWindow() {
  if (host::ui::WindowState* s = windowState(m_hWnd)) ++s->updates;
}

// The rect and region are ignored. FALSE comes back only for a null handle.
BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT flags) {
  if (!m_hWnd) return FALSE;
  if (flags & RDW_INVALIDATE) Invalidate(flags & RDW_ERASE);
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}

// Each call allocates a new DC, which ReleaseDC deletes, so every GetDC must be paired with
// exactly one ReleaseDC and the pointer must not be used after it.
CDC* CWnd::GetDC() { return new CClientDC(this); }

int CWnd::ReleaseDC(CDC* dc) {
  delete dc;
  return 1;
}

CFont* CWnd::GetFont() const {
  host::ui::WindowState* s = windowState(m_hWnd);
  if (s && s->font) return s->font;
  static CFont dialogFont;  // the one font of the headless host: Tahoma 8
  return &dialogFont;
}

// Only the pointer is stored. The window does not own the font, so the caller must keep it alive
// while it is set.
void CWnd::SetFont(CFont* font, BOOL) {
  if (host::ui::WindowState* s = windowState(m_hWnd)) s->font = font;
}
