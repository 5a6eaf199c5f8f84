// Window handles, message delivery and the posted-message queue, focus and capture.
#include <cstdint>
#include <deque>
#include <map>

#include "winmsg.h"
#include "winuser.h"

namespace {

struct WindowEntry {
  WNDPROC procedure = nullptr;
  HWND parent = nullptr;
};

// The handle counter starts at 0x20000 and steps by 0x10, so the first two handles are 0x20000 and
// 0x20010; values are never reused, even after release.
struct Windows {
  std::map<HWND, WindowEntry> entries;
  std::deque<MSG> posted;
  std::uintptr_t next = 0x20000;
  HWND focus = nullptr;
  HWND capture = nullptr;
};

// Never destroyed: windows are released during static teardown.
Windows& windows() {
  static Windows* w = new Windows;
  return *w;
}

// The pointer stays valid until that handle is released.
const WindowEntry* find(HWND hwnd) {
  const auto it = windows().entries.find(hwnd);
  return it == windows().entries.end() ? nullptr : &it->second;
}

}  // namespace

namespace host::win {

HWND createWindowHandle(WNDPROC procedure, HWND parent) {
  Windows& w = windows();
  HWND h = reinterpret_cast<HWND>(w.next);
  w.next += 0x10;
  w.entries[h] = WindowEntry{procedure, parent};
  return h;
}

// Posted messages for the window are dropped, and focus and capture are cleared without sending
// any message.
void releaseWindowHandle(HWND hwnd) {
  Windows& w = windows();
  w.entries.erase(hwnd);
  std::erase_if(w.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  if (w.focus == hwnd) w.focus = nullptr;
  if (w.capture == hwnd) w.capture = nullptr;
}

void setWindowParent(HWND hwnd, HWND parent) {
  auto it = windows().entries.find(hwnd);
  if (it != windows().entries.end()) it->second.parent = parent;
}

std::size_t postedMessageCount() { return windows().posted.size(); }

}  // namespace host::win

// Calls the procedure directly; an unknown window or one with no procedure gives 0.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowEntry* e = find(hwnd);
  if (!e || !e->procedure) return 0;
  return e->procedure(hwnd, message, wParam, lParam);
}

// Queued in order with time 0 and the current cursor position; only known windows are accepted.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!find(hwnd)) return FALSE;
  POINT pt{};
  GetCursorPos(&pt);
  windows().posted.push_back(MSG{hwnd, message, wParam, lParam, 0, pt});
  return TRUE;
}

// Takes the first match in posting order. A null hwnd matches every window and a 0, 0 filter
// matches every message. The erase happens just before return, so the erased iterator is never
// used again. A null msg can still remove a message.
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  auto& posted = windows().posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (hwnd && it->hwnd != hwnd) continue;
    if ((filterMin || filterMax) && (it->message < filterMin || it->message > filterMax)) continue;
    if (msg) *msg = *it;
    if (remove & PM_REMOVE) posted.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }  // no character messages headless

LRESULT DispatchMessageW(const MSG* msg) {
  return msg ? SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL IsWindow(HWND hwnd) { return find(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
  const WindowEntry* e = find(hwnd);
  return e ? e->parent : nullptr;
}

// An unknown window leaves focus unchanged, and setting the current one sends nothing.
// WM_KILLFOCUS goes out first; WM_SETFOCUS is sent only if focus still rests on hwnd after that
// handler runs, since it may move focus itself.
HWND SetFocus(HWND hwnd) {
  Windows& w = windows();
  HWND previous = w.focus;
  if (hwnd != nullptr && !find(hwnd)) return previous;
  if (hwnd == previous) return previous;
  w.focus = hwnd;
  if (previous) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && w.focus == hwnd) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return windows().focus; }

// Unknown windows, including null, leave capture as it is; only ReleaseCapture clears it. The
// previous capture is returned either way.
HWND SetCapture(HWND hwnd) {
  Windows& w = windows();
  HWND previous = w.capture;
  if (find(hwnd)) w.capture = hwnd;
  return previous;
}

BOOL ReleaseCapture() {
  windows().capture = nullptr;
  return TRUE;
}

HWND GetCapture() { return windows().capture; }
