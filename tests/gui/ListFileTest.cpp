// The list files' line format.
#include <gtest/gtest.h>

#include "gui/ListFile.h"
#include "win_testing.h"

// Each tab, CR and LF inside an item's text turns into one blank, so "c\r\nd" keeps two blanks,
// and every line ends with a tab, the value and "\n"; a negative value is written as is.
TEST(ListFileTest, TabsAndLineBreaksInTextsCannotBreakALine) {
  const std::wstring text = listFileText({{L"a\tb", 1}, {L"c\r\nd", -2}, {L"e\n", 3}});
  EXPECT_EQ(text, L"a b\t1\nc  d\t-2\ne \t3\n");
}

TEST(ListFileTest, ListFilesLieOnlyBesideADescription) {
  EXPECT_EQ(listFilePath(L"C:\\d\\Roads.txt", L".recent"), L"C:\\d\\Roads.txt.recent");
  EXPECT_EQ(listFilePath(L"", L".recent"), L"");
  EXPECT_FALSE(writeListFile(L"", L"x\t1\n"));
  EXPECT_FALSE(sameListFile(L"", L""));
  EXPECT_TRUE(sameListFile(L"C:\\D\\a.recent", L"c:\\d\\A.RECENT"));
}

// Neither outcome is fixed for the 25000-character line or the invalid bytes, only that reading
// still succeeds and the well-formed "Pipe\t3" line after them comes through whole.
TEST(ListFileTest, LongAndBrokenLinesAreSkippedOrCutNeverFatal) {
  host::testing::ScopedSandbox sandbox;
  const std::string longName(25000, 'x');
  sandbox.writeFile(L"C:\\l.recent", longName + "\t7\n\xFF\xFE broken\t1\nPipe\t3\n");
  const auto lines = readListFile(L"C:\\l.recent");
  ASSERT_TRUE(lines.has_value());
  ASSERT_FALSE(lines->empty());
  EXPECT_EQ(lines->back().text, L"Pipe");
  EXPECT_EQ(lines->back().value, 3);
  for (const ListLine& line : *lines) EXPECT_LT(line.text.size(), 10240u);
  // A missing file gives an empty optional, which differs from a file read with no lines.
  EXPECT_FALSE(readListFile(L"C:\\missing.recent").has_value());
}
