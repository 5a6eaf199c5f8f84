// Headless user services: message boxes, clipboard, key state, cursor, system colours.
#include <deque>
#include <map>
#include <mutex>

#include "handles.h"
#include "hostcontrols.h"
#include "winbase.h"
#include "winuser.h"

namespace {

// Shared state behind every function in this file; each one takes the recursive mutex before
// touching a field, and the host::win functions below let tests set and inspect it.
struct UserState {
  std::recursive_mutex mutex;
  // Answers that tests queue for message boxes, used front first once no handler answers.
  std::deque<int> answers;
  std::vector<host::win::MessageBoxRecord> log;
  // When set, asked first for each message box; an empty optional leaves the choice to the queued
  // answers.
  std::function<std::optional<int>(const host::win::MessageBoxRecord&)> handler;
  bool clipboardOpen = false;
  HWND openedBy = nullptr;
  bool ownerless = false;  // emptied while opened without a window: no owner to set data
  // Empty means no text is on the clipboard: EmptyClipboard, clearClipboard and resetUserState
  // reset it, and setting data in another format leaves it unchanged.
  std::optional<std::wstring> clipboard;
  // Keys never set read as up; setKeyDown(k, false) keeps the entry but reads the same as a
  // missing one.
  std::map<int, bool> keys;
  POINT cursor{0, 0};
};

// Allocated on first use and never deleted, so it outlives the destructors of other static
// objects.
UserState& user() {
  static UserState* s = new UserState;
  return *s;
}

}  // namespace

// The answer comes from the handler's non-empty result first, then the oldest queued answer, then
// IDOK. Example: after queueMessageBoxAnswers({IDYES, IDNO}) and with no handler, three calls
// return IDYES, IDNO, IDOK. Every call is logged, whichever source answers.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  UserState& s = user();
  std::unique_lock lock(s.mutex);
  // Null text becomes empty and a null caption becomes "Error" in the logged record.
  host::win::MessageBoxRecord record{owner, text ? text : L"", caption ? caption : L"Error", type};
  s.log.push_back(record);
  // The handler is copied and the lock released before calling it, so a handler replaced during
  // the call does not affect this one and other threads are not held out while it runs.
  auto handler = s.handler;
  lock.unlock();
  if (handler)
    if (const auto answer = handler(record)) return *answer;
  lock.lock();
  if (s.answers.empty()) return IDOK;
  const int answer = s.answers.front();
  s.answers.pop_front();
  return answer;
}

// A second open fails even from the same window, until CloseClipboard.
BOOL OpenClipboard(HWND owner) {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  if (s.clipboardOpen) return FALSE;
  s.clipboardOpen = true;
  s.openedBy = owner;
  // Each open starts with an owner again until EmptyClipboard runs.
  s.ownerless = false;
  return TRUE;
}

// Emptying needs the clipboard open; the text is dropped at once, not at close.
BOOL EmptyClipboard() {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  if (!s.clipboardOpen) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  s.clipboard.reset();
  s.ownerless = s.openedBy == nullptr;  // the opener's window becomes the owner
  return TRUE;
}

// Succeeds only between an open and a close, and not after an empty done without a window. Only
// CF_UNICODETEXT changes the stored text; any other format's block is taken and freed without
// being read.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  if (!s.clipboardOpen || s.ownerless) {
    // The block stays with the caller.
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (format == CF_UNICODETEXT) s.clipboard = host::win::globalBlockText(data);
  GlobalFree(data);  // the clipboard owns the block now
  return data;
}

// The stored text survives the close; only the open and ownership flags are cleared.
BOOL CloseClipboard() {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  if (!s.clipboardOpen) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  s.clipboardOpen = false;
  s.openedBy = nullptr;
  s.ownerless = false;
  return TRUE;
}

SHORT GetKeyState(int virtualKey) {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  const auto it = s.keys.find(virtualKey);
  // -128 as a SHORT has its high bit set, which is the bit callers test for a key that is down; an
  // up key gives 0.
  return it != s.keys.end() && it->second ? static_cast<SHORT>(-128) : 0;  // high bit: down
}

// Reads the same stored state, so both calls agree for each key.
SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

BOOL GetCursorPos(LPPOINT point) {
  // A null point fails before the lock is taken.
  if (!point) return FALSE;
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  *point = s.cursor;
  return TRUE;
}

// Stores any coordinates through the host control without clamping, so the call always succeeds.
BOOL SetCursorPos(int x, int y) {
  host::win::setCursorPos(POINT{x, y});
  return TRUE;
}

// Fixed colours stand in for a theme; RGB packs red in the low byte, so RGB(0, 120, 215) is
// 0x00D77800.
DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
    case COLOR_BTNTEXT:
    case COLOR_CAPTIONTEXT:
    case COLOR_INFOTEXT:
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
    case COLOR_HOTLIGHT: return RGB(0, 120, 215);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_MENU:
    case COLOR_BTNFACE:
    case COLOR_SCROLLBAR:
    // Indices not listed above, including unknown ones, get the same light grey as button faces.
    default: return RGB(240, 240, 240);
  }
}

namespace host::win {

// Appends after answers already queued, so earlier queued calls keep their turn.
void queueMessageBoxAnswers(std::vector<int> answers) {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  s.answers.insert(s.answers.end(), answers.begin(), answers.end());
}

// Returns a copy, so later message boxes do not change a log already taken.
std::vector<MessageBoxRecord> messageBoxLog() {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  return s.log;
}

void clearMessageBoxLog() {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  s.log.clear();
}

void setMessageBoxHandler(std::function<std::optional<int>(const MessageBoxRecord&)> handler) {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  s.handler = std::move(handler);
}

std::optional<std::wstring> clipboardText() {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  return s.clipboard;
}

// Drops the text without touching the open state, so an open clipboard stays open.
void clearClipboard() {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  s.clipboard.reset();
}

void setKeyDown(int virtualKey, bool down) {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  s.keys[virtualKey] = down;
}

void setCursorPos(POINT screen) {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  s.cursor = screen;
}

// Puts every field back to its constructed value, including removing the handler.
void resetUserState() {
  UserState& s = user();
  std::lock_guard lock(s.mutex);
  s.answers.clear();
  s.log.clear();
  s.handler = nullptr;
  s.clipboardOpen = false;
  s.openedBy = nullptr;
  s.ownerless = false;
  s.clipboard.reset();
  s.keys.clear();
  s.cursor = POINT{0, 0};
}

}  // namespace host::win
