/*
 * Checks the host's main frame window and keyboard focus. The frame is one object, returned on
 * every call, and focus moves between windows once they are created. When the focused window is
 * destroyed, the focus is cleared. An unknown handle leaves the focus where it was.
 */
#include <gtest/gtest.h>

#include "afxframe.h"

TEST(HostFrame, FocusMovesBetweenWindowsAndForgetsDestroyedOnes) {
  CMDIFrameWnd* frame = acedGetAcadFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame, acedGetAcadFrame());
  {
    CWnd palette;
    palette.SetFocus();  // no window yet: nothing to focus
    EXPECT_NE(CWnd::GetFocus(), &palette);
    ASSERT_TRUE(
        palette.CreateEx(0, L"Palette", L"", WS_OVERLAPPED, RECT{0, 0, 10, 10}, nullptr, 0));
    palette.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &palette);
    // SetFocus returns the window that held the focus before.
    EXPECT_EQ(frame->SetFocus(), &palette);
    EXPECT_EQ(::GetFocus(), frame->GetSafeHwnd());
    // The palette is focused again so that destroying it at the end of the block clears the focus.
    palette.SetFocus();
  }
  EXPECT_EQ(::GetFocus(), nullptr);  // the focused window went away
  EXPECT_EQ(CWnd::FromHandle(frame->GetSafeHwnd()), frame);
}

TEST(HostFrame, UnknownHandleDoesNotTakeTheFocus) {
  acedGetAcadFrame()->SetFocus();
  ::SetFocus(reinterpret_cast<HWND>(0x1));
  // The handle belongs to no window, so the frame keeps the focus.
  EXPECT_EQ(CWnd::GetFocus(), acedGetAcadFrame());
}
