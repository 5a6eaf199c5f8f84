/*
 * Tests the Windows-style file layer that module code reaches through _wfopen and the wide stdio
 * calls, inside a sandbox that maps drive paths to a private folder. FileTest gives each test a
 * fresh sandbox and ScopedWinControls. Its readLines helper reads a whole file with fgetws, so
 * cases can compare the lines that come back. The tests cover UTF-8 decoding with a leading mark,
 * CR LF translation, splitting by buffer size, the mark and line-end rules for each open mode,
 * opening rules, and read and write faults injected through host::win::setFileFaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostcontrols.h"
#include "win_testing.h"
#include "windows.h"

// The runtime's names as module files see them.
#include "crtcompat.h"

namespace {

// Deleter for std::unique_ptr, so every opened FILE is closed when its File leaves scope,
// including on an early ASSERT return. A null pointer is skipped.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

class FileTest : public ::testing::Test {
 protected:
  host::testing::ScopedSandbox sandbox;
  host::testing::ScopedWinControls controls;

  // Returns each line as fgetws gives it, newline kept. A file that fails to open yields an empty
  // vector, so to callers a missing file looks like an empty one. The checks after the loop
  // confirm that reading stopped at end of file and not on an error.
  std::vector<std::wstring> readLines(const wchar_t* path, int bufSize) {
    File f(_wfopen(path, L"r,ccs=UTF-8"));
    std::vector<std::wstring> lines;
    if (!f) return lines;
    // fgetws stores at most bufSize - 1 characters plus a terminator, so bufSize sets where long
    // lines are split.
    std::vector<wchar_t> buf(static_cast<std::size_t>(bufSize));
    while (fgetws(buf.data(), bufSize, f.get())) lines.emplace_back(buf.data());
    EXPECT_TRUE(feof(f.get()));
    EXPECT_FALSE(ferror(f.get()));
    return lines;
  }
};

TEST_F(FileTest, ReadingDecodesUtf8SkipsTheMarkAndJoinsCrLf) {
  struct Case {
    std::string bytes;
    std::vector<std::wstring> lines;
  };
  // These cases expect CR LF to become LF while a lone CR stays, an invalid or cut-short sequence
  // to become U+FFFD, and the mark to be dropped only at the very start.
  const Case cases[] = {
      {"a\nb\n", {L"a\n", L"b\n"}},
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9\r\nx",
       {L"caf\u00e9\n", L"x"}},
      {"cr\ronly\r\n\r\n", {L"cr\ronly\n", L"\n"}},
      {"\xEF\xBB\xBF", {}},
      {"", {}},
      {"bad\xFF!\n", {L"bad\uFFFD!\n"}},
      {"cut\xC3!\n", {L"cut\uFFFD!\n"}},  // the byte that ends a sequence early is read again
      {"end\xE2\x82", {L"end\uFFFD"}},
      {"four\xF0\x9F\x98\x80\n", {L"four\U0001F600\n"}},
      {"mid\xEF\xBB\xBFmark", {L"mid\uFEFFmark"}},  // only a mark at the start is skipped
  };
  for (const auto& c : cases) {
    // Each case overwrites the same file, so nothing carries over from one case to the next. The
    // raw bytes are printed on failure.
    sandbox.writeFile(L"C:\\t.txt", c.bytes);
    EXPECT_EQ(readLines(L"C:\\t.txt", 10240), c.lines) << c.bytes;
  }
}

// The mark is looked for once after opening or moving, not on every line.
TEST_F(FileTest, TheMarkIsLookedForOncePerPass) {
  // 2000 short lines follow the mark. Reading them all must take fewer than 20 seeks per pass,
  // which would fail if the reader went back to look for the mark before each line.
  std::string text = "\xEF\xBB\xBF";
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  sandbox.writeFile(L"C:\\t.txt", text);
  File f(_wfopen(L"C:\\t.txt", L"r,ccs=UTF-8"));
  ASSERT_TRUE(f);
  wchar_t buf[64];
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t before = host::win::fileSeeks();
    int lines = 0;
    ASSERT_TRUE(fgetws(buf, 64, f.get()));
    EXPECT_STREQ(buf, L"line 0\n") << "pass " << pass;
    for (lines = 1; fgetws(buf, 64, f.get()); ++lines) {}
    EXPECT_EQ(lines, 2000);
    EXPECT_LT(host::win::fileSeeks() - before, 20u) << "pass " << pass;
    if (pass == 0) rewind(f.get());
  }
  // fseek to 0 skips the mark just as opening does, and offset 3 lands just past the three-byte
  // mark, so both reads give 'l'.
  ASSERT_EQ(fseek(f.get(), 0, SEEK_SET), 0);
  EXPECT_EQ(fgetwc(f.get()), static_cast<wint_t>(L'l'));
  ASSERT_EQ(fseek(f.get(), 3, SEEK_SET), 0);
  EXPECT_EQ(fgetwc(f.get()), static_cast<wint_t>(L'l'));
}

TEST_F(FileTest, LongLinesComeBackInPieces) {
  // 25000 characters read with a 10240-wide buffer come back as 10239, 10239 and then 4522
  // followed by the newline. The CR LF after them still becomes a single LF in the last piece.
  const std::string line(25000, 'x');
  sandbox.writeFile(L"C:\\long.txt", line + "\r\nend\n");
  const auto lines = readLines(L"C:\\long.txt", 10240);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 10239u);
  EXPECT_EQ(lines[1].size(), 10239u);
  EXPECT_EQ(lines[2], std::wstring(25000 - 2 * 10239, L'x') + L"\n");
  EXPECT_EQ(lines[3], L"end\n");
  // A buffer of 2 leaves room for one character and the terminator.
  EXPECT_EQ(readLines(L"C:\\long.txt", 2).front(), L"x");  // one character per call
}

TEST_F(FileTest, WritingUsesUtf8WithCrLfAfterTheMark) {
  {
    // The ".." is resolved on opening, so the file lands at C:\w.txt.
    File f(_wfopen(L"C:\\out\\..\\w.txt", L"w,ccs=UTF-8"));
    ASSERT_TRUE(f);
    // fwprintf returns the count of wide characters, 7 for the word, tab, "3" and newline, even
    // though UTF-8 encoding and CR LF put more bytes in the file.
    EXPECT_EQ(fwprintf(f.get(), L"%s\t%i\n", L"caf\u00e9", 3), 7);
    EXPECT_GE(fputws(L"line two\n", f.get()), 0);
  }
  EXPECT_EQ(sandbox.readFile(L"C:\\w.txt"),
            "\xEF\xBB\xBF"
            "caf\xC3\xA9\t3\r\nline two\r\n");
  EXPECT_EQ(readLines(L"C:\\w.txt", 64),
            (std::vector<std::wstring>{L"caf\u00e9\t3\n", L"line two\n"}));
  {
    // Names match without regard to case, so this opens and truncates the file written above, and
    // the new content gets a fresh mark.
    File f(_wfopen(L"c:\\W.TXT", L"w,ccs=UTF-8"));  // truncates the same file
    ASSERT_TRUE(f);
    fwprintf(f.get(), L"%s", L"new");
  }
  EXPECT_EQ(sandbox.readFile(L"C:\\w.txt"),
            "\xEF\xBB\xBF"
            "new");
}

// A new or emptied file gets the mark; an append to a file that holds text adds none; binary
// and plain text modes write no mark, and binary mode keeps line feeds as they are.
TEST_F(FileTest, TheMarkAndLineEndsFollowTheMode) {
  // One row per open mode, giving the content before (or none), the mode string, and the exact
  // bytes expected after writing "x\n".
  struct Case {
    const char* before;  // nullptr: no file yet
    const wchar_t* mode;
    const char* after;
  };
  const Case cases[] = {
      {nullptr, L"w,ccs=UTF-8", "\xEF\xBB\xBFx\r\n"},
      {"old", L"w+,ccs=UTF-8", "\xEF\xBB\xBFx\r\n"},
      {nullptr, L"a,ccs=UTF-8", "\xEF\xBB\xBFx\r\n"},
      {"", L"a+,ccs=UTF-8", "\xEF\xBB\xBFx\r\n"},
      {"old\r\n", L"a,ccs=UTF-8", "old\r\nx\r\n"},
      {"\xEF\xBB\xBFold\r\n", L"a+,ccs=UTF-8", "\xEF\xBB\xBFold\r\nx\r\n"},
      {nullptr, L"w", "x\r\n"},
      {nullptr, L"wb", "x\n"},
      {"old", L"ab", "oldx\n"},
  };
  for (const Case& c : cases) {
    // Removing the file first lets a row with a null before start with no file. The result of
    // _wremove is ignored.
    _wremove(L"C:\\m.txt");
    if (c.before) sandbox.writeFile(L"C:\\m.txt", c.before);
    {
      File f(_wfopen(L"C:\\m.txt", c.mode));
      ASSERT_TRUE(f);
      EXPECT_GE(fputws(L"x\n", f.get()), 0);
    }
    EXPECT_EQ(sandbox.readFile(L"C:\\m.txt"), c.after) << (c.before ? c.before : "(none)");
  }
}

TEST_F(FileTest, AppendingWritesAtTheEndAndAllowsReading) {
  sandbox.writeFile(L"C:\\Support\\acad.pat", "\xEF\xBB\xBF*A\r\n");
  // A path in other letter case still finds the file. In a+ mode reading may move anywhere, but
  // the later write still goes to the end, after "*A" and its CR LF.
  File f(_wfopen(L"c:\\support\\ACAD.PAT", L"a+,ccs=UTF-8"));
  ASSERT_TRUE(f);
  rewind(f.get());
  wchar_t buf[64];
  ASSERT_NE(fgetws(buf, 64, f.get()), nullptr);
  EXPECT_STREQ(buf, L"*A\n");
  // The second fgetws reaches end of file, and the append follows from there.
  EXPECT_EQ(fgetws(buf, 64, f.get()), nullptr);
  EXPECT_GT(fwprintf(f.get(), L"\n%s\n", L"*B"), 0);
  f.reset();
  EXPECT_EQ(sandbox.readFile(L"C:\\Support\\acad.pat"), "\xEF\xBB\xBF*A\r\n\r\n*B\r\n");
}

TEST_F(FileTest, OpeningRules) {
  // The content is binary and includes a zero byte. A UTF-8 text open still succeeds, and "rb"
  // must return the three bytes untouched.
  sandbox.writeFile(L"C:\\fonts\\font.shx", std::string("\0\x01\xFF", 3));
  sandbox.makeFolder(L"C:\\folder");
  EXPECT_TRUE(File(_wfopen(L"C:\\FONTS\\FONT.SHX", L"r,ccs=UTF-8")));  // any readable file opens
  EXPECT_FALSE(File(_wfopen(L"C:\\folder", L"r,ccs=UTF-8")));          // a folder does not
  EXPECT_FALSE(File(_wfopen(L"C:\\none.txt", L"r,ccs=UTF-8")));
  EXPECT_FALSE(File(_wfopen(L"C:\\none\\x.txt", L"w,ccs=UTF-8")));  // the folder is missing
  // An unknown mode letter and an unknown ccs encoding both make _wfopen fail.
  EXPECT_FALSE(File(_wfopen(L"C:\\fonts\\font.shx", L"q")));
  EXPECT_FALSE(File(_wfopen(L"C:\\fonts\\font.shx", L"r,ccs=KOI8")));
  ASSERT_TRUE(SetCurrentDirectoryW(L"c:\\Fonts"));
  EXPECT_TRUE(File(_wfopen(L"font.shx", L"r,ccs=UTF-8")));  // relative to the current directory
  File binary(_wfopen(L"C:\\fonts\\font.shx", L"rb"));
  ASSERT_TRUE(binary);
  unsigned char bytes[4] = {};
  EXPECT_EQ(fread(bytes, 1, 4, binary.get()), 3u);
  EXPECT_EQ(bytes[2], 0xFF);
}

TEST_F(FileTest, InjectedReadErrorIsNotEndOfFile) {
  sandbox.writeFile(L"C:\\r.txt", "a\nb\n");
  File f(_wfopen(L"C:\\r.txt", L"r,ccs=UTF-8"));
  ASSERT_TRUE(f);
  // The fault is turned on after opening, so only the read fails. The error flag must be set and
  // the end-of-file flag must stay clear, so callers can tell the two apart.
  host::win::setFileFaults({.read = true});
  wchar_t buf[16];
  EXPECT_EQ(fgetws(buf, 16, f.get()), nullptr);
  EXPECT_TRUE(ferror(f.get()));
  EXPECT_FALSE(feof(f.get()));
}

TEST_F(FileTest, InjectedWriteFailuresAreReported) {
  // With write faults on, opening still succeeds, but each write returns a negative count and sets
  // the error flag, and nothing reaches the file, not even the mark.
  host::win::setFileFaults({.write = true});
  {
    File f(_wfopen(L"C:\\w.txt", L"w,ccs=UTF-8"));
    ASSERT_TRUE(f);
    EXPECT_LT(fwprintf(f.get(), L"%s", L"text"), 0);
    EXPECT_LT(fputws(L"more", f.get()), 0);
    EXPECT_TRUE(ferror(f.get()));
  }
  EXPECT_EQ(sandbox.readFile(L"C:\\w.txt"), "");
  // openForWrite faults make both w and a+ opens fail, while a read-only open of the existing file
  // still works.
  host::win::setFileFaults({.openForWrite = true});
  EXPECT_FALSE(File(_wfopen(L"C:\\w2.txt", L"w,ccs=UTF-8")));
  EXPECT_FALSE(File(_wfopen(L"C:\\w.txt", L"a+,ccs=UTF-8")));
  EXPECT_TRUE(File(_wfopen(L"C:\\w.txt", L"r,ccs=UTF-8")));
}

}  // namespace
