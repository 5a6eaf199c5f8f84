/*
 * Checks host helpers against a sandboxed file system and profile. fileExists is checked for
 * files, case and folders. addFolderToSupportPath is checked for appending a file's folder to the
 * ACAD profile path exactly once. ensureSortentsAll, isCommandActive and rotateInteractiveById
 * each get one test. The sandbox, profile and session members come from DrawingTest, so files,
 * profile entries and commands stay private to each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelFixtures.h"
#include "accmd.h"
#include "acedads.h"
#include "edsysvars.h"
#include "hostprofile.h"
#include "model/HostServices.h"

namespace {

class HostServicesTest : public DrawingTest {
 protected:
  static std::wstring supportPath() { return hostProfileGet(L"ACAD").value_or(L"<none>"); }
};

TEST_F(HostServicesTest, FileExists) {
  sandbox.writeFile(L"C:\\data\\a.txt", "x");
  sandbox.makeFolder(L"C:\\data\\folder");
  EXPECT_TRUE(fileExists(L"C:\\data\\a.txt"));
  // Drive, folder and file name all differ in case from what was written, and the file is still
  // found.
  EXPECT_TRUE(fileExists(L"c:\\DATA\\A.TXT"));
  EXPECT_FALSE(fileExists(L"C:\\data\\b.txt"));
  // An existing folder is not a file, so the answer is false.
  EXPECT_FALSE(fileExists(L"C:\\data\\folder"));
}

TEST_F(HostServicesTest, AddsTheFolderOnce) {
  sandbox.writeFile(L"C:\\fonts\\a.shx", "x");
  ASSERT_TRUE(hostProfileSet(L"ACAD", L"C:\\support"));
  EXPECT_TRUE(addFolderToSupportPath(L"C:\\fonts\\a.shx"));
  EXPECT_EQ(L"C:\\support;C:\\fonts;", supportPath());
  // The same folder in other case is already present, so the call succeeds without appending.
  EXPECT_TRUE(addFolderToSupportPath(L"C:\\FONTS\\a.shx"));
  EXPECT_EQ(L"C:\\support;C:\\fonts;", supportPath()) << "present without regard to case";
}

TEST_F(HostServicesTest, SupportPathCases) {
  struct Case {
    const wchar_t* before;
    const wchar_t* after;
  };
  // Traces: an empty path gets the folder plus ";"; a path ending in ";" gets no doubled
  // separator; "C:\fonts\old" is a different folder, so ";C:\fonts;" is added; "c:\Fonts\" matches
  // despite case and trailing backslash, so nothing changes.
  const Case cases[] = {
      {L"", L"C:\\fonts;"},
      {L"C:\\a;", L"C:\\a;C:\\fonts;"},
      {L"C:\\fonts\\old;C:\\b", L"C:\\fonts\\old;C:\\b;C:\\fonts;"},
      {L"C:\\b;c:\\Fonts\\;C:\\c", L"C:\\b;c:\\Fonts\\;C:\\c"},
  };
  sandbox.writeFile(L"C:\\fonts\\a.shx", "x");
  for (const Case& c : cases) {
    ASSERT_TRUE(hostProfileSet(L"ACAD", c.before));
    // The relative name yields the folder C:\fonts, as every expected path shows.
    EXPECT_TRUE(addFolderToSupportPath(L"fonts\\a.shx")) << c.before;
    EXPECT_EQ(c.after, supportPath()) << c.before;
  }
}

TEST_F(HostServicesTest, MissingFileLeavesThePathAlone) {
  ASSERT_TRUE(hostProfileSet(L"ACAD", L"C:\\support"));
  // No file means false, and the profile value stays exactly as set.
  EXPECT_FALSE(addFolderToSupportPath(L"C:\\fonts\\missing.shx"));
  EXPECT_EQ(L"C:\\support", supportPath());
}

TEST_F(HostServicesTest, SortentsGetsEveryBit) {
  resbuf rb{};
  // Starting from 3 leaves bits for ensureSortentsAll to add; the second call checks that
  // repeating it keeps 127.
  rb.restype = RTSHORT;
  rb.resval.rint = 3;
  ASSERT_EQ(RTNORM, acedSetVar(L"SORTENTS", &rb));
  ensureSortentsAll();
  EXPECT_EQ(127, host::ed::sysVarInt(L"SORTENTS"));
  ensureSortentsAll();
  EXPECT_EQ(127, host::ed::sysVarInt(L"SORTENTS"));
}

// Both flags start opposite to the expected results, so the final checks fail if reportActivity
// never runs.
bool g_insertActive = false;
bool g_lineActive = true;

void reportActivity() {
  // Runs inside the VTXT_REINSERT command, so "insert" is a substring of the active name and
  // "line" is not.
  g_insertActive = isCommandActive(L"insert");
  g_lineActive = isCommandActive(L"line");
}

TEST_F(HostServicesTest, CommandActivityIsASubstringOfTheActiveNames) {
  // With no command running, no name matches.
  EXPECT_FALSE(isCommandActive(L"insert"));
  ASSERT_EQ(Acad::eOk, acedRegCmds->addCommand(L"VTXT_GROUP", L"VTXT_REINSERT", L"VTXT_REINSERT",
                                               ACRX_CMD_MODAL, reportActivity));
  session.send(L"vtxt_reinsert\n");
  session.run();
  acedRegCmds->removeGroup(L"VTXT_GROUP");
  EXPECT_TRUE(g_insertActive);
  EXPECT_FALSE(g_lineActive);
}

TEST_F(HostServicesTest, RotateByIdReportsABadId) {
  const ads_point base = {0, 0, 0};
  // A null id is reported as eNullObjectId instead of starting the interactive rotation.
  EXPECT_EQ(Acad::eNullObjectId, rotateInteractiveById(AcDbObjectId::kNull, base));
}

}  // namespace
