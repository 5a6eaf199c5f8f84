/*
 * Tests the number-parsing and bounded-copy functions that module code uses: _wtoi and its wider
 * forms, _wtof, swscanf and wcstod, plus wcscpy_s, wcsncpy_s and wcscat_s. Parsing skips leading
 * white space, stops at the first character that does not fit, and must read '.' as the decimal
 * point whatever the program locale. One test forks processes that build the comma-decimal locale
 * in one shared folder at the same time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "wcrt.h"
#include "win_locale.h"

// The runtime's names as module files see them.
#include "crtcompat.h"

namespace {

TEST(Parse, WtoiReadsALeadingDecimalInteger) {
  struct Case {
    const wchar_t* text;
    int want;
  };
  // Out-of-range values saturate at INT_MAX or INT_MIN instead of wrapping. A hexadecimal prefix
  // parses as 0, and a leading zero does not mean octal.
  const Case cases[] = {
      {L"42", 42},
      {L"  -17xyz", -17},
      {L"\t+8", 8},
      {L"1.9", 1},
      {L"abc", 0},
      {L"", 0},
      {L"0x1F", 0},
      {L"010", 10},
      {L"- 5", 0},
      {L"2147483647", INT_MAX},
      {L"2147483648", INT_MAX},
      {L"99999999999999999999", INT_MAX},
      {L"-2147483648", INT_MIN},
      {L"-2147483649", INT_MIN},
      {L"-99999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(_wtoi(c.text), c.want) << c.text;
  EXPECT_EQ(_wtoi(nullptr), 0);
  // _wtol is expected to saturate at INT_MAX. _wtoi64 reads the full value and saturates only at
  // LLONG_MIN.
  EXPECT_EQ(_wtol(L"5000000000"), INT_MAX);
  EXPECT_EQ(_wtoi64(L"5000000000"), 5000000000LL);
  EXPECT_EQ(_wtoi64(L"-9223372036854775809"), LLONG_MIN);
}

TEST(Parse, WtofReadsALeadingDecimalNumber) {
  struct Case {
    const wchar_t* text;
    double want;
  };
  // An exponent with no digits is ignored, so "7e" and "7e+" give 7. "inf", "nan" and hexadecimal
  // are not recognised and give 0, and a comma ends the number.
  const Case cases[] = {
      {L"2.5", 2.5}, {L"  -0.125m", -0.125}, {L"1e3", 1000.0}, {L"1.5E-2x", 0.015}, {L"7e", 7.0},
      {L"7e+", 7.0}, {L".5", 0.5},           {L"5.", 5.0},     {L".", 0.0},         {L"abc", 0.0},
      {L"inf", 0.0}, {L"nan", 0.0},          {L"0x10", 0.0},   {L"1,5", 1.0},       {L"+3", 3.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(_wtof(c.text), c.want) << c.text;
  // An exponent that overflows gives infinity, not the largest finite value.
  EXPECT_TRUE(std::isinf(_wtof(L"1e999")));
}

TEST(Parse, NumbersIgnoreTheProgramLocale) {
  host::testing::ScopedProgramLocale comma(host::testing::commaDecimalLocale());
  ASSERT_TRUE(comma.active()) << "no comma-decimal locale on this machine";
  EXPECT_DOUBLE_EQ(_wtof(L"2.5"), 2.5);
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(swscanf(L"1.5, 2.5,3.5", L"%lf,%lf,%lf", &x, &y, &z), 3);
  EXPECT_DOUBLE_EQ(z, 3.5);
  EXPECT_DOUBLE_EQ(wcstod(L"4.25", nullptr), 4.25);
}

// Test processes run in parallel and may all find the locale missing: each one that builds it
// into the shared folder, and each one that finds it there, must get a whole locale.
TEST(Parse, TheCommaLocaleIsBuiltWholeByParallelProcesses) {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the trailing XXXXXX in place, so the string must stay writable and keep its
  // six X's.
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vtx-locale-race-XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  constexpr int kProcesses = 4;
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // In the child, building may race with its siblings. Pointing LOCPATH at the folder and then
    // setting LC_NUMERIC checks that the locale found there is whole. _Exit reports by exit status
    // without running atexit handlers or static destructors inherited from the parent.
    if (child == 0) {
      const bool built = host::testing::buildCommaDecimalLocale(folder);
      ::setenv("LOCPATH", folder.c_str(), 1);
      const bool usable =
          std::setlocale(LC_NUMERIC, host::testing::commaDecimalLocaleName()) != nullptr;
      std::_Exit(built && usable ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that crashed, or failed to build or load the locale, fails the test here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
}

TEST(Parse, SwscanfCountsConvertedValues) {
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(swscanf(L"1, 2, 3", L"%lf,%lf,%lf", &x, &y, &z), 3);
  EXPECT_DOUBLE_EQ(x + y + z, 6.0);
  // swscanf stops at the first conversion that fails and returns how many values it stored: 2 when
  // the input runs out, 0 when the first field is not a number.
  EXPECT_EQ(swscanf(L"1,2", L"%lf,%lf,%lf", &x, &y, &z), 2);
  EXPECT_EQ(swscanf(L"a,2,3", L"%lf,%lf,%lf", &x, &y, &z), 0);
  wchar_t word[16] = {};
  int k = 0;
  EXPECT_EQ(swscanf(L"road 7", L"%15s %d", word, &k), 2);  // %s stores wide text
  EXPECT_STREQ(word, L"road");
  EXPECT_EQ(k, 7);
}

TEST(Parse, BoundedCopies) {
  wchar_t buf[4];
  EXPECT_EQ(wcscpy_s(buf, L"abc"), 0);
  EXPECT_STREQ(buf, L"abc");
  // On overflow wcscpy_s returns ERANGE and leaves an empty string instead of a partial copy.
  EXPECT_EQ(wcscpy_s(buf, L"abcd"), ERANGE);
  EXPECT_STREQ(buf, L"");
  // With _TRUNCATE, as much as fits is copied, three characters and the terminator, and STRUNCATE
  // is returned.
  EXPECT_EQ(wcsncpy_s(buf, L"abcdef", _TRUNCATE), STRUNCATE);
  EXPECT_STREQ(buf, L"abc");
  EXPECT_EQ(wcsncpy_s(buf, L"abcdef", 2), 0);
  EXPECT_STREQ(buf, L"ab");
  EXPECT_EQ(wcscat_s(buf, L"c"), 0);
  EXPECT_STREQ(buf, L"abc");
  // buf already holds three characters, so one more leaves no room for the terminator.
  EXPECT_EQ(wcscat_s(buf, L"d"), ERANGE);
  EXPECT_EQ(_countof(buf), 4u);
}

}  // namespace
