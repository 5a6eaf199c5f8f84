/*
 * Tests the CString in atlstr.h against the behaviour module code relies on: construction and
 * conversion to a wide pointer, ordinal and case-blind comparison, clamped extraction and search,
 * in-place editing, wide-string formatting and direct buffer access. Each test builds its own
 * strings, so the tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <map>

#include "atlstr.h"

namespace {

TEST(CStringTest, ConstructionConversionAndLength) {
  CString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_STREQ(static_cast<const wchar_t*>(empty), L"");
  CString s(L"road");
  const wchar_t* p = s;
  EXPECT_STREQ(p, L"road");
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_EQ(CString(L'x', 3), L"xxx");
  EXPECT_EQ(CString(L"abcdef", 2), L"ab");
  // A narrow argument is expected to be read as UTF-8, so the two bytes after "caf" become one
  // wide character.
  EXPECT_EQ(CString("caf\xC3\xA9"), L"caf\u00e9");
  // A null wide pointer gives an empty string rather than failing.
  EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
  EXPECT_EQ(s.GetAt(1), L'o');
  EXPECT_EQ(s[3], L'd');
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, ConcatenationAndOrdinalComparison) {
  CString a(L"ab");
  a += L"c";
  a += L'd';
  a += CString(L"e");
  EXPECT_EQ(a, L"abcde");
  EXPECT_EQ(L"<" + a + L'>', L"<abcde>");
  EXPECT_TRUE(CString(L"Road") != L"road");  // exact, letter case included
  // The comparison is ordinal, so 'B' sorts before 'a' because upper-case letters have lower code
  // values.
  EXPECT_TRUE(CString(L"B") < CString(L"a"));
  EXPECT_EQ(CString(L"a").Compare(L"b"), -1);
  EXPECT_EQ(CString(L"b").Compare(L"a"), 1);
  EXPECT_EQ(CString(L"Road").CompareNoCase(L"rOAD"), 0);
  // operator< lets CString key a std::map, and the map puts "a" first, so begin() holds 1.
  std::map<CString, int> m{{L"b", 2}, {L"a", 1}};
  EXPECT_EQ(m.begin()->second, 1);
}

TEST(CStringTest, ExtractionAndSearchClampLikeTheFramework) {
  const CString s(L"layer.name.txt");
  struct Case {
    CString got;
    const wchar_t* want;
  };
  // Out-of-range starts and counts are clamped, not rejected: Left(-1) is empty, Left(99) and
  // Right(99) give the whole string, and Mid(-2, 3) starts at 0 and gives "lay".
  const Case cases[] = {
      {s.Left(5), L"layer"},
      {s.Left(-1), L""},
      {s.Left(99), L"layer.name.txt"},
      {s.Mid(6), L"name.txt"},
      {s.Mid(6, 4), L"name"},
      {s.Mid(20), L""},
      {s.Mid(-2, 3), L"lay"},
      {s.Right(3), L"txt"},
      {s.Right(99), L"layer.name.txt"},
      {s.SpanExcluding(L"."), L"layer"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(s.Find(L'.'), 5);
  EXPECT_EQ(s.Find(L'.', 6), 10);
  EXPECT_EQ(s.Find(L"name"), 6);
  EXPECT_EQ(s.Find(L"zzz"), -1);
  // A start past the end returns -1 instead of reading beyond the string.
  EXPECT_EQ(s.Find(L'l', 99), -1);
  EXPECT_EQ(s.ReverseFind(L'.'), 10);
  EXPECT_EQ(s.ReverseFind(L'#'), -1);
  EXPECT_EQ(s.FindOneOf(L"xn"), 6);
}

TEST(CStringTest, EditingMembers) {
  CString s(L"a-b-c");
  EXPECT_EQ(s.Replace(L'-', L'+'), 2);
  EXPECT_EQ(s, L"a+b+c");
  EXPECT_EQ(s.Replace(L"+", L"--"), 2);
  EXPECT_EQ(s, L"a--b--c");
  EXPECT_EQ(s.Replace(L"x", L"y"), 0);
  // Each call returns a count. Remove gives the characters removed, 4 hyphens from "a--b--c",
  // leaving "abc". Insert and Delete give the new length, so "abc" becomes "a_bc" (4) and then
  // "bc" (2).
  EXPECT_EQ(s.Remove(L'-'), 4);
  EXPECT_EQ(s.Insert(1, L"_"), 4);
  EXPECT_EQ(s.Delete(0, 2), 2);
  EXPECT_EQ(s, L"bc");
  EXPECT_EQ(CString(L"MiXeD").MakeUpper(), L"MIXED");
  EXPECT_EQ(CString(L"MiXeD").MakeLower(), L"mixed");

  struct Case {
    CString got;
    const wchar_t* want;
  };
  const Case trims[] = {
      {CString(L" \t x y \r\n").Trim(), L"x y"},    {CString(L"  x ").TrimLeft(), L"x "},
      {CString(L"  x ").TrimRight(), L"  x"},       {CString(L"__x__").Trim(L'_'), L"x"},
      {CString(L"-+x+-").Trim(L"+-"), L"x"},        {CString(L"-+x+-").TrimLeft(L"+-"), L"x+-"},
      {CString(L"-+x+-").TrimRight(L"-"), L"-+x+"},
  };
  for (const auto& c : trims) EXPECT_EQ(c.got, c.want);

  int pos = 0;
  const CString line(L"a\tb\t\tc");
  std::vector<CString> parts;
  // Tokenize skips runs of delimiters, so the double tab yields no empty token, and it sets pos to
  // -1 once nothing is left. The loop tests pos rather than the token, so "c" is pushed before the
  // final call turns pos to -1.
  for (CString t = line.Tokenize(L"\t", pos); pos != -1; t = line.Tokenize(L"\t", pos))
    parts.push_back(t);
  EXPECT_EQ(parts, (std::vector<CString>{L"a", L"b", L"c"}));
}

TEST(CStringTest, FormatUsesWideStrings) {
  CString s;
  s.Format(L"%s\t%i\n", L"road", 3);
  EXPECT_EQ(s, L"road\t3\n");
  s.AppendFormat(L"[%.2lf]", 0.5);
  EXPECT_EQ(s, L"road\t3\n[0.50]");
  // %lf of DBL_MAX prints 309 integer digits, a point and six decimals, 316 characters in all, so
  // Format must size its output from the result.
  s.Format(L"%lf", DBL_MAX);
  EXPECT_EQ(s.GetLength(), 316);
  CString arg(L"x");
  s.Format(L"'%s'", static_cast<const wchar_t*>(arg));
  EXPECT_EQ(s, L"'x'");
}

TEST(CStringTest, BufferAccess) {
  CString s(L"abc");
  // GetBuffer(10) gives room for 10 characters. ReleaseBuffer with no length takes the length from
  // the terminator that was written, here 5.
  wchar_t* p = s.GetBuffer(10);
  wcscpy(p, L"hello");
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"hello");
  EXPECT_EQ(s.GetLength(), 5);
  p = s.GetBuffer();
  p[0] = L'J';
  // With an explicit length the string is cut there whatever the buffer holds, so "Jello" becomes
  // "Je".
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, L"Je");
  // GetBufferSetLength(3) fixes the length at 3 before the write, and the third character is then
  // overwritten with '!'.
  p = s.GetBufferSetLength(3);
  p[2] = L'!';
  s.ReleaseBuffer(3);
  EXPECT_EQ(s, L"Je!");
}

}  // namespace
