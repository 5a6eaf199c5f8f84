// Windows and messages: creation and destruction order, message maps, reflection, the pump with
// PreTranslateMessage, and the catch boundary around handlers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "acdocman.h"
#include "afxframe.h"
#include "hosttest.h"
#include "hostui.h"
#include "ui_testing.h"

namespace {

// Every window appends here, and each check compares the whole sequence.
std::vector<std::wstring> g_log;

// LoggingWnd logs creation, size, destruction and custom messages under its name; refuse_ makes
// creation fail and swallowKeys_ makes it keep key presses.
class LoggingWnd : public CWnd {
 public:
  explicit LoggingWnd(std::wstring name) : name_(std::move(name)) {}
  int OnCreate(LPCREATESTRUCT cs) {
    g_log.push_back(name_ + L" create");
    // Returning -1 fails the creation; WM_DESTROY still arrives, as the refusal test expects.
    return refuse_ ? -1 : CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) {
    g_log.push_back(name_ + L" size " + std::to_wstring(cx) + L"x" + std::to_wstring(cy));
  }
  void OnDestroy() { g_log.push_back(name_ + L" destroy"); }
  // Returns 7 normally; 99 throws a std::runtime_error, and 98 pushes a resource handle before
  // throwing an int, so the catch boundary must report both and undo the push.
  LRESULT onCustom(WPARAM w, LPARAM) {
    g_log.push_back(name_ + L" custom " + std::to_wstring(w));
    if (w == 99) throw std::runtime_error("handler failed");
    if (w == 98) acDocManager->pushResourceHandle(nullptr);
    if (w == 98) throw 6;
    return 7;
  }
  void onNotify(NMHDR* header, LRESULT* result) {
    // The notification code is logged as a signed int; *result 5 goes back to the sender.
    g_log.push_back(name_ + L" notify " + std::to_wstring(static_cast<int>(header->code)));
    *result = 5;
  }
  void onClicked() { g_log.push_back(name_ + L" clicked"); }
  // Logs every key press; returning TRUE only when swallowKeys_ is set and the message is a key
  // press stops the pump from asking the parents.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) g_log.push_back(name_ + L" pretranslate");
    return swallowKeys_ && msg->message == WM_KEYDOWN;
  }
  bool refuse_ = false;
  bool swallowKeys_ = false;
  std::wstring name_;
  DECLARE_MESSAGE_MAP()
};

// The notify and click entries react only to the child with id 7.
BEGIN_MESSAGE_MAP(LoggingWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_USER + 1, &LoggingWnd::onCustom)
  ON_NOTIFY(NM_DBLCLK, 7, &LoggingWnd::onNotify)
  ON_BN_CLICKED(7, &LoggingWnd::onClicked)
END_MESSAGE_MAP()

// A control that handles its own double click (reflected) and lets a right click reach the parent.
class ReflectingWnd : public LoggingWnd {
 public:
  ReflectingWnd() : LoggingWnd(L"control") {}
  // Handles the reflected double click itself; its 3 is what the parent's SendMessage returns.
  void onOwnDblClk(NMHDR*, LRESULT* result) {
    g_log.push_back(L"control reflected dblclk");
    *result = 3;
  }
  // With ON_NOTIFY_REFLECT_EX, returning FALSE lets the notification go on to the parent's own
  // handler.
  BOOL onOwnRClick(NMHDR*, LRESULT*) {
    g_log.push_back(L"control reflected rclick");
    return FALSE;  // the parent sees it too
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingWnd, LoggingWnd)
  ON_NOTIFY_REFLECT(NM_DBLCLK, &ReflectingWnd::onOwnDblClk)
  ON_NOTIFY_REFLECT_EX(NM_RCLICK, &ReflectingWnd::onOwnRClick)
END_MESSAGE_MAP()

class ParentWnd : public LoggingWnd {
 public:
  ParentWnd() : LoggingWnd(L"parent") {}
  // Receives the right click after the control, and its 1 is the result the sender sees.
  void onRClick(NMHDR*, LRESULT* result) {
    g_log.push_back(L"parent rclick");
    *result = 1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentWnd, LoggingWnd)
  ON_NOTIFY(NM_RCLICK, 7, &ParentWnd::onRClick)
END_MESSAGE_MAP()

class WindowMessages : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  host::testing::UiFixture ui_;
};

TEST_F(WindowMessages, CreationSendsCreateThenSizeAndDestructionReachesParentThenChildren) {
  LoggingWnd parent(L"parent"), child(L"child");
  // The window rectangle 10, 20 to 210, 120 gives the 200 x 100 that OnSize logs.
  ASSERT_TRUE(parent.CreateEx(0, L"Test", L"P", WS_OVERLAPPED, RECT{10, 20, 210, 120}, nullptr, 0));
  // Each Create logs create and then size, the parent before the child.
  ASSERT_TRUE(child.Create(L"Test", L"C", WS_CHILD | WS_VISIBLE, RECT{5, 5, 55, 25}, &parent, 7));
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"parent create", L"parent size 200x100",
                                              L"child create", L"child size 50x20"}));
  g_log.clear();
  child.MoveWindow(5, 5, 60, 30);  // WM_SIZE arrives before MoveWindow returns
  EXPECT_EQ(g_log, std::vector<std::wstring>{L"child size 60x30"});
  CRect r;
  child.GetWindowRect(&r);
  // The child's 5, 5 plus the parent's origin 10, 20 gives 15, 25; adding 60 x 30 gives 75, 55.
  EXPECT_EQ(r, CRect(15, 25, 75, 55));  // screen coordinates through the parent
  CPoint p(20, 30);
  child.ScreenToClient(&p);
  // 20 - 15 = 5 and 30 - 25 = 5.
  EXPECT_EQ(p, CPoint(5, 5));
  g_log.clear();
  parent.DestroyWindow();
  // The parent is told first, then its child; afterwards neither window handle remains.
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"parent destroy", L"child destroy"}));
  EXPECT_EQ(child.GetSafeHwnd(), nullptr);
  EXPECT_EQ(parent.GetDlgItem(7), nullptr);
}

TEST_F(WindowMessages, CreationRefusedByTheCreateHandlerFails) {
  LoggingWnd w(L"w");
  w.refuse_ = true;
  EXPECT_FALSE(w.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 10, 10}, nullptr, 0));
  EXPECT_EQ(w.GetSafeHwnd(), nullptr);
  // A refused creation still sends WM_DESTROY and leaves no handle.
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"w create", L"w destroy"}));
}

TEST_F(WindowMessages, NotificationsAreReflectedToTheControlFirst) {
  ParentWnd parent;
  ReflectingWnd control;
  parent.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0);
  control.Create(L"Test", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &parent, 7);
  g_log.clear();
  // hwndFrom is the control, idFrom is 7 and code selects the notification.
  NMHDR header{control.GetSafeHwnd(), 7, NM_DBLCLK};
  // The control's reflected handler consumes the double click, so the parent's inherited NM_DBLCLK
  // entry never runs and the control's 3 is returned.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 3);
  header.code = NM_RCLICK;
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 1);
  // BN_CLICKED from id 7 is handled by the parent's inherited click entry.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
  EXPECT_EQ(g_log,
            (std::vector<std::wstring>{L"control reflected dblclk", L"control reflected rclick",
                                       L"parent rclick", L"parent clicked"}));
}

TEST_F(WindowMessages, PostedMessagesWaitForThePumpWhichAsksPreTranslateMessageUpTheParents) {
  LoggingWnd parent(L"parent"), child(L"child");
  parent.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0);
  child.Create(L"Test", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &parent, 7);
  g_log.clear();
  // Posted, not sent: nothing runs until the pump.
  child.PostMessage(WM_USER + 1, 1);
  child.PostMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_TRUE(g_log.empty());
  // Two messages are dispatched; the custom one is not a key press, and the key press asks the
  // child and then the parent, because the child returned FALSE.
  EXPECT_EQ(host::ui::pumpMessages(), 2);
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"child custom 1", L"child pretranslate",
                                              L"parent pretranslate"}));
  g_log.clear();
  child.swallowKeys_ = true;
  child.PostMessage(WM_KEYDOWN, VK_DELETE);
  host::ui::pumpMessages();
  EXPECT_EQ(g_log, std::vector<std::wstring>{L"child pretranslate"});  // stops at the first TRUE
}

TEST_F(WindowMessages, AnExceptionFromAHandlerIsReportedAndTheWindowStaysUsable) {
  host::testing::Session session;
  LoggingWnd w(L"w");
  w.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 10, 10}, nullptr, 0);
  // The thrown exception is caught, reported in the transcript and turned into a result of 0.
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 99), 0);
  EXPECT_NE(session.transcript().find(L"Error in a window message handler: handler failed"),
            std::wstring::npos);
  const int depth = acDocManager->resourceDepth();
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 98), 0);  // pushes a resource handle, then throws
  // The handle pushed before the throw is popped again, so the depth is back where it was.
  EXPECT_EQ(acDocManager->resourceDepth(), depth);
  EXPECT_NE(session.transcript().find(L"unknown exception"), std::wstring::npos);
  // The report counts the handles the failing handler left pushed.
  EXPECT_NE(session.transcript().find(L"1 resource handle(s) pushed"), std::wstring::npos);
  // The window still answers normally afterwards.
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 1), 7);
}

TEST_F(WindowMessages, FocusMovesWithKillAndSetFocus) {
  CMDIFrameWnd* frame = acedGetAcadFrame();
  ASSERT_NE(frame->GetSafeHwnd(), nullptr);
  LoggingWnd w(L"w");
  w.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 10, 10}, nullptr, 0);
  w.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &w);
  // SetFocus returns the window that had the focus before.
  EXPECT_EQ(frame->SetFocus(), &w);
  EXPECT_EQ(CWnd::GetFocus(), frame);
  w.SetFocus();
  w.DestroyWindow();
  // Destroying the focused window leaves no window with the focus.
  EXPECT_EQ(::GetFocus(), nullptr);
}

}  // namespace

namespace {

// Answers WM_ACAD_KEEPFOCUS with keep, so the test can switch between keeping and giving up the
// focus.
class KeepingWnd : public CWnd {
 public:
  LRESULT onKeepFocus(WPARAM, LPARAM) { return keep; }
  LRESULT keep = TRUE;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeepingWnd, CWnd)
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, &KeepingWnd::onKeepFocus)
END_MESSAGE_MAP()

TEST(KeepFocus, TheIdleCommandLineTakesTheFocusBackUnlessAParentKeepsIt) {
  host::testing::Session session;
  KeepingWnd page;
  CWnd tree;
  page.CreateEx(0, L"Page", L"", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0);
  // The tree is a child of page with id 102, so the question about keeping the focus goes to page.
  tree.Create(L"Tree", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &page, 102);
  tree.SetFocus();
  // An idle run leaves the focus on the tree because page answers TRUE.
  session.run();
  EXPECT_EQ(CWnd::GetFocus(), &tree);
  page.keep = FALSE;
  // With FALSE, the idle command line moves the focus to the frame.
  session.run();
  EXPECT_EQ(CWnd::GetFocus(), acedGetAcadFrame());
}

}  // namespace
