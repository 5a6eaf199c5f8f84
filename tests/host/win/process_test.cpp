/*
 * Tests the host's Windows-compatible process services. It checks a mutex that its owner can
 * re-enter but that other threads can neither take nor release, and a mutex created during static
 * initialisation. It checks user and computer names and the clock and UTC offset, all injected
 * through host controls and read back through the Windows and C time calls. It also checks GUIDs
 * parsed from and formatted to registry form, and RGB colour packing. Each test that injects
 * values holds a ScopedWinControls for its whole body.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "win_testing.h"
#include "windows.h"

// The runtime's names as module files see them.
#include "crtcompat.h"

namespace {

TEST(Mutex, RecursiveForTheOwnerAndExclusiveForOthers) {
  HANDLE m = CreateMutexW(nullptr, FALSE, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
  // Each take by the owner adds one hold, so two releases are needed later before another thread
  // can take it.
  EXPECT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);  // a re-entering reactor
  DWORD other = 0;
  BOOL otherRelease = TRUE;
  std::thread([&] {
    // A zero timeout makes the other thread's wait return WAIT_TIMEOUT at once instead of blocking
    // behind the owner.
    other = WaitForSingleObject(m, 0);
    otherRelease = ReleaseMutex(m);
  }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  EXPECT_FALSE(otherRelease);
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_TRUE(ReleaseMutex(m));
  // Two takes were matched by two releases, so this third release comes from a thread that no
  // longer owns the mutex.
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  // The mutex is now free, so another thread takes it and releases it before its thread ends.
  std::thread([&] {
    other = WaitForSingleObject(m, 0);
    ReleaseMutex(m);
  }).join();
  EXPECT_EQ(other, WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(m));
  // Once closed, the handle can be neither closed again nor waited on.
  EXPECT_FALSE(CloseHandle(m));
  EXPECT_EQ(WaitForSingleObject(m, INFINITE), WAIT_FAILED);
}

// A mutex made and used during static initialisation, as a module's global guard is.
HANDLE staticMutex = CreateMutexW(nullptr, TRUE, nullptr);

TEST(Mutex, UsableFromStaticInitialisation) {
  ASSERT_NE(staticMutex, nullptr);
  // CreateMutexW with TRUE made the thread running static initialisation the owner with one hold,
  // so exactly one release succeeds.
  EXPECT_TRUE(ReleaseMutex(staticMutex));
  EXPECT_FALSE(ReleaseMutex(staticMutex));
}

TEST(Names, LengthWorksInAndOut) {
  host::testing::ScopedWinControls controls;
  host::win::setUserName(L"alice");
  host::win::setComputerName(L"PC42");
  wchar_t buf[16];
  DWORD len = 16;
  ASSERT_TRUE(GetUserNameW(buf, &len));
  EXPECT_STREQ(buf, L"alice");
  // GetUserNameW counts the terminator ("alice" is 5 characters, reported as 6), while
  // GetComputerNameW reports 4 for "PC42".
  EXPECT_EQ(len, 6u);  // with the terminator
  len = 16;
  ASSERT_TRUE(GetComputerNameW(buf, &len));
  EXPECT_STREQ(buf, L"PC42");
  EXPECT_EQ(len, 4u);  // without it
  // A 3-character buffer is too small: the call fails and writes back the 6 it needs.
  len = 3;
  EXPECT_FALSE(GetUserNameW(buf, &len));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(len, 6u);
  // An unset user name makes the call fail, while an empty computer name succeeds with length 0.
  host::win::setUserName(std::nullopt);
  len = 16;
  EXPECT_FALSE(GetUserNameW(buf, &len));
  host::win::setComputerName(L"");
  len = 16;
  ASSERT_TRUE(GetComputerNameW(buf, &len));
  EXPECT_EQ(len, 0u);
}

TEST(Clock, InjectedTimeAndZone) {
  host::testing::ScopedWinControls controls;
  host::win::setClock(1700000000);  // 2023-11-14 22:13:20 UTC
  // An offset of 3600 seconds puts local time one hour ahead of UTC, so 22:13 becomes 23:13.
  host::win::setUtcOffset(3600);
  EXPECT_EQ(time(nullptr), 1700000000);
  std::time_t now = 0;
  time(&now);
  EXPECT_EQ(now, 1700000000);
  wchar_t text[64];
  ASSERT_GT(wcsftime(text, 64, L"%d.%m.%Y %H:%M:%S", localtime(&now)), 0u);
  EXPECT_STREQ(text, L"14.11.2023 23:13:20");
  std::tm tm{};
  const __time64_t t64 = _time64(nullptr);
  EXPECT_EQ(_localtime64_s(&tm, &t64), 0);
  EXPECT_EQ(tm.tm_hour, 23);
  // A null time pointer is refused with a non-zero error code.
  EXPECT_NE(_localtime64_s(&tm, nullptr), 0);
}

TEST(Guid, RegistryFormRoundTrips) {
  CLSID id{};
  // Parsing accepts lower-case hex ("445f" gives Data3 0x445F), but formatting writes upper-case,
  // so the round trip compares as GUIDs rather than as text.
  ASSERT_EQ(CLSIDFromString(L"{4E00EAC5-B698-445f-B8D0-5486239FAEC4}", &id), S_OK);
  EXPECT_EQ(id.Data1, 0x4E00EAC5u);
  EXPECT_EQ(id.Data3, 0x445Fu);
  EXPECT_EQ(id.Data4[7], 0xC4);
  wchar_t text[39];
  // Thirty-eight characters plus the terminator make the 39 that StringFromGUID2 returns.
  EXPECT_EQ(StringFromGUID2(id, text, 39), 39);
  EXPECT_STREQ(text, L"{4E00EAC5-B698-445F-B8D0-5486239FAEC4}");
  CLSID same{};
  CLSIDFromString(text, &same);
  EXPECT_TRUE(IsEqualCLSID(id, same));
  // Rejected in turn: no braces, one hex digit short, '+' for '-', and a non-hex 'X'; a failed
  // parse leaves id as GUID_NULL, which is checked after the loop.
  for (const wchar_t* bad :
       {L"4E00EAC5-B698-445f-B8D0-5486239FAEC4", L"{4E00EAC5-B698-445f-B8D0-5486239FAEC}",
        L"{4E00EAC5+B698-445f-B8D0-5486239FAEC4}", L"{XE00EAC5-B698-445f-B8D0-5486239FAEC4}"})
    EXPECT_EQ(CLSIDFromString(bad, &id), CO_E_CLASSSTRING) << bad;
  EXPECT_TRUE(IsEqualGUID(id, GUID_NULL));
}

TEST(Colours, WindowsLayout) {
  // COLORREF keeps red in the lowest byte, so RGB(1, 2, 3) packs to 0x030201.
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetRValue(0x030201u), 1);
  EXPECT_EQ(GetGValue(0x030201u), 2);
  EXPECT_EQ(GetBValue(0x030201u), 3);
  EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(240, 240, 240));
}

}  // namespace
