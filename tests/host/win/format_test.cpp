/*
 * Tests hostFormat and the buffer-writing printf forms against Windows conversion rules. %s and %c
 * take wide text, %S and %C take narrow text, and width, precision, flags and length prefixes
 * behave as the cases show. Other tests check a format built by formatting, output that grows to
 * the full size of the result, '.' as the decimal point whatever the program locale, and how each
 * buffer form reports text that does not fit.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>

#include "wformat.h"
#include "win_locale.h"

// The runtime's names as module files see them.
#include "crtcompat.h"

namespace {

TEST(Format, ConversionsFollowTheWindowsRules) {
  struct Case {
    std::wstring got;
    const wchar_t* want;
  };
  // %hd and %hhu cut the value to 16 and 8 bits, so 70000 gives 4464 and 300 gives 44. %p prints
  // 16 upper-case hexadecimal digits, and a null %s prints "(null)".
  const Case cases[] = {
      {hostFormat(L"[%s]", L"wide"), L"[wide]"},
      {hostFormat(L"[%S]", "narrow \xC3\xA9"), L"[narrow \u00e9]"},
      {hostFormat(L"[%hs|%ls|%ws]", "a", L"b", L"c"), L"[a|b|c]"},
      {hostFormat(L"[%c%C%lc]", L'\u00e9', 'x', L'y'), L"[\u00e9xy]"},
      {hostFormat(L"%i %d %u", -7, 42, 4000000000u), L"-7 42 4000000000"},
      {hostFormat(L"%x %X %#x %o", 255, 255, 255, 8), L"ff FF 0xff 10"},
      {hostFormat(L"%I64d %lld %ld", -5000000000LL, 5000000000LL, 7L), L"-5000000000 5000000000 7"},
      {hostFormat(L"%zu %Iu", std::size_t{12}, std::size_t{13}), L"12 13"},
      {hostFormat(L"%f|%lf|%.2lf|%.0f", 1.5, 2.25, 3.14159, 2.5), L"1.500000|2.250000|3.14|2"},
      {hostFormat(L"%g %e %E", 0.0001, 12345.678, 1.0), L"0.0001 1.234568e+04 1.000000E+00"},
      {hostFormat(L"(%02i) %03d %-4s| %4s|", 2, 7, L"ab", L"cd"), L"(02) 007 ab  |   cd|"},
      {hostFormat(L"%*d|%-*d|%.*f", 4, 1, 3, 2, 2, 1.0), L"   1|2  |1.00"},
      {hostFormat(L"%.2s|%5.1s|", L"abcdef", L"xyz"), L"ab|    x|"},
      {hostFormat(L"100%% %+d % d", 5, 5), L"100% +5  5"},
      {hostFormat(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
      {hostFormat(L"no conversions"), L"no conversions"},
      {hostFormat(L"%hd %hhu", 70000, 300), L"4464 44"},
      {hostFormat(L"%p", reinterpret_cast<void*>(0xAB)), L"00000000000000AB"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, FormatsBuiltByFormatting) {
  // "%%" becomes a literal percent, so formatting 4 into "%%.%ilf" produces the format "%.4lf" for
  // a second call.
  const std::wstring real = hostFormat(L"%%.%ilf", 4);
  EXPECT_EQ(real, L"%.4lf");
  EXPECT_EQ(hostFormat(real.c_str(), 2.0 / 3.0), L"0.6667");
  const std::wstring counted = hostFormat(L"(%%0%ii) %%s", 2);
  EXPECT_EQ(counted, L"(%02i) %s");
  EXPECT_EQ(hostFormat(counted.c_str(), 5, L"road"), L"(05) road");
}

TEST(Format, OutputIsSizedFromTheResult) {
  const std::wstring big = hostFormat(L"%lf", DBL_MAX);
  EXPECT_EQ(big.size(), 316u);
  EXPECT_EQ(big.substr(0, 6), L"179769");
  EXPECT_EQ(big.substr(big.size() - 7), L".000000");
  // The minus sign adds one character to the 316 of DBL_MAX.
  EXPECT_EQ(hostFormat(L"%lf", -DBL_MAX).size(), 317u);
  const std::wstring point = hostFormat(L"%lf,%lf,%lf", DBL_MAX, DBL_MAX, DBL_MAX);
  // Three 316-character numbers and two commas.
  EXPECT_EQ(point.size(), 3 * 316u + 2);
  const std::wstring longText(5000, L'x');
  EXPECT_EQ(hostFormat(L"<%s>", longText.c_str()).size(), 5002u);
}

TEST(Format, NumbersIgnoreTheProgramLocale) {
  host::testing::ScopedProgramLocale comma(host::testing::commaDecimalLocale());
  // The test fails, rather than passing unchecked, when no comma-decimal locale can be set up.
  ASSERT_TRUE(comma.active()) << "no comma-decimal locale on this machine";
  EXPECT_EQ(hostFormat(L"%.2lf|%g", 1.5, 0.25), L"1.50|0.25");
}

TEST(Format, BufferFormsReportTruncation) {
  wchar_t buf[8];
  EXPECT_EQ(swprintf(buf, 8, L"%s", L"abc"), 3);
  EXPECT_STREQ(buf, L"abc");
  // When the text does not fit, swprintf returns -1 but keeps the first seven characters and a
  // terminator.
  EXPECT_EQ(swprintf(buf, 8, L"%s", L"abcdefghij"), -1);
  EXPECT_STREQ(buf, L"abcdefg");
  EXPECT_EQ(swprintf(buf, L"%i", 12), 2);  // the array form without a count
  EXPECT_STREQ(buf, L"12");

  EXPECT_EQ(swprintf_s(buf, L"%s", L"0123456"), 7);
  // seven characters are the most an 8-wide buffer holds. swprintf_s treats a longer result as an
  // error and leaves an empty string.
  EXPECT_EQ(swprintf_s(buf, L"%s", L"01234567"), -1);
  EXPECT_STREQ(buf, L"");

  wchar_t raw[4] = {L'#', L'#', L'#', L'#'};
  // _snwprintf writes up to the count and adds a terminator only if room remains. It returns -1
  // when the text is longer than the count.
  EXPECT_EQ(_snwprintf(raw, 4, L"%s", L"abcd"), 4);  // exactly fits: no terminator
  EXPECT_EQ(std::wstring(raw, 4), L"abcd");
  EXPECT_EQ(_snwprintf(raw, 4, L"%s", L"abcde"), -1);
  EXPECT_EQ(_snwprintf(raw, 4, L"%s", L"ab"), 2);
  EXPECT_STREQ(raw, L"ab");
  // _scwprintf returns the length the text would have, without the terminator.
  EXPECT_EQ(_scwprintf(L"%lf", DBL_MAX), 316);
}

}  // namespace
