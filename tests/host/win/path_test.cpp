/*
 * Tests conversion between Windows paths and the sandbox's real paths. hostFullPath and
 * GetFullPathNameW resolve relative, drive-relative, rooted and UNC forms against the current
 * directory. hostRealPath finds each component without regard to case under sandbox.root(), with
 * drives as folders such as C and UNC shares under UNC. hostWindowsPath maps a real path back and
 * gives an empty string for a path outside the sandbox.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hostpath.h"
#include "win_testing.h"
#include "windows.h"

namespace {

class PathTest : public ::testing::Test {
 protected:
  host::testing::ScopedSandbox sandbox;
};

TEST_F(PathTest, FullPathsFollowWindowsRules) {
  hostSetCurrentDirectory(L"C:\\work\\proj");
  struct Case {
    const wchar_t* in;
    const wchar_t* want;
  };
  // "C:rel" and "C:" resolve against the current directory, while "D:rel" and "D:" resolve from
  // D's root. ".." never climbs above a drive root or a UNC share, and a doubled separator
  // collapses to one.
  const Case cases[] = {
      {L"C:\\a\\b.txt", L"C:\\a\\b.txt"},
      {L"c:/a/b.txt", L"c:\\a\\b.txt"},
      {L"file.txt", L"C:\\work\\proj\\file.txt"},
      {L"..\\x\\.\\y", L"C:\\work\\x\\y"},
      {L"\\rooted\\f", L"C:\\rooted\\f"},
      {L"D:rel", L"D:\\rel"},
      {L"C:rel", L"C:\\work\\proj\\rel"},
      {L"C:\\..\\..\\f", L"C:\\f"},
      {L"\\\\server\\share\\dir\\..\\f", L"\\\\server\\share\\f"},
      {L"\\\\server\\share\\..\\..\\f", L"\\\\server\\share\\f"},
      {L"C:\\dir\\", L"C:\\dir\\"},
      {L"C:", L"C:\\work\\proj"},
      {L"D:", L"D:\\"},
      {L"a//b", L"C:\\work\\proj\\a\\b"},
  };
  for (const auto& c : cases) EXPECT_EQ(hostFullPath(c.in), c.want) << c.in;
}

TEST_F(PathTest, Win32AndRuntimeFormsReportLengths) {
  hostSetCurrentDirectory(L"C:\\work");
  wchar_t buf[MAX_PATH];
  LPWSTR filePart = nullptr;
  // The returned length leaves out the terminator, so "C:\work\sub\f.txt" gives 17, and filePart
  // points at the last component inside buf.
  EXPECT_EQ(GetFullPathNameW(L"sub/f.txt", MAX_PATH, buf, &filePart), 17u);
  EXPECT_STREQ(buf, L"C:\\work\\sub\\f.txt");
  EXPECT_STREQ(filePart, L"f.txt");
  wchar_t small[4];
  // When the buffer is too small, the call returns the size needed including the terminator, 18,
  // instead of the length.
  EXPECT_EQ(GetFullPathNameW(L"sub/f.txt", 4, small, nullptr),
            18u);  // size needed, terminator included
  EXPECT_EQ(GetFullPathNameW(L"", MAX_PATH, buf, nullptr), 0u);
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buf), 7u);
  EXPECT_STREQ(buf, L"C:\\work");

  // A null buffer makes _wfullpath allocate the result, which the caller releases with free.
  wchar_t* owned = _wfullpath(nullptr, L"..\\x", 0);
  ASSERT_NE(owned, nullptr);
  EXPECT_STREQ(owned, L"C:\\x");
  free(owned);
  // A buffer that is too small makes _wfullpath return null.
  EXPECT_EQ(_wfullpath(small, L"long\\path", 4), nullptr);
}

TEST_F(PathTest, ComponentsAreFoundWithoutCase) {
  sandbox.writeFile(L"C:\\Data\\Styles\\Road.LIN", "x");
  EXPECT_EQ(hostRealPath(L"c:\\data\\styles\\road.lin"),
            sandbox.root() + "/C/Data/Styles/Road.LIN");
  // Existing folders are matched to their real case, while a missing last component keeps the case
  // given. A missing folder keeps its given case for itself and everything below it.
  EXPECT_EQ(hostRealPath(L"C:/DATA/STYLES/new.lin"), sandbox.root() + "/C/Data/Styles/new.lin");
  EXPECT_EQ(hostRealPath(L"C:\\missing\\Dir\\f"), sandbox.root() + "/C/missing/Dir/f");
  EXPECT_EQ(hostRealPath(L"\\\\srv\\share\\f"), sandbox.root() + "/UNC/srv/share/f");
  EXPECT_EQ(hostWindowsPath(sandbox.root() + "/C/Data/Styles/Road.LIN"),
            L"C:\\Data\\Styles\\Road.LIN");
  EXPECT_EQ(hostWindowsPath(sandbox.root() + "/UNC/srv/share/f"), L"\\\\srv\\share\\f");
  EXPECT_EQ(hostWindowsPath("/elsewhere/f"), L"");
}

// A drive that is a link to a real folder (hostshell's C: leads to the real root): real paths
// below that folder, reached without the link, have their Windows path on that drive.
TEST_F(PathTest, RealPathsBelowALinkedDriveAreOnThatDrive) {
  // A folder outside the sandbox is linked in as drive D. hostWindowsPath must map a path under
  // the link's target back to D even though that path does not pass through the link. A path that
  // only shares a prefix with the target ("-outside-not") maps to nothing.
  const std::string outside = sandbox.root() + "-outside";
  std::filesystem::create_directories(outside + "/plans");
  std::filesystem::create_directory_symlink(outside, sandbox.root() + "/D");
  EXPECT_EQ(hostWindowsPath(outside + "/plans/a.dxf"), L"D:\\plans\\a.dxf");
  EXPECT_EQ(hostWindowsPath(outside), L"D:\\");
  EXPECT_EQ(hostWindowsPath(outside + "-not/f"), L"");
  std::filesystem::remove_all(outside);
}

TEST_F(PathTest, AnExactNameWinsOverOtherCases) {
  // Both names are made on the real file system: through the sandbox the second would find the
  // first.
  sandbox.makeFolder(L"C:\\d");
  // Two files that differ only in case sit side by side, so an exact match must win. When neither
  // matches exactly, the first in ordinal order wins, and "Name.txt" sorts before "name.txt".
  std::ofstream(sandbox.root() + "/C/d/Name.txt") << "upper";
  std::ofstream(sandbox.root() + "/C/d/name.txt") << "lower";
  EXPECT_EQ(hostRealPath(L"C:\\d\\name.txt"), sandbox.root() + "/C/d/name.txt");
  EXPECT_EQ(hostRealPath(L"C:\\d\\Name.txt"), sandbox.root() + "/C/d/Name.txt");
  EXPECT_EQ(hostRealPath(L"C:\\d\\NAME.txt"),
            sandbox.root() + "/C/d/Name.txt");  // first in ordinal order
}

}  // namespace
