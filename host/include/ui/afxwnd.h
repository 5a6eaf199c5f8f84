#pragma once
// Headless windows: a CWnd is the C++ side of a window handle. The window's state (class,
// style, id, text, rectangle, visibility, children) lives with the handle, so a control created
// from a dialog template keeps its state when a module's object subclasses it (DDX_Control).
// Messages go through the message maps; every message that enters module code is behind a catch
// boundary that reports an escaped exception on the command line and leaves the window usable.
#include "afxgdi.h"
#include "afxmsgmap.h"
#include "afxobject.h"
#include "atlstr.h"

class CWnd : public CObject {
 public:
  static CRuntimeClass classCWnd;
  CRuntimeClass* GetRuntimeClass() const override;

  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd) { return FromHandle(hwnd); }

  // Creation: WM_CREATE is sent synchronously (a result of -1 fails the creation), then WM_SIZE.
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* context = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  // WM_DESTROY goes to the window, then to its children; then the handles are released.
  virtual BOOL DestroyWindow();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  CWnd* GetParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetWindow(UINT relation) const;
  CWnd* GetTopLevelParent() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;

  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowText(LPTSTR buffer, int maxCount) const;
  int GetWindowTextLength() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();

  // Geometry: a child's rectangle is kept in its parent's client coordinates; the client area
  // is the whole window (no frame). A size change sends WM_SIZE before the call returns.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;

  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT update = nullptr, void* region = nullptr, UINT flags = RDW_INVALIDATE | RDW_ERASE);

  CDC* GetDC();
  int ReleaseDC(CDC* dc);
  CFont* GetFont() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);

  virtual BOOL PreTranslateMessage(MSG* msg);
  // The window's procedure: message maps first, then the default handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  static const HostMessageMap* GetThisMessageMap();
  virtual const HostMessageMap* GetMessageMap() const;
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification reflected to the control that sent it; TRUE when the control handled it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The window class's own behaviour (controls implement theirs here).
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being handled.
  LRESULT Default();
  virtual void PostNcDestroy() {}

  int OnCreate(LPCREATESTRUCT createStruct);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnSizing(UINT side, LPRECT rect);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);

  // The first entry of a map chain that takes the message, or false.
  BOOL dispatchToMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result);

  friend LRESULT hostWindowProcedure(HWND, UINT, WPARAM, LPARAM);
  friend class CDialog;
  friend struct HostWindowAccess;
};

// Sent to a palette or dialog when the host's frame would take the focus back; TRUE keeps it
// (host value).
#define WM_ACAD_KEEPFOCUS 0x7101

#define GW_CHILD 5
#define GW_HWNDNEXT 2

// Window creation from the host's side: makes the handle, records its state and attaches the
// object. Used by CWnd::Create and by dialogs for their template controls.
LRESULT hostWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
