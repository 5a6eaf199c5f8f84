/*
 * Builds dialogs from templates the host keeps and runs them modally through the host's user
 * driver. Each horizontal dialog unit is 6/4 pixel and each vertical unit is 13/8 pixel.
 * createFromTemplate makes the dialog window and one control object per item, then sends
 * WM_INITDIALOG, which reaches OnInitDialog and the DDX helpers. DoModal clears the end flag, runs
 * the modal loop and takes the result only if EndDialog was called. PreTranslateMessage turns
 * Enter and Escape into IDOK and IDCANCEL commands.
 */
#include <deque>
#include <functional>

#include "afxdlg.h"
#include "afxframe.h"
#include "afxresource.h"
#include "hostui.h"
#include "uidriver.h"
#include "wndstate.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {
// Computes a*b/c in 64 bits, rounded half away from zero. For example, mulDiv(5, 6, 4) is 30/4 =
// 7.5, giving (60+4)/8 = 8, and mulDiv(-5, 6, 4) gives -8. c must not be zero.
int mulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (2 * p + c) / (2 * c) : -((-2 * p + c) / (2 * c)));
}
}  // namespace

RECT hostDialogUnitsToPixels(short x, short y, short cx, short cy) {
  // Width and height are converted on their own and added to the converted origin. For example,
  // x=10, y=8, cx=40, cy=16 gives left 15, top 13, right 15+60=75 and bottom 13+26=39.
  const int left = mulDiv(x, 6, 4), top = mulDiv(y, 13, 8);
  return RECT{left, top, left + mulDiv(cx, 6, 4), top + mulDiv(cy, 13, 8)};
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // A control that already has a window is left as it is, so calling UpdateData again does not
  // subclass it twice.
  if (!dx || !dx->m_pDlgWnd || control.GetSafeHwnd()) return;
  control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (!dx || !dx->m_pDlgWnd) return;
  if (dx->m_bSaveAndValidate)
    dx->m_pDlgWnd->GetDlgItemText(id, value);
  else
    dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (!dx || !dx->m_pDlgWnd) return;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(dx->m_pDlgWnd->IsDlgButtonChecked(id));
  else
    dx->m_pDlgWnd->CheckDlgButton(id, static_cast<UINT>(value));
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

const HostDialogTemplate* CDialog::findTemplate(UINT templateId) const { return hostFindDialogTemplate(templateId); }

bool CDialog::createFromTemplate(UINT templateId, CWnd* parent, bool modal) {
  if (m_hWnd) return false;
  const HostDialogTemplate* found = findTemplate(templateId);
  if (!found) return false;
  const HostDialogTemplate t = *found;  // the module's table may change while the dialog runs
  DWORD style = t.style;
  if (modal) style = (style & ~static_cast<DWORD>(WS_CHILD)) | WS_VISIBLE;  // DoModal shows the dialog
  // A modeless dialog with a parent and neither WS_CHILD nor WS_POPUP becomes a child of that
  // parent.
  if (!modal && parent && (style & WS_CHILD) == 0 && (style & WS_POPUP) == 0) style |= WS_CHILD;
  RECT rect = hostDialogUnitsToPixels(t.x, t.y, t.cx, t.cy);
  // A modal dialog keeps its size but is placed at 0,0.
  if (modal) rect = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  HWND hwnd = host::ui::createWindow(this, L"#32770", t.caption, style, t.exStyle, rect,
                                     parent ? parent->GetSafeHwnd() : nullptr, 0, nullptr);
  if (!hwnd) return false;
  for (const HostDialogItem& item : t.items) {
    CWnd* control = host::ui::makeControlObject(item.className);
    const RECT r = hostDialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    // Every item is made a child of the dialog window, forced to WS_CHILD, with its template id as
    // its control id.
    HWND child = host::ui::createWindow(control, item.className, item.text, item.style | WS_CHILD, item.exStyle, r,
                                        hwnd, item.id, nullptr);
    // The child's window state takes ownership of the control object; if there is no state, the
    // object is deleted here.
    if (host::ui::WindowState* cs = host::ui::windowState(child))
      cs->placeholder.reset(control);
    else
      delete control;
    // Creation stops with false if the dialog's own window state no longer exists after an item is
    // made.
    if (!host::ui::windowState(hwnd)) return false;
  }
  // The result is false if the window is gone once initialization has run.
  SendMessage(WM_INITDIALOG, 0, 0);
  return m_hWnd != nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  return createFromTemplate(templateId, parent, false) ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
  ended_ = false;
  result_ = IDCANCEL;
  // Without a parent, the application frame owns the modal dialog.
  CWnd* owner = m_pParentWnd ? m_pParentWnd : acedGetAcadFrame();
  if (!createFromTemplate(m_nIDTemplate, owner, true)) return -1;
  host::ui::runModalUser(*this);
  // A modal run that ends without EndDialog yields IDCANCEL. The window is destroyed in every case
  // after creation succeeds.
  const int result = ended_ ? result_ : IDCANCEL;
  DestroyWindow();
  return result;
}

// EndDialog only records the result; the window stays until DoModal destroys it.
void CDialog::EndDialog(int result) {
  ended_ = true;
  result_ = result;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  // Always returns TRUE: no validation failure is reported.
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Converts all four edges in place, so right is converted on its own rather than as left plus
// width, and the result can differ by a pixel. For example, left 1 and right 2 give 2 and 3, where
// hostDialogUnitsToPixels with x 1 and cx 1 gives 2 and 4.
void CDialog::MapDialogRect(LPRECT rect) const {
  if (!rect) return;
  const int left = mulDiv(rect->left, 6, 4), top = mulDiv(rect->top, 13, 8);
  const int right = mulDiv(rect->right, 6, 4), bottom = mulDiv(rect->bottom, 13, 8);
  *rect = RECT{left, top, right, bottom};
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// Saves the control values into members before ending with IDOK.
void CDialog::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INITDIALOG) {
    // When no map entry handles the message, OnInitDialog's return value becomes the result;
    // either way the message counts as handled.
    if (!dispatchToMap(message, 0, 0, wParam, lParam, result)) *result = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  // Only Enter and Escape key-downs are taken; every other message goes on to normal dispatch.
  if (!msg || msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
  CWnd* target = CWnd::FromHandle(msg->hwnd);
  if (!target) return FALSE;
  // An edit with ES_WANTRETURN keeps Enter for itself.
  if (msg->wParam == VK_RETURN && (target->GetStyle() & ES_WANTRETURN)) return FALSE;
  const int id = msg->wParam == VK_RETURN ? IDOK : IDCANCEL;
  // The command goes to the dialog's own WM_COMMAND, which the message map routes to OnOK or
  // OnCancel.
  SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  return TRUE;
}
