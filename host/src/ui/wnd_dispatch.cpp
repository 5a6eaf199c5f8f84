// Message routing: the window procedure, message maps, command and notification routing with
// reflection, the default handling, and the catch boundary around module code.
#include <exception>
#include <functional>
#include <vector>

#include "acdocman.h"
#include "afxresource.h"
#include "afxwnd.h"
#include "editor.h"
#include "wndstate.h"

namespace host::ui {
namespace {

struct CurrentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// A stack of the messages being handled, innermost last. Default replays whichever is on top.
std::vector<CurrentMessage>& currentMessages() {
  static std::vector<CurrentMessage> stack;
  return stack;
}

struct MessageScope {
  // Pushes on construction and pops on destruction, so the stack stays balanced even when a
  // handler throws.
  explicit MessageScope(const CurrentMessage& m) { currentMessages().push_back(m); }
  ~MessageScope() { currentMessages().pop_back(); }
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;
};

// What an escaped exception may leave behind: resource handles pushed and document locks taken.
struct HeldState {
  int resourceDepth = 0;
  HINSTANCE resource = nullptr;
  std::vector<std::pair<AcApDocument*, AcAp::DocLockMode>> locks;

  // Records the resource-handle depth, the current resource handle and every open document's lock
  // mode. It runs before each message.
  static HeldState now() {
    HeldState h;
    if (acDocManager) {
      h.resourceDepth = acDocManager->resourceDepth();
      for (AcApDocument* d : acDocManager->documents()) h.locks.emplace_back(d, d->myLockMode());
    }
    h.resource = AfxGetResourceHandle();
    return h;
  }

  // Releases what was taken since `this` was recorded, and reports it.
  void restore() const {
    if (!acDocManager) return;
    int popped = 0;
    // Pops back down to the recorded depth. Handles pushed and popped within the handler leave no
    // trace.
    while (acDocManager->resourceDepth() > resourceDepth) {
      acDocManager->popResourceHandle();
      ++popped;
    }
    if (popped)
      host::ed::print(L"The handler left " + std::to_wstring(popped) +
                      L" resource handle(s) pushed; they were popped.\n");
    if (AfxGetResourceHandle() != resource) AfxSetResourceHandle(resource);
    // Documents closed since the snapshot are skipped. Each other document is unlocked until its
    // mode matches the snapshot, at most 64 times, stopping on the first failed unlock.
    for (const auto& [doc, mode] : locks) {
      bool found = false;
      for (AcApDocument* d : acDocManager->documents()) found = found || d == doc;
      if (!found) continue;
      int unlocked = 0;
      while (doc->myLockMode() != mode && unlocked < 64 && acDocManager->unlockDocument(doc) == Acad::eOk) ++unlocked;
      if (unlocked)
        host::ed::print(L"The handler left " + std::to_wstring(unlocked) + L" document lock(s); they were released.\n");
    }
  }
};

}  // namespace

void reportEscapedException(const wchar_t* where, const std::wstring& what) {
  host::ed::print(std::wstring(L"\nError in ") + where + L": " + what + L"\n");
}

}  // namespace host::ui

// Every message that reaches a window's object comes through here.
LRESULT hostWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  host::ui::WindowState* s = host::ui::windowState(hwnd);
  if (!s || !s->object) return 0;
  CWnd* object = s->object;
  // The snapshot is taken for every message but restored only when an exception escapes the
  // handler. The message then answers 0.
  const host::ui::HeldState held = host::ui::HeldState::now();
  try {
    return object->WindowProc(message, wParam, lParam);
  } catch (const std::exception& e) {
    const std::string w = e.what();
    host::ui::reportEscapedException(L"a window message handler", std::wstring(w.begin(), w.end()));
  } catch (...) {
    host::ui::reportEscapedException(L"a window message handler", L"unknown exception");
  }
  held.restore();
  return 0;
}

// The root map holds only a terminating entry with a null handler. Its null base ends every map
// chain.
const HostMessageMap* CWnd::GetThisMessageMap() {
  static const HostMessageEntry entries[] = {{0, 0, 0, 0, nullptr}};
  static const HostMessageMap map{nullptr, entries};
  return &map;
}

const HostMessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The scope makes this message the one Default sees, including from nested handlers.
  host::ui::MessageScope scope({m_hWnd, message, wParam, lParam});
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::dispatchToMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Walks the maps from this class toward its bases. A handler that returns false lets the search
  // go on to later entries and base maps.
  for (const HostMessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
    for (const HostMessageEntry* e = map->entries; e->handler; ++e) {
      if (e->message != message) continue;
      // Commands and notifications must match both the code and the ID range. Reflected ones match
      // the code alone. Every other message matches on the message number only.
      if (message == WM_COMMAND || message == WM_NOTIFY) {
        if (e->code != code || id < e->idFirst || id > e->idLast) continue;
      } else if (message == kHostReflect + WM_COMMAND || message == kHostReflect + WM_NOTIFY) {
        if (e->code != code) continue;
      }
      LRESULT r = 0;
      if (e->handler(this, wParam, lParam, &r)) {
        if (result) *result = r;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  return dispatchToMap(message, 0, 0, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND control = reinterpret_cast<HWND>(lParam);
  // A message from a control is first offered back to that control's object as a reflection. A
  // command with no control, such as one from a menu, goes straight to the map. Any map result is
  // discarded.
  if (control) {
    CWnd* child = FromHandle(control);
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
  }
  LRESULT ignored = 0;
  return dispatchToMap(WM_COMMAND, HIWORD(wParam), LOWORD(wParam), wParam, lParam, &ignored);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header) return FALSE;
  CWnd* child = FromHandle(header->hwndFrom);
  // The notification's own header names the sender and gives the code and ID the map matches on.
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, result)) return TRUE;
  return dispatchToMap(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), header->idFrom, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT code = 0;
  if (message == WM_COMMAND)
    code = HIWORD(wParam);
  else if (message == WM_NOTIFY)
    code = reinterpret_cast<const NMHDR*>(lParam)->code;
  else
    return FALSE;
  // The reflected message is pushed under its own number so that Default inside a reflected
  // handler does nothing.
  host::ui::MessageScope scope({m_hWnd, kHostReflect + message, wParam, lParam});
  return dispatchToMap(kHostReflect + message, code, 0, wParam, lParam, result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM lParam) {
  host::ui::WindowState* s = host::ui::windowState(m_hWnd);
  if (!s) return 0;
  switch (message) {
    // Text is stored only here, so setting text through any other route leaves GetWindowText
    // unchanged.
    case WM_SETTEXT: s->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L""; return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->text.size());
    case WM_SETFONT: return 0;
    // Runs the action callInWindow passed by address, inside this window's message handling.
    case host::ui::kHostCall: (*reinterpret_cast<const std::function<void()>*>(lParam))(); return 0;
    default: return 0;
  }
}

LRESULT CWnd::Default() {
  auto& stack = host::ui::currentMessages();
  if (stack.empty()) return 0;
  const auto m = stack.back();
  // Reflected messages get no default handling, so a control's own handler cannot fall through to
  // default processing meant for its parent's message.
  if (m.message >= kHostReflect && m.message < kHostReflect + 0x200) return 0;  // reflected: no default handling
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
