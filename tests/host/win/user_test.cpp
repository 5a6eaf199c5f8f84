/*
 * Tests the host's Windows user calls. Message boxes are logged and answered from a queue or a
 * handler, without blocking. The clipboard takes ownership of global blocks only when it may,
 * global blocks keep lock counts, and key state and cursor position are set by script. UserTest
 * holds a ScopedWinControls, and textBlock builds the movable text blocks the clipboard tests hand
 * over.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win_testing.h"
#include "windows.h"

namespace {

class UserTest : public ::testing::Test {
 protected:
  host::testing::ScopedWinControls controls;

  // The block holds the text with its terminator, for example (4 + 1) * sizeof(wchar_t) bytes for
  // "lost", and stays live until freed or taken by the clipboard.
  static HGLOBAL textBlock(const wchar_t* text) {
    const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(h), text, bytes);
    GlobalUnlock(h);
    return h;
  }
};

TEST_F(UserTest, MessageBoxesAreLoggedAndAnsweredWithoutBlocking) {
  const HWND frame = reinterpret_cast<HWND>(0x10);
  // Only one answer is queued: the first box gets IDNO, and later boxes, with the queue empty, get
  // IDOK.
  host::win::queueMessageBoxAnswers({IDNO});
  EXPECT_EQ(MessageBoxW(frame, L"Overwrite?", L"Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, L"Error: unable to open 'x'.\n", L"Error", MB_ICONERROR), IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, L"no caption", nullptr, MB_OK), IDOK);
  const auto log = host::win::messageBoxLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].owner, frame);
  EXPECT_EQ(log[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(log[1].owner, nullptr);
  EXPECT_EQ(log[1].text, L"Error: unable to open 'x'.\n");
  // MB_ICONERROR is logged as 16; MB_ICONWARNING below is 48.
  EXPECT_EQ(log[1].type, 16u);
  EXPECT_EQ(log[2].caption, L"Error");
  EXPECT_EQ(MB_ICONWARNING, 48u);

  // The handler answers IDCANCEL for the caption "Ask" and returns nullopt for any other, which
  // leaves the default IDOK.
  host::win::setMessageBoxHandler([](const host::win::MessageBoxRecord& r) -> std::optional<int> {
    return r.caption == L"Ask" ? std::optional<int>(IDCANCEL) : std::nullopt;
  });
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"Ask", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"Other", MB_OKCANCEL), IDOK);
}

TEST_F(UserTest, ClipboardWithAnOwnerWindowTakesTheText) {
  const HWND list = reinterpret_cast<HWND>(0x20);
  const std::size_t before = host::win::liveGlobalBlocks();
  ASSERT_TRUE(OpenClipboard(list));
  EXPECT_FALSE(OpenClipboard(list));  // already open
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL h = textBlock(L"road\r\nrail");
  // On success SetClipboardData returns the handle it was given.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(host::win::clipboardText(), std::optional<std::wstring>(L"road\r\nrail"));
  // The live count is back to its value before textBlock, because the clipboard took over the
  // block.
  EXPECT_EQ(host::win::liveGlobalBlocks(), before);  // the clipboard took the block
}

TEST_F(UserTest, ClipboardOpenedWithoutOwnerRefusesDataAfterEmptying) {
  const std::size_t before = host::win::liveGlobalBlocks();
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL h = textBlock(L"lost");
  // Opened without an owner and then emptied, the clipboard refuses data with null, and the block
  // stays live.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(host::win::clipboardText().has_value());
  EXPECT_EQ(host::win::liveGlobalBlocks(), before + 1);  // still the caller's to free
  // GlobalFree returns null on success.
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(host::win::liveGlobalBlocks(), before);
  h = textBlock(L"x");
  // After CloseClipboard the clipboard is closed, so data is refused and the second close below
  // fails.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), nullptr);  // not open
  GlobalFree(h);
  EXPECT_FALSE(CloseClipboard());
}

TEST_F(UserTest, GlobalBlocks) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_EQ(GlobalSize(h), 8u);
  void* p = GlobalLock(h);
  ASSERT_NE(p, nullptr);
  // A second lock returns the same pointer and raises the lock count to two.
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_TRUE(GlobalUnlock(h));   // still locked once
  EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
  // The last unlock returns FALSE with ERROR_SUCCESS, which marks it apart from a failed unlock.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GlobalFree(h), nullptr);
  // Freeing an already freed handle returns that handle, and locking it gives null.
  EXPECT_EQ(GlobalFree(h), h);  // already freed
  EXPECT_EQ(GlobalLock(h), nullptr);
}

TEST_F(UserTest, KeysAndCursorAreScripted) {
  // A negative GetKeyState means the key is down; other keys stay up.
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  host::win::setKeyDown(VK_CONTROL, true);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  host::win::setCursorPos(POINT{120, 45});
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 45);
}

}  // namespace
