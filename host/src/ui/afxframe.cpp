/*
 * Registers the frame types' runtime classes and shows or hides a control bar only when it already
 * has a window. acedGetAcadFrame creates the single main frame on its first call and returns that
 * same frame on every later call.
 */
#include "afxframe.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
  if (bar && bar->GetSafeHwnd()) bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

CMDIFrameWnd* acedGetAcadFrame() {
  static CMDIFrameWnd* frame = [] {
    auto* f = new CMDIFrameWnd;  // the host's main window lives to the end
    f->CreateEx(0, L"AfxMDIFrame", L"Host", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 1280, 1024}, nullptr, 0);
    return f;
  }();
  return frame;
}
