#include "afxframe.h"

#include <cstdint>
#include <map>

namespace {
struct WindowRegistry {
  std::map<HWND, CWnd*> windows;
  std::uintptr_t nextHandle = 0x10000;
  HWND focus = nullptr;
};

WindowRegistry& registry() {
  static WindowRegistry r;  // outlives every window: windows unregister on destruction
  return r;
}
}  // namespace

CWnd::CWnd() {
  WindowRegistry& r = registry();
  m_hWnd = reinterpret_cast<HWND>(r.nextHandle);
  r.nextHandle += 0x10;
  r.windows[m_hWnd] = this;
}

CWnd::~CWnd() {
  WindowRegistry& r = registry();
  r.windows.erase(m_hWnd);
  if (r.focus == m_hWnd) r.focus = nullptr;
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

CWnd* CWnd::FromHandle(HWND hwnd) {
  const auto& windows = registry().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second;
}

HWND SetFocus(HWND hwnd) {
  WindowRegistry& r = registry();
  HWND previous = r.focus;
  if (hwnd == nullptr || r.windows.count(hwnd)) r.focus = hwnd;
  return previous;
}

HWND GetFocus() { return registry().focus; }

CMDIFrameWnd* acedGetAcadFrame() {
  static CMDIFrameWnd* frame = new CMDIFrameWnd;  // the host's main window lives to the end
  return frame;
}
