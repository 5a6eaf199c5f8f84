/*
 * Tests the CFileFind replacement and hostWildcardMatch against files made in a sandbox. The names
 * helper runs the search loop the way module code does: FindFile once, then FindNextFile before
 * each use of the entry, keeping the entry just loaded even when FindNextFile returns FALSE. The
 * tests check case-blind wildcard matching, the order of results, dot entries, and what the finder
 * reports after a search ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "afxwin_basics.h"
#include "win_testing.h"

namespace {

class FileFindTest : public ::testing::Test {
 protected:
  host::testing::ScopedSandbox sandbox;

  // Names reported by a full search loop as the module writes it.
  std::vector<std::wstring> names(const wchar_t* pattern) {
    std::vector<std::wstring> out;
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    // FindNextFile returns FALSE when the entry it has just loaded is the last one. The name is
    // therefore read after the call, and the loop still records that final entry.
    while (more) {
      more = finder.FindNextFile();
      out.emplace_back(finder.GetFileName().GetString());
    }
    return out;
  }
};

TEST_F(FileFindTest, WildcardsWithoutCaseInUpperCaseOrder) {
  for (const wchar_t* f : {L"C:\\d\\b.lin", L"C:\\d\\A.LIN", L"C:\\d\\c.mln", L"C:\\d\\README",
                           L"C:\\d\\_x.lin", L"C:\\d\\a1.lin"})
    sandbox.writeFile(f, "");
  sandbox.makeFolder(L"C:\\d\\Sub");
  using V = std::vector<std::wstring>;
  struct Case {
    const wchar_t* pattern;
    V want;
  };
  // Results come back in upper-case order, so "_x.lin" follows the letters. "*.*" also matches
  // names without a dot, and inside a folder it lists "." and ".." first.
  const Case cases[] = {
      // clang-format off
      {L"C:\\d\\*.lin", V{L"A.LIN", L"a1.lin", L"b.lin", L"_x.lin"}},  // '_' sorts after upper-case letters
      {L"c:\\D\\*.LIN", V{L"A.LIN", L"a1.lin", L"b.lin", L"_x.lin"}},
      {L"C:\\d\\?.lin", V{L"A.LIN", L"b.lin"}},
      {L"C:\\d\\*.*", V{L".", L"..", L"A.LIN", L"a1.lin", L"b.lin", L"c.mln", L"README", L"Sub", L"_x.lin"}},
      {L"C:\\d\\readme.*", V{L"README"}},
      {L"C:\\d\\*.dwg", V{}},
      {L"C:\\missing\\*.*", V{}},
      {L"C:\\*.*", V{L"d"}},  // no dot entries at a drive's root
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(names(c.pattern), c.want) << c.pattern;
}

TEST_F(FileFindTest, LastMatchStaysValidAfterFindNextFileFails) {
  sandbox.writeFile(L"C:\\p\\only.pat", "");
  sandbox.makeFolder(L"C:\\p\\inner");
  CFileFind finder;
  // Forward slashes are accepted. GetFilePath keeps the folder as written, lower-case drive
  // included, with backslashes between the parts.
  ASSERT_TRUE(finder.FindFile(L"c:/p/*.*"));
  std::vector<std::wstring> paths;
  std::vector<bool> dots, folders;
  BOOL more = TRUE;
  while (more) {
    more = finder.FindNextFile();
    paths.emplace_back(finder.GetFilePath().GetString());
    // Both dot entries report as folders as well as dots, so only IsDots tells them apart from a
    // real subfolder such as "inner".
    dots.push_back(finder.IsDots());
    folders.push_back(finder.IsDirectory());
  }
  EXPECT_EQ(paths, (std::vector<std::wstring>{L"c:\\p\\.", L"c:\\p\\..", L"c:\\p\\inner",
                                              L"c:\\p\\only.pat"}));  // the folder as given
  EXPECT_EQ(dots, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(folders, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(finder.GetFileName(), L"only.pat");  // still the last match
  EXPECT_EQ(finder.GetFileTitle(), L"only");
  // A further FindNextFile after the end returns FALSE again. Only Close clears the last match.
  EXPECT_FALSE(finder.FindNextFile());
  finder.Close();
  EXPECT_EQ(finder.GetFileName(), L"");
}

TEST(WildcardMatch, WindowsRules) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool match;
  };
  // These follow Windows rules. "*.*" matches a name with no dot, "*." matches only names with no
  // dot, and "x.*" matches "x". '?' needs exactly one character, and letters match without case,
  // non-ASCII letters included.
  const Case cases[] = {
      {L"*", L"anything", true}, {L"*.*", L"nodot", true},
      {L"a*c", L"ABBC", true},   {L"a?c", L"abc", true},
      {L"a?c", L"ac", false},    {L"*.lin", L"x.lin.bak", false},
      {L"*.", L"nodot", true},   {L"*.", L"a.b", false},
      {L"x.*", L"x", true},      {L"\u00C9*", L"\u00e9t\u00e9", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hostWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
