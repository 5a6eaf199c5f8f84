#pragma once
// The state of every window, kept with its handle (host internal).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "afxwnd.h"

namespace host::ui {

// Per-class state of a control (tree items, list strings, check mark...).
struct ControlState {
  virtual ~ControlState() = default;
};

struct WindowState {
  HWND hwnd = nullptr;
  CWnd* object = nullptr;
  std::unique_ptr<CWnd> placeholder;  // the object the host made for a template control
  std::wstring className;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  RECT rect{};  // in the parent's client coordinates (screen for a top-level window)
  HWND parent = nullptr;
  std::vector<HWND> children;
  bool destroying = false;
  CFont* font = nullptr;
  int invalidations = 0;
  int updates = 0;
  std::unique_ptr<ControlState> control;
};

WindowState* windowState(HWND hwnd);

template <class T>
T* controlState(HWND hwnd) {
  WindowState* s = windowState(hwnd);
  if (!s) return nullptr;
  if (!s->control) s->control = std::make_unique<T>();
  return dynamic_cast<T*>(s->control.get());
}

// Makes a window: handle, state, object; sends WM_CREATE (a result of -1 destroys the window
// again and gives null) and WM_SIZE.
HWND createWindow(CWnd* object, const std::wstring& className, const std::wstring& text, DWORD style, DWORD exStyle,
                  const RECT& rect, HWND parent, UINT id, void* param);
// Makes the object for a template control of a known class (owned by the window).
CWnd* makeControlObject(const std::wstring& className);
// Binds another object to a window (subclassing); the host's placeholder object is dropped.
void attachObject(HWND hwnd, CWnd* object);
// Where a window's client area lies on the screen.
POINT screenOrigin(HWND hwnd);
// Sends a notification (WM_NOTIFY) from a control to its parent; the header is filled in.
LRESULT notifyParent(HWND control, NMHDR& header, UINT code);
// Sends WM_COMMAND with a control's notification code to its parent.
void commandParent(HWND control, UINT code);
// A private message: runs the std::function<void()> at lParam inside the window's procedure, so a
// user's action on a window is behind the window's catch boundary.
constexpr UINT kHostCall = 0xBF00;
void callInWindow(CWnd* window, const std::function<void()>& action);
// Reports an exception that escaped module code on the command line.
void reportEscapedException(const wchar_t* where, const std::wstring& what);

}  // namespace host::ui
