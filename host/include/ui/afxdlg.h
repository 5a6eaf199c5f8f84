#pragma once
// Dialogs from the modules' dialog templates. Modeless Create makes the window and its controls:
// WM_CREATE, WM_SIZE, the controls, then WM_INITDIALOG, all before Create returns. DoModal runs
// the dialog headless: after WM_INITDIALOG the user acts on it (a test's dialog script, or the
// command input in hostshell) until EndDialog; the controls stay readable until DoModal returns.
// Enter and Esc inside a dialog arrive as WM_COMMAND IDOK and IDCANCEL.
#include "afxwnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

// Binds a template control to the module's object (its virtuals and reflected messages work).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Check(CDataExchange* dx, int id, int& value);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual INT_PTR DoModal();
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  void MapDialogRect(LPRECT rect) const;
  BOOL PreTranslateMessage(MSG* msg) override;

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  UINT m_nIDHelp = 0;
  DECLARE_MESSAGE_MAP()
 public:
  // Host: whether EndDialog was called during the current modal run, and with what.
  bool endRequested() const { return ended_; }
  int modalResult() const { return result_; }

 protected:
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The template this dialog is made from; found by the resource rule.
  virtual const struct HostDialogTemplate* findTemplate(UINT templateId) const;

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  bool createFromTemplate(UINT templateId, CWnd* parent, bool modal);
  bool ended_ = false;
  int result_ = IDCANCEL;
  // The window's own Create stays out of reach of callers, who use this class's.
  using CWnd::Create;
};

// Dialog units to pixels with the host's base units (6 x 13): x * 6 / 4, y * 13 / 8, rounded.
RECT hostDialogUnitsToPixels(short x, short y, short cx, short cy);
