/*
 * Checks the number text helpers and the host code tables. Parsing reads a leading number, ignores
 * what follows, and saturates integers to the int range. Formatting is fixed-point. Rounding must
 * agree bit for bit with formatting and then reparsing. Two predicates are checked, one per rule,
 * for texts that look numeric. Lookups are checked that map unit codes to metre factors, keywords
 * to draw priorities, and justification codes to names and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/HostCodes.h"
#include "model/NumberText.h"

namespace {

TEST(NumberText, LeadingIntegers) {
  // One leading sign after whitespace is allowed, and reading stops at the first non-digit. "0x1A"
  // reads only its "0". Overflow clamps to INT_MAX or INT_MIN, and a space between sign and digits
  // gives 0.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"12abc", 12},
      {L"  -7", -7},
      {L"+3", 3},
      {L"abc", 0},
      {L"", 0},
      {L"1.9", 1},
      {L"0x1A", 0},
      {L"99999999999", INT_MAX},
      {L"-99999999999", INT_MIN},
      {L"- 5", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(value, parseLeadingInt(text)) << text;
}

TEST(NumberText, LeadingReals) {
  // An incomplete exponent is dropped ("1e" is 1). "inf", "nan" and hex are not read, and a comma
  // ends the number. Underflow gives 0, while overflow gives infinity (checked below).
  const std::pair<const wchar_t*, double> cases[] = {
      {L"2.5", 2.5}, {L" -.5x", -0.5}, {L"1e3", 1000.0}, {L"1e", 1.0},
      {L"5.", 5.0},  {L".", 0.0},      {L"-", 0.0},      {L"inf", 0.0},
      {L"nan", 0.0}, {L"0x10", 0.0},   {L"1,5", 1.0},    {L"1e-400", 0.0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(value, parseLeadingReal(text)) << text;
  EXPECT_TRUE(std::isinf(parseLeadingReal(L"1e400")));
}

TEST(NumberText, PointTexts) {
  // The result is the count of coordinates read. A space after a comma is skipped, but a space
  // before one stops the scan after x. A fourth value is not read.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"1,2,3", 3}, {L"1, 2, 3", 3}, {L"1 ,2,3", 1}, {L"1,2", 2},
      {L"a,b,c", 0}, {L"1,2,3,4", 3}, {L"", 0},
  };
  for (const auto& [text, count] : cases) {
    double xyz[3] = {0, 0, 0};
    EXPECT_EQ(count, scanPointText(text, xyz)) << text;
  }
  double xyz[3] = {0, 0, 0};
  scanPointText(L" -1.5,2e1, 3", xyz);
  EXPECT_EQ(-1.5, xyz[0]);
  EXPECT_EQ(20.0, xyz[1]);
  EXPECT_EQ(3.0, xyz[2]);
}

TEST(NumberText, Formatting) {
  EXPECT_EQ(L"-42", formatInt(-42));
  EXPECT_EQ(L"2.500000", formatFixed(2.5, 6));
  EXPECT_EQ(L"0.333", formatFixed(1.0 / 3.0, 3));
  EXPECT_EQ(L"2", formatFixed(1.6, 0));
  // -DBL_MAX has 309 integer digits: sign 1 + 309 + point 1 + 6 decimals = 317 characters.
  EXPECT_EQ(317u, formatFixed(-DBL_MAX, 6).size());
}

TEST(NumberText, NumberTests) {
  struct Case {
    const wchar_t* text;
    bool number;   // description rule
    bool numeric;  // grid rule
  };
  // The two rules disagree on "" (numeric only) and " 12 " (number only). Lone "-", "." and "-."
  // pass both. Exponents and whitespace-only text fail both.
  const Case cases[] = {
      {L"", false, true},      {L" 12 ", true, false}, {L"-", true, true},
      {L".", true, true},      {L"-.", true, true},    {L"1-2", false, false},
      {L"1..2", false, false}, {L"-1.5", true, true},  {L"1e5", false, false},
      {L"--1", false, false},  {L"12a", false, false}, {L"   ", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.number, isNumberText(c.text)) << c.text;
    EXPECT_EQ(c.numeric, isNumericText(c.text)) << c.text;
  }
}

TEST(NumberText, Rounding) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  // 1.005 is stored slightly below 1.005, so it rounds down. The tie -1.25 gives -1.2. Negative
  // decimals act as zero. Decimals past a value's precision leave it unchanged.
  const Case cases[] = {
      {2.76, 1, 2.8},       {1.6, 0, 2.0},         {-1.25, 1, -1.2},   {1.005, 2, 1.0},
      {123.456, -3, 123.0}, {DBL_MAX, 4, DBL_MAX}, {1e-20, 25, 1e-20},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rounded, roundToDecimals(c.value, c.decimals)) << c.value;
  EXPECT_EQ(0.5, roundToDecimals(0.5, 1000000));
  EXPECT_TRUE(std::isinf(roundToDecimals(INFINITY, 2)));
}

// Rounding gives what reading the value's text with the decimals gives, to the bit, also for
// values rounded without a text: whole numbers of tenths, hundredths... made by dividing, the
// midpoints between two of them (which only the exact binary value rounds), the neighbours of
// both one unit of the last place away, numbers too large for the shortcut, random values of
// every size, and their negatives.
TEST(NumberText, RoundingIsReadingTheTextToTheBit) {
  std::mt19937_64 random(20261215);
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  int checked = 0;
  for (int decimals = -1; decimals <= 17; ++decimals) {
    // Negative decimals use scale 1, matching their treatment as zero decimals.
    const double scale = std::pow(10.0, std::max(decimals, 0));
    // Fixed values: both zeros, a tie, 1.005, and numbers around 2^52 and 2^53, where doubles lose
    // their fraction bits.
    std::vector<double> values = {0.0, -0.0, 2.5, 0.1, 1.005, 4503599627370495.0, 0x1p52, 0x1p53};
    for (int i = 0; i < 300; ++i) {
      // The first 150 draws stay below 100000 to exercise the shortcut. The rest reach up to 2^53.
      const double whole = static_cast<double>(random() % (i < 150 ? 100000 : (1ull << 53)));
      const double held = whole / scale;
      values.insert(values.end(), {held, std::nextafter(held, 0.0), std::nextafter(held, 1e300)});
      const double midpoint = (whole + 0.5) / scale;
      values.insert(values.end(),
                    {midpoint, std::nextafter(midpoint, 0.0), std::nextafter(midpoint, 1e300)});
      // A random 53-bit mantissa is scaled by 2^-60 through 2^29 (i % 90 spans 0..89), covering
      // tiny to large magnitudes.
      values.push_back(std::ldexp(static_cast<double>(random() >> 11), -60 + i % 90));
    }
    for (double value : values)
      for (double v : {value, -value}) {
        // The reference value is the formatted text read back.
        const double expected = parseLeadingReal(formatFixed(v, decimals));
        EXPECT_EQ(bits(roundToDecimals(v, decimals)), bits(expected)) << v << " " << decimals;
        ++checked;
      }
  }
  // Each decimals pass checks (8 + 300 × 7) × 2 = 4216 values; 19 passes give 80104, so this
  // guards against a loop that silently shrinks.
  EXPECT_GT(checked, 20000);
}

TEST(NumberText, SmallHelpers) {
  EXPECT_EQ(1, clampInt(5, 0, 1));
  EXPECT_EQ(0, clampInt(-3, 0, 1));
  EXPECT_EQ(1, clampInt(1, 0, 1));
  EXPECT_DOUBLE_EQ(3.141592653589793, degToRad(180.0));
  EXPECT_DOUBLE_EQ(90.0, radToDeg(degToRad(90.0)));
  // Truncation goes toward zero and saturates at the int bounds; NaN gives 0.
  EXPECT_EQ(INT_MAX, truncateToInt(3e9));
  EXPECT_EQ(INT_MIN, truncateToInt(-3e9));
  EXPECT_EQ(-2, truncateToInt(-2.9));
  EXPECT_EQ(0, truncateToInt(NAN));
}

TEST(HostCodes, UnitFactors) {
  // Codes 0 and 6 and the out-of-table codes 21 and -1 all give 1.0.
  const std::pair<int, double> cases[] = {
      {0, 1.0},       {1, 0.0254}, {2, 0.3048}, {3, 1609.344},        {4, 0.001},
      {5, 0.01},      {6, 1.0},    {7, 1000.0}, {8, 2.54e-8},         {9, 2.54e-5},
      {10, 0.9144},   {11, 1e-10}, {12, 1e-9},  {13, 1e-6},           {14, 0.1},
      {15, 10.0},     {16, 100.0}, {17, 1e9},   {18, 149597870700.0}, {19, 9.461e15},
      {20, 3.086e16}, {21, 1.0},   {-1, 1.0},
  };
  for (const auto& [code, factor] : cases) EXPECT_EQ(factor, insunitsToMetres(code)) << code;
  // Twelve inches make a foot, three feet a yard.
  EXPECT_DOUBLE_EQ(insunitsToMetres(2), 12 * insunitsToMetres(1));
  EXPECT_DOUBLE_EQ(insunitsToMetres(10), 3 * insunitsToMetres(2));
}

TEST(HostCodes, DrawPriorities) {
  // Keywords match regardless of case. "Leader" and the empty keyword both give 7000.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"hatch", 0},      {L"Hatch", 0},        {L"3DSolid", 4000},
      {L"Xline", 4000},   {L"LINE", 5000},      {L"Wipeout", 5000},
      {L"MLeader", 6000}, {L"Dimension", 6000}, {L"BlockReference", 8000},
      {L"Point", 8500},   {L"MText", 9000},     {L"Text", 9000},
      {L"Leader", 7000},  {L"", 7000},
  };
  for (const auto& [keyword, priority] : cases)
    EXPECT_EQ(priority, defaultDrawPriority(keyword)) << keyword;
}

TEST(HostCodes, AttachmentAndJustificationNames) {
  EXPECT_EQ(L"TopLeft", mtextAttachmentName(1));
  EXPECT_EQ(L"BaseFit", mtextAttachmentName(17));
  EXPECT_EQ(L"TopMid", mtextAttachmentName(24));
  EXPECT_EQ(L"", mtextAttachmentName(0));
  EXPECT_EQ(L"", mtextAttachmentName(25));
  EXPECT_EQ(L"Left", textJustificationName(0));
  EXPECT_EQ(L"Fit", textJustificationName(5));
  EXPECT_EQ(L"BottomRight", textJustificationName(14));
  EXPECT_EQ(L"", textJustificationName(-1));
  EXPECT_EQ(L"", textJustificationName(15));
  // Every valid code survives a round trip through its name. The name lookups ignore case
  // ("middlemid"). "middle" is unknown for attachments (-1) but known for justifications (4).
  for (int code = 1; code <= 24; ++code)
    EXPECT_EQ(code, mtextAttachmentFromName(mtextAttachmentName(code)));
  for (int code = 0; code <= 14; ++code)
    EXPECT_EQ(code, textJustificationFromName(textJustificationName(code)));
  EXPECT_EQ(23, mtextAttachmentFromName(L"middlemid"));
  EXPECT_EQ(-1, mtextAttachmentFromName(L"middle"));
  EXPECT_EQ(4, textJustificationFromName(L"middle"));
}

}  // namespace
