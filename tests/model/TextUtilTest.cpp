/*
 * Checks the wide-string helpers the reader builds on: lowering and case-insensitive comparison,
 * prefix abbreviations, character counts, list membership, trimming, the user table name filter
 * and two splitters. Each test calls the helpers directly on literal inputs, so there is no shared
 * state and no call order to keep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/TextUtil.h"
#include "wcrt.h"

namespace {

using List = std::vector<std::wstring>;

TEST(TextUtil, LowerCaseAndNoCaseEquality) {
  // Only letters change; the digit, hyphen and space pass through as they are.
  EXPECT_EQ(L"walls-2 ab", toLowerCopy(L"WaLLs-2 AB"));
  EXPECT_TRUE(equalsNoCase(L"Layer", L"LAYER"));
  // Strings of different length are never equal here, although "Layer" matches the start of
  // "Layers" without regard to case.
  EXPECT_FALSE(equalsNoCase(L"Layer", L"Layers"));
}

// Characters lowered without the runtime come out as the runtime (the host here) lowers them.
TEST(TextUtil, OneCharacterIsLoweredAsTheRuntimeLowersIt) {
  std::vector<wchar_t> characters;
  // Every code unit from 0 up to 0x24F is compared, plus five characters further up; the stream
  // message prints a failing code as a number.
  for (wchar_t c = 0; c < 0x250; ++c) characters.push_back(c);
  for (wchar_t c : {L'\u0130', L'\u03A3', L'\u0410', L'\u1E9E', L'\uFF21'}) characters.push_back(c);
  // The host's towlower is the reference, so lowerChar must agree character by character,
  // including the characters it leaves unchanged.
  for (wchar_t c : characters)
    EXPECT_EQ(static_cast<wchar_t>(hostTowlower(static_cast<wint_t>(c))), lowerChar(c))
        << static_cast<int>(c);
}

TEST(TextUtil, LoweredEqualityIsEqualityOfLoweredCopies) {
  // The pairs cover a case-only difference, identity, two empty strings, a prefix, a non-ASCII
  // letter in two cases, differing digits, differing punctuation and a single letter.
  const std::vector<std::pair<std::wstring, std::wstring>> pairs = {{L"Pipe", L"pIPE"},
                                                                    {L"pipe", L"pipe"},
                                                                    {L"", L""},
                                                                    {L"a", L"ab"},
                                                                    {L"\u00C4rger", L"\u00E4RGER"},
                                                                    {L"x1", L"X2"},
                                                                    {L"A-b", L"a_B"},
                                                                    {L"Z", L"z"}};
  for (const auto& [a, b] : pairs)
    EXPECT_EQ(equalsLowered(a, b), toLowerCopy(a) == toLowerCopy(b)) << a;
  EXPECT_TRUE(equalsLowered(L"\u00C4rger", L"\u00E4RGER"));
  EXPECT_FALSE(equalsLowered(L"a", L"ab"));
}

TEST(TextUtil, Abbreviations) {
  // The second argument must be a prefix of the first with exact case, so "Fi" fails where "fi"
  // passes.
  EXPECT_TRUE(isAbbreviationOf(L"first", L"fi"));
  EXPECT_FALSE(isAbbreviationOf(L"first", L"Fi"));
  // The empty string is a prefix of anything, while a string longer than the full word never is.
  EXPECT_TRUE(isAbbreviationOf(L"first", L""));
  EXPECT_FALSE(isAbbreviationOf(L"first", L"firsts"));
}

TEST(TextUtil, CountsAndLists) {
  EXPECT_EQ(2, countChar(L"a:b:c", L':'));
  EXPECT_TRUE(isSingleChar(L"?", L'?'));
  EXPECT_FALSE(isSingleChar(L"??", L'?'));
  EXPECT_FALSE(isSingleChar(L"", L'?'));
  EXPECT_TRUE(listContains({L"a", L"B"}, L"B"));
  // listContains compares exactly, so "b" does not find "B".
  EXPECT_FALSE(listContains({L"a", L"B"}, L"b"));
}

TEST(TextUtil, Trimming) {
  struct Case {
    const wchar_t* in;
    const wchar_t* field;
    const wchar_t* value;
  };
  // trimField strips spaces, tabs and line ends from both ends; trimValue keeps tabs, so " \tname
  // \t\r\n" loses only its leading space and its CR LF, giving "\tname \t".
  const Case cases[] = {
      {L" \tname \t\r\n", L"name", L"\tname \t"},
      {L"  a b  ", L"a b", L"a b"},
      {L"\r\n", L"", L""},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    std::wstring field = c.in, value = c.in;
    trimField(field);
    trimValue(value);
    EXPECT_EQ(c.field, field);
    EXPECT_EQ(c.value, value);
  }
}

TEST(TextUtil, UserTableNames) {
  // Only a leading upper-case TPMCNTR_ or CNTR_ marks a table as not the user's, so the same
  // letters further in or in lower case still give a user table.
  EXPECT_FALSE(isUserTableName(L"TPMCNTR_roads"));
  EXPECT_FALSE(isUserTableName(L"CNTR_x"));
  EXPECT_TRUE(isUserTableName(L"ROADS_CNTR_x"));
  EXPECT_TRUE(isUserTableName(L"cntr_x"));
  EXPECT_TRUE(isUserTableName(L"Buildings"));
}

TEST(TextUtil, Tokenize) {
  // tokenize appends to the list it is given, so "kept" stays first.
  List list{L"kept"};
  // Runs of delimiters make no empty tokens, and the space in "b c" is not a delimiter here.
  tokenize(list, L"\t\ta\t\tb c\t", L"\t");
  EXPECT_EQ((List{L"kept", L"a", L"b c"}), list);
}

TEST(TextUtil, SplitEscaped) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delimiters;
    List pieces;
  };
  // Empty pieces are dropped; a piece ending in a backslash is joined to the next non-empty piece
  // with the delimiter in place of the backslash, so "a\\" and "b" give "a\tb" even across three
  // tabs; a trailing backslash with nothing after it stays.
  const std::vector<Case> cases = {
      {L"a,b,,c", L",", {L"a", L"b", L"c"}},
      {L"a\\,b,c", L",", {L"a,b", L"c"}},
      {L"a\\\t\t\tb\tc", L"\t", {L"a\tb", L"c"}},
      {L"x\\,y\\,z", L",", {L"x,y,z"}},
      {L"last\\", L",", {L"last\\"}},
      // A backslash inside an earlier piece is not the escape of a later one.
      {L"c:\\dir,c\\,d", L",", {L"c:\\dir", L"c,d"}},
      {L"1:5,7", L":,", {L"1", L"5", L"7"}},
      {L"", L",", {}},
  };
  for (const Case& c : cases) {
    List list;
    // Either character of a delimiter set splits, so ":," turns "1:5,7" into three pieces; an
    // empty text gives no pieces at all.
    splitEscaped(list, c.text, c.delimiters);
    EXPECT_EQ(c.pieces, list) << c.text;
  }
}

}  // namespace
