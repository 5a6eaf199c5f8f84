#include <gtest/gtest.h>

#include <clocale>

#include "atlstr.h"
#include "wcrt.h"

// The runtime's names as module files see them.
#include "crtcompat.h"

namespace {

TEST(CaseFold, SimpleUnicodeMapping) {
  struct Case {
    wchar_t upper;
    wchar_t lower;
  };
  const Case cases[] = {
      // clang-format off
      {L'A', L'a'},           {L'Z', L'z'},           {L'\u00C9', L'\u00E9'},  // E acute
      {L'\u0100', L'\u0101'}, {L'\u0130', L'i'},      {L'\u0391', L'\u03B1'},  // Latin A macron, dotted I, Greek alpha
      {L'\u0416', L'\u0436'}, {L'\u1E9E', L'\u00DF'}, {L'\u2160', L'\u2170'},  // Cyrillic zhe, capital sharp s, roman numeral one
      {L'\uFF21', L'\uFF41'},                                                    // full-width A
      // clang-format on
  };
  for (const auto& c : cases) {
    EXPECT_EQ(towlower(c.upper), static_cast<wint_t>(c.lower))
        << std::hex << static_cast<int>(c.upper);
    EXPECT_EQ(hostTowlower(c.upper), static_cast<wint_t>(c.lower));
  }
  for (wchar_t same : {L'1', L'_', L'a', L'\u00DF', L'\u4E2D'})
    EXPECT_EQ(towlower(same), static_cast<wint_t>(same));
  EXPECT_EQ(towupper(L'\u00E9'), static_cast<wint_t>(L'\u00C9'));
  EXPECT_EQ(towupper(L'\u00DF'), static_cast<wint_t>(L'\u00DF'));  // no single upper-case letter
}

TEST(CaseFold, EveryFunctionUsesTheSameRule) {
  std::setlocale(LC_ALL, "C");  // the C library's own towlower would leave non-ASCII alone here
  EXPECT_EQ(_wcsicmp(L"\u00C9COLE", L"\u00E9cole"), 0);
  EXPECT_EQ(_wcsnicmp(L"\u0416AB", L"\u0436abX", 3), 0);
  EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
  EXPECT_GT(_wcsicmp(L"abcd", L"ABC"), 0);
  EXPECT_GT(_wcsicmp(L"Z", L"_"),
            0);  // compared lower-cased: 'z' after '_', though 'Z' is before it
  wchar_t text[] = L"\u00C9T\u00C9 Road";
  EXPECT_STREQ(_wcslwr(text), L"\u00E9t\u00E9 road");
  EXPECT_STREQ(_wcsupr(text), L"\u00C9T\u00C9 ROAD");
  CString s(L"\u0391\u0392 Road");
  EXPECT_EQ(CString(s).MakeLower(), L"\u03B1\u03B2 road");
  EXPECT_EQ(s.CompareNoCase(L"\u03B1\u03B2 ROAD"), 0);
  EXPECT_EQ(hostToLower(L"\u0130I"), L"ii");
}

}  // namespace
