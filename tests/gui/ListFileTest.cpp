// The list files' line format.
#include <gtest/gtest.h>

#include "gui/ListFile.h"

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
