// Action lines: the verbs the prompts offer are the verbs that are performed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosttest.h"
#include "ui_testing.h"
#include "uidriver.h"

namespace {

// Splits the slash-separated keyword string. Because the loop runs while from <= size, a trailing
// slash yields a last empty word. For "click/print", the first pass takes "click" (0..5). find
// then gives npos, capped to 11, so the second pass takes "print". from reaches 12 and the loop
// ends.
std::vector<std::wstring> keywords() {
  std::vector<std::wstring> words;
  const std::wstring all = host::ui::actionKeywords();
  for (size_t from = 0; from <= all.size();) {
    const size_t to = std::min(all.find(L'/', from), all.size());
    words.push_back(all.substr(from, to - from));
    from = to + 1;
  }
  return words;
}

TEST(Actions, EveryOfferedVerbIsPerformedAndNoOther) {
  host::testing::UiFixture ui;
  CWnd window;
  window.CreateEx(0, L"Test", L"", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0);
  const std::vector<std::wstring> verbs = keywords();
  ASSERT_EQ(verbs.size(), 29u);
  EXPECT_EQ(verbs.front(), L"click");
  EXPECT_EQ(verbs.back(), L"print");
  for (const std::wstring& verb : verbs) {
    SCOPED_TRACE(verb);
    std::wstring message;
    // performAction writes its reply into message, and unrecognised verbs get "Unknown action.".
    host::ui::performAction(&window, verb, message);
    // The window's owner answers "print" itself: it describes the window.
    if (verb == L"print")
      EXPECT_EQ(message, L"Unknown action.");
    else
      EXPECT_NE(message, L"Unknown action.");
  }
  for (const wchar_t* other : {L"jump", L"clicks", L"CLICK 0"}) {
    std::wstring message;
    host::ui::performAction(&window, other, message);
    // "CLICK 0" is not rejected as unknown and leaves message empty, while near misses such as
    // "clicks" are rejected.
    EXPECT_EQ(message, std::wstring(other) == L"CLICK 0" ? L"" : L"Unknown action.") << other;
  }
}

}  // namespace
