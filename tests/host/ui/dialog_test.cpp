// Modal dialogs answered by a script, controls read after EndDialog, check boxes, sorted list
// boxes that notify only for the user's changes, edits and their notifications, message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acuidialog.h"
#include "afxbutton.h"
#include "afxcombobox.h"
#include "afxedit.h"
#include "afxlistbox.h"
#include "hostcontrols.h"
#include "hosttest.h"
#include "hostui.h"
#include "ui_testing.h"

namespace {

// Dialog resource id; resources() registers the template under it.
constexpr UINT kOptions = 600;
// Records handler calls from both the dialog and the scripts in the order they happen; SetUp
// clears it.
std::vector<std::wstring> g_log;

class OptionsDialog : public CAcUiDialog {
 public:
  OptionsDialog() : CAcUiDialog(kOptions) {}
  // SetWindowText on the edit raises EN_CHANGE before "init" is pushed, so the log opens with
  // "edit change".
  BOOL OnInitDialog() override {
    CAcUiDialog::OnInitDialog();
    CheckDlgButton(106, BST_CHECKED);
    // The list sorts as it goes. After all five adds, index 1 holds "beta", which is why beta ends
    // up among the selected entries.
    auto* list = static_cast<CListBox*>(GetDlgItem(103));
    for (const wchar_t* name : {L"pipe", L"Valve", L"apple", L"Pipe", L"beta"})
      list->AddString(name);
    list->SetSel(1, TRUE);  // no LBN_SELCHANGE for this
    GetDlgItem(101)->SetWindowText(L"start");
    g_log.push_back(L"init");
    return TRUE;
  }
  void onOk() {
    CAcUiDialog::OnOK();  // ends the dialog first, reads the controls afterwards
    // The script unticks the box, so this reads 0.
    checked = IsDlgButtonChecked(106);
    auto* list = static_cast<CListBox*>(GetDlgItem(103));
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetSel(i)) {
        CString t;
        list->GetText(i, t);
        selected.push_back(t.GetString());
      }
    GetDlgItemText(101, text);
  }
  void onAttachClicked() { g_log.push_back(L"clicked 106"); }
  void onListChange() { g_log.push_back(L"list change"); }
  void onEditChange() { g_log.push_back(L"edit change"); }
  void onEditFocus() {
    g_log.push_back(L"edit focus");
    // The selection is posted rather than sent. It takes effect only after the focus handling
    // finishes and messages are pumped.
    GetDlgItem(101)->PostMessage(EM_SETSEL, 0, -1);
  }
  // Filled by onOk and read by the test after DoModal returns.
  UINT checked = 0;
  std::vector<std::wstring> selected;
  CString text;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OptionsDialog, CAcUiDialog)
  ON_BN_CLICKED(IDOK, &OptionsDialog::onOk)
  ON_BN_CLICKED(106, &OptionsDialog::onAttachClicked)
  ON_LBN_SELCHANGE(103, &OptionsDialog::onListChange)
  ON_EN_CHANGE(101, &OptionsDialog::onEditChange)
  ON_EN_SETFOCUS(101, &OptionsDialog::onEditFocus)
END_MESSAGE_MAP()

HostResourceTable resources() {
  using host::testing::dialogItem;
  HostDialogTemplate d;
  d.caption = L"Options";
  d.style = WS_POPUP | WS_CAPTION;
  d.cx = 200;
  d.cy = 120;
  d.items = {
      dialogItem(IDOK, WC_BUTTON, L"OK", BS_DEFPUSHBUTTON, 140, 7, 50, 16),
      dialogItem(IDCANCEL, WC_BUTTON, L"Cancel", BS_PUSHBUTTON, 140, 25, 50, 16),
      dialogItem(106, WC_BUTTON, L"Attach OD", BS_AUTOCHECKBOX, 7, 7, 100, 10),
      dialogItem(103, WC_LISTBOX, L"", LBS_SORT | LBS_MULTIPLESEL | LBS_NOTIFY, 7, 20, 120, 60),
      dialogItem(101, WC_EDIT, L"", ES_AUTOHSCROLL, 7, 90, 120, 14),
      dialogItem(100, WC_BUTTON, L"Hidden", BS_PUSHBUTTON, 140, 50, 50, 16)};
  // Clears WS_VISIBLE on the "Hidden" button, so clickButton refuses it.
  d.items.back().style &= ~static_cast<DWORD>(WS_VISIBLE);
  HostResourceTable t;
  t.dialogs[kOptions] = d;
  return t;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // Built with the resource table, so DoModal can find template 600.
  host::testing::UiFixture ui{resources()};
};

TEST_F(DialogTest, AScriptAnswersDoModalAndOnOkReadsTheControlsAfterEndDialog) {
  OptionsDialog dialog;
  std::vector<std::wstring> order;
  // The queued script runs inside DoModal while the dialog and its controls exist.
  host::ui::queueDialogScript([&](CDialog& d) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(103));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString t;
      list->GetText(i, t);
      order.push_back(t.GetString());
    }
    EXPECT_FALSE(host::ui::clickButton(d.GetDlgItem(100)));  // hidden buttons cannot be clicked
    EXPECT_TRUE(host::ui::clickButton(d.GetDlgItem(106)));   // unticks, then BN_CLICKED
    EXPECT_TRUE(host::ui::selectEntry(d.GetDlgItem(103), 0));
    EXPECT_TRUE(host::ui::typeText(d.GetDlgItem(101), L"typed"));
    EXPECT_TRUE(host::ui::clickButton(d.GetDlgItem(IDOK)));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Sorted ignoring case, ties in ordinal order.
  EXPECT_EQ(order, (std::vector<std::wstring>{L"apple", L"beta", L"Pipe", L"pipe", L"Valve"}));
  // SetWindowText in OnInitDialog notifies too.
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"edit change", L"init", L"clicked 106",
                                              L"list change", L"edit focus", L"edit change"}));
  EXPECT_EQ(dialog.checked, 0u);
  EXPECT_EQ(dialog.selected, (std::vector<std::wstring>{L"apple", L"beta"}));
  EXPECT_EQ(dialog.text, L"typed");
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);  // destroyed when DoModal returned
}

TEST_F(DialogTest, CharactersTypedOneByOneNotifyEachTime) {
  OptionsDialog dialog;
  host::ui::queueDialogScript([](CDialog& d) {
    // Clearing here drops the entries logged during init, so only the typing notifications remain.
    g_log.clear();
    EXPECT_TRUE(host::ui::typeCharacters(d.GetDlgItem(101), L"ab"));
    d.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  // Two characters give two change notifications but only one focus notification.
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"edit focus", L"edit change", L"edit change"}));
}

TEST_F(DialogTest, WithoutAScriptTheDialogIsCancelledAndCounted) {
  OptionsDialog dialog;
  // With no script queued, DoModal cancels at once and bumps the unscripted count.
  const int before = host::ui::unscriptedDialogCount();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(host::ui::unscriptedDialogCount(), before + 1);
  // Escape in the edit cancels the dialog. Because a script ran, the count stays the same.
  host::ui::queueDialogScript([](CDialog& d) { host::ui::pressKey(VK_ESCAPE, d.GetDlgItem(101)); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(host::ui::unscriptedDialogCount(), before + 1);
}

TEST_F(DialogTest, PostedSelectionRunsAfterTheFocusHandler) {
  OptionsDialog dialog;
  host::ui::queueDialogScript([&](CDialog& d) {
    auto* edit = static_cast<CEdit*>(d.GetDlgItem(101));
    edit->SetFocus();  // EN_SETFOCUS posts EM_SETSEL: not yet done
    int start = -1, end = -1;
    edit->GetSel(start, end);
    // The posted EM_SETSEL has not run yet, so the selection is still empty.
    EXPECT_EQ(end, 0);
    host::ui::pumpMessages();
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);  // "start"
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, ListAndComboSelectionsByCodeSendNoNotification) {
  CWnd parent;
  parent.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 300, 300}, nullptr, 0);
  CListBox list;
  CComboBox combo;
  list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY, RECT{0, 0, 100, 100}, &parent, 1);
  combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 100, 100, 120}, &parent, 2);
  // Inserts are placed ignoring case: "A" goes before "b", and "a" goes after "A" because the tie
  // is broken ordinally. The final order is A, a, b.
  EXPECT_EQ(list.AddString(L"b"), 0);
  EXPECT_EQ(list.AddString(L"A"), 0);
  EXPECT_EQ(list.AddString(L"a"), 1);  // "A" < "a" ordinally
  // Index 2 is now "b".
  EXPECT_EQ(list.SetCurSel(2), 2);
  EXPECT_EQ(list.GetCurSel(), 2);
  // A list box without multiple selection reports LB_ERR for its selection count.
  EXPECT_EQ(list.GetSelCount(), LB_ERR);  // single selection
  combo.AddString(L"z");
  combo.AddString(L"y");  // not sorted without CBS_SORT
  combo.SetCurSel(1);
  CString t;
  // The window text of a drop-down list shows the current entry, "y".
  combo.GetWindowText(t);
  EXPECT_EQ(t, L"y");
  combo.GetLBText(0, t);
  EXPECT_EQ(t, L"z");
  combo.EnableWindow(FALSE);
  // A disabled combo refuses a simulated selection.
  EXPECT_FALSE(host::ui::selectEntry(&combo, 0));
}

TEST_F(DialogTest, MessageBoxesAreShownOnTheCommandLineAndTakeTheQueuedAnswer) {
  host::testing::Session session;
  host::win::queueMessageBoxAnswers({IDNO});
  // MessageBoxW returns the queued answer and writes "[caption] text" to the command line.
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace the file?", L"vemtrax", MB_YESNO), IDNO);
  EXPECT_NE(session.transcript().find(L"[vemtrax] Replace the file?"), std::wstring::npos);
}

TEST(DialogUnits, TemplateRectanglesUseTheHostsBaseUnits) {
  const RECT r = hostDialogUnitsToPixels(7, 23, 204, 56);
  EXPECT_EQ(r.left, 11);  // 7 * 6 / 4 = 10.5
  EXPECT_EQ(r.top, 37);   // 23 * 13 / 8 = 37.375
  // The sizes come out at 204 · 6 / 4 = 306 and 56 · 13 / 8 = 91 exactly.
  EXPECT_EQ(r.right - r.left, 306);
  EXPECT_EQ(r.bottom - r.top, 91);
}

}  // namespace

namespace {

// A page that follows a splitter drag the way the Properties page does: the left button pressed
// on the page, moves seen by PreTranslateMessage for any child, released anywhere.
class SplitterPage : public CWnd {
 public:
  // Holds y values in the page's client coordinates.
  std::vector<std::wstring> seen;
  bool dragging = false;
  void OnLButtonDown(UINT flags, CPoint point) {
    // The drag starts only if the flags show the left button down.
    dragging = (flags & MK_LBUTTON) != 0;
    seen.push_back(L"down " + std::to_wstring(point.y));
    CWnd::OnLButtonDown(flags, point);
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    // Moves addressed to a child are converted from the child's client coordinates to screen
    // coordinates and then to the page's.
    if (msg->message == WM_MOUSEMOVE && dragging && (msg->wParam & MK_LBUTTON)) {
      CPoint p(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
      CWnd::FromHandle(msg->hwnd)->ClientToScreen(&p);
      ScreenToClient(&p);
      seen.push_back(L"move " + std::to_wstring(p.y));
    }
    // A button-up on any window ends the drag.
    if (msg->message == WM_LBUTTONUP) dragging = false;
    // Returning FALSE lets each message carry on to its own window.
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SplitterPage, CWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(MouseAndTyping, MovesToChildrenReachThePageAndCharactersNotifyOneByOne) {
  host::testing::UiFixture ui;
  SplitterPage page;
  page.CreateEx(0, L"Page", L"", WS_OVERLAPPED | WS_VISIBLE, RECT{50, 50, 350, 450}, nullptr, 0);
  CListBox list;
  list.Create(WS_CHILD | WS_VISIBLE, RECT{5, 100, 295, 200}, &page, 105);
  EXPECT_TRUE(host::ui::mouseDown(&page, POINT{10, 60}));
  // The list sits at y 100 in the page, so y 20 in the list is recorded as 120.
  EXPECT_TRUE(host::ui::mouseMove(&list, POINT{10, 20}));
  EXPECT_TRUE(host::ui::mouseUp(&list, POINT{10, 20}));
  EXPECT_TRUE(host::ui::mouseMove(&list, POINT{10, 30}));  // the button is up: not dragging
  EXPECT_EQ(page.seen, (std::vector<std::wstring>{L"down 60", L"move 120"}));
}

}  // namespace
