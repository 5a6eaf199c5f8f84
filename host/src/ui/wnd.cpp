// Windows: creation, destruction, subclassing, the hierarchy, text, style and state.
#include <algorithm>
#include <map>

#include "afxwnd.h"
#include "wndstate.h"

struct HostWindowAccess {
  // Gives releaseTree one place to call CWnd::PostNcDestroy from outside the class.
  static void postNcDestroy(CWnd* w) { w->PostNcDestroy(); }
};

namespace host::ui {
namespace {

// Owns each window's state, keyed by its handle. A handle missing here is treated as destroyed
// everywhere in this code.
std::map<HWND, std::unique_ptr<WindowState>>& states() {
  static auto* s = new std::map<HWND, std::unique_ptr<WindowState>>;  // outlives static windows
  return *s;
}

void destroyTree(HWND hwnd) {
  WindowState* s = windowState(hwnd);
  // The destroying flag stops a second WM_DESTROY from reaching a window already being torn down
  // by a nested call.
  if (!s || s->destroying) return;
  s->destroying = true;
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  // Looked up again because the WM_DESTROY handler may have released this window.
  s = windowState(hwnd);
  if (!s) return;
  const std::vector<HWND> children = s->children;
  for (HWND child : children) destroyTree(child);
}

// Children are released before their parent. Each gets WM_NCDESTROY while its state is still in
// the map.
void releaseTree(HWND hwnd) {
  WindowState* s = windowState(hwnd);
  if (!s) return;
  const std::vector<HWND> children = s->children;
  for (HWND child : children) releaseTree(child);
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  auto it = states().find(hwnd);
  if (it == states().end()) return;
  // The state is moved out before it is erased, so it stays alive to the end of this function. Its
  // placeholder object dies with it.
  std::unique_ptr<WindowState> state = std::move(it->second);
  states().erase(it);
  if (WindowState* p = windowState(state->parent))
    p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
  host::win::releaseWindowHandle(hwnd);
  CWnd* object = state->object;
  if (object) {
    object->m_hWnd = nullptr;
    // A window still owned by its placeholder gets no PostNcDestroy. Only an object attached from
    // outside gets the call.
    if (object != state->placeholder.get()) HostWindowAccess::postNcDestroy(object);
  }
  // The placeholder goes with the state.
}

}  // namespace

WindowState* windowState(HWND hwnd) {
  if (!hwnd) return nullptr;
  const auto it = states().find(hwnd);
  return it == states().end() ? nullptr : it->second.get();
}

HWND createWindow(CWnd* object, const std::wstring& className, const std::wstring& text, DWORD style, DWORD exStyle,
                  const RECT& rect, HWND parent, UINT id, void* param) {
  HWND hwnd = host::win::createWindowHandle(&hostWindowProcedure, parent);
  auto state = std::make_unique<WindowState>();
  state->hwnd = hwnd;
  state->object = object;
  state->className = className;
  state->text = text;
  state->style = style;
  state->exStyle = exStyle;
  state->rect = rect;
  state->parent = parent;
  state->id = id;
  states()[hwnd] = std::move(state);
  // The state is registered and linked into its parent before WM_CREATE, so creation handlers can
  // already find and walk it.
  if (WindowState* p = windowState(parent)) p->children.push_back(hwnd);
  object->m_hWnd = hwnd;

  // The fields follow CREATESTRUCTW's order: create params, instance, menu, parent, then height,
  // width, top, left, style, name, class, extended style.
  CREATESTRUCTW cs{param,
                   nullptr,
                   nullptr,
                   parent,
                   static_cast<int>(rect.bottom - rect.top),
                   static_cast<int>(rect.right - rect.left),
                   static_cast<int>(rect.top),
                   static_cast<int>(rect.left),
                   static_cast<LONG>(style),
                   text.c_str(),
                   className.c_str(),
                   exStyle};
  // A create handler that returns -1 fails creation, and the window is torn down again.
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    object->DestroyWindow();
    return nullptr;
  }
  // Rechecked after each message, since a handler may have destroyed the window and the caller
  // must then get null.
  if (!windowState(hwnd)) return nullptr;
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
  return windowState(hwnd) ? hwnd : nullptr;
}

void attachObject(HWND hwnd, CWnd* object) {
  WindowState* s = windowState(hwnd);
  if (!s || s->object == object) return;
  // The previous object is detached so it no longer claims the handle. Dropping the placeholder
  // frees any object UnsubclassWindow made.
  if (s->object) s->object->m_hWnd = nullptr;
  s->object = object;
  object->m_hWnd = hwnd;
  s->placeholder.reset();
}

POINT screenOrigin(HWND hwnd) {
  POINT p{0, 0};
  // Adds up the stored rectangles' top-left corners from the window through every parent. For
  // example, a child at 5,5 inside a parent at 100,50 gives 105,55.
  for (WindowState* s = windowState(hwnd); s; s = windowState(s->parent)) {
    p.x += s->rect.left;
    p.y += s->rect.top;
  }
  return p;
}

LRESULT notifyParent(HWND control, NMHDR& header, UINT code) {
  WindowState* s = windowState(control);
  if (!s || !s->parent) return 0;
  header.hwndFrom = control;
  header.idFrom = s->id;
  header.code = code;
  // The parent gets the control's ID in wParam and the filled header in lParam.
  return SendMessageW(s->parent, WM_NOTIFY, s->id, reinterpret_cast<LPARAM>(&header));
}

void commandParent(HWND control, UINT code) {
  WindowState* s = windowState(control);
  if (!s || !s->parent) return;
  SendMessageW(s->parent, WM_COMMAND, MAKEWPARAM(s->id, code), reinterpret_cast<LPARAM>(control));
}

void callInWindow(CWnd* window, const std::function<void()>& action) {
  if (window && window->GetSafeHwnd())
    SendMessageW(window->GetSafeHwnd(), kHostCall, 0, reinterpret_cast<LPARAM>(&action));
}

// Every window in the tree gets WM_DESTROY before any of them is released.
void destroyWindowTree(HWND hwnd) {
  destroyTree(hwnd);
  releaseTree(hwnd);
}

}  // namespace host::ui

using host::ui::windowState;

CRuntimeClass CWnd::classCWnd{"CWnd", &CObject::classCObject};
CRuntimeClass* CWnd::GetRuntimeClass() const { return &classCWnd; }

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // A window is destroyed here only while this object is still the one attached, so an object that
  // was unsubclassed or replaced leaves the window alone.
  if (m_hWnd && windowState(m_hWnd) && windowState(m_hWnd)->object == this) host::ui::destroyWindowTree(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  host::ui::WindowState* s = windowState(hwnd);
  return s ? s->object : nullptr;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* context) {
  return CreateEx(0, className, windowName, style, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  // An object already attached to a window cannot create another.
  if (m_hWnd) return FALSE;
  return host::ui::createWindow(this, className ? className : L"", windowName ? windowName : L"", style, exStyle, rect,
                                parent ? parent->m_hWnd : nullptr, id, param) != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd || !windowState(m_hWnd)) return FALSE;
  host::ui::destroyWindowTree(m_hWnd);
  return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (m_hWnd || !windowState(hwnd)) return FALSE;
  host::ui::attachObject(hwnd, this);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  if (!item) return FALSE;
  // A control already attached to this object counts as subclassed.
  if (item == this) return TRUE;
  return SubclassWindow(item->m_hWnd);
}

HWND CWnd::UnsubclassWindow() {
  HWND h = m_hWnd;
  if (host::ui::WindowState* s = windowState(h)) {
    // The window gets a fresh control object made from its class name. That way it still has an
    // object to receive messages once this one lets go.
    s->placeholder.reset(host::ui::makeControlObject(s->className));
    s->object = s->placeholder.get();
    s->object->m_hWnd = h;
  }
  m_hWnd = nullptr;
  return h;
}

CWnd* CWnd::GetParent() const {
  host::ui::WindowState* s = windowState(m_hWnd);
  return s ? FromHandle(s->parent) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  // Climbs parents only while the current window has the child style. The first window without it
  // is the answer.
  while (CWnd* p = w->GetParent()) {
    if (!(w->GetStyle() & WS_CHILD)) break;
    w = p;
  }
  return const_cast<CWnd*>(w);
}

CWnd* CWnd::GetDlgItem(int id) const {
  host::ui::WindowState* s = windowState(m_hWnd);
  if (!s) return nullptr;
  for (HWND child : s->children)
    if (windowState(child)->id == static_cast<UINT>(id)) return FromHandle(child);
  return nullptr;
}

int CWnd::GetDlgCtrlID() const {
  host::ui::WindowState* s = windowState(m_hWnd);
  return s ? static_cast<int>(s->id) : 0;
}

// Only GW_CHILD and GW_HWNDNEXT are answered, using the order of the parent's child list. Any
// other relation gives null.
CWnd* CWnd::GetWindow(UINT relation) const {
  host::ui::WindowState* s = windowState(m_hWnd);
  if (!s) return nullptr;
  if (relation == GW_CHILD) return s->children.empty() ? nullptr : FromHandle(s->children.front());
  if (relation == GW_HWNDNEXT) {
    host::ui::WindowState* p = windowState(s->parent);
    if (!p) return nullptr;
    auto it = std::find(p->children.begin(), p->children.end(), m_hWnd);
    if (it != p->children.end() && ++it != p->children.end()) return FromHandle(*it);
  }
  return nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* item = GetDlgItem(id);
  return item ? item->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
  return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check, 0); }

UINT CWnd::IsDlgButtonChecked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

// Set through WM_SETTEXT so handlers see the change. A null text is sent as empty.
void CWnd::SetWindowText(LPCTSTR text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")); }

void CWnd::GetWindowText(CString& text) const {
  host::ui::WindowState* s = windowState(m_hWnd);
  text = s ? s->text.c_str() : L"";
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
  if (!buffer || maxCount <= 0) return 0;
  host::ui::WindowState* s = windowState(m_hWnd);
  const std::wstring text = s ? s->text : std::wstring();
  // The copy is cut to leave room for the terminator. "Hello" into a buffer of 4 gives "Hel" and
  // returns 3.
  const int n = std::min(static_cast<int>(text.size()), maxCount - 1);
  std::copy(text.begin(), text.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}

int CWnd::GetWindowTextLength() const {
  host::ui::WindowState* s = windowState(m_hWnd);
  return s ? static_cast<int>(s->text.size()) : 0;
}

DWORD CWnd::GetStyle() const {
  host::ui::WindowState* s = windowState(m_hWnd);
  return s ? s->style : 0;
}

DWORD CWnd::GetExStyle() const {
  host::ui::WindowState* s = windowState(m_hWnd);
  return s ? s->exStyle : 0;
}

// The third argument is ignored, and no message tells the window its style changed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  host::ui::WindowState* s = windowState(m_hWnd);
  if (!s) return FALSE;
  s->style = (s->style & ~remove) | add;
  return TRUE;
}

BOOL CWnd::ShowWindow(int command) {
  host::ui::WindowState* s = windowState(m_hWnd);
  if (!s) return FALSE;
  // Returns the previous visibility. Every command other than SW_HIDE shows the window.
  const BOOL was = (s->style & WS_VISIBLE) != 0;
  if (command == SW_HIDE)
    s->style &= ~static_cast<DWORD>(WS_VISIBLE);
  else
    s->style |= WS_VISIBLE;
  return was;
}

BOOL CWnd::IsWindowVisible() const {
  // A window is visible only if it and each parent are visible, up to the first window without the
  // child style.
  for (host::ui::WindowState* s = windowState(m_hWnd); s; s = windowState(s->parent)) {
    if (!(s->style & WS_VISIBLE)) return FALSE;
    if (!(s->style & WS_CHILD)) break;
  }
  return m_hWnd != nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  host::ui::WindowState* s = windowState(m_hWnd);
  if (!s) return FALSE;
  // Returns whether the window was disabled before the call.
  const BOOL wasDisabled = (s->style & WS_DISABLED) != 0;
  if (enable)
    s->style &= ~static_cast<DWORD>(WS_DISABLED);
  else
    s->style |= WS_DISABLED;
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  host::ui::WindowState* s = windowState(m_hWnd);
  return s && !(s->style & WS_DISABLED);
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
