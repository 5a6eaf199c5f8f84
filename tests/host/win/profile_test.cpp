/*
 * Tests the host profile store. Values are looked up by case-insensitive name and kept in a file
 * that hostSetProfileFile reloads. The default ACAD support path is made of two sandbox folders,
 * and a failed write leaves earlier values unchanged. Each test holds a ScopedProfile whose file()
 * names the profile file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "hostprofile.h"
#include "win_testing.h"
#include "windows.h"

namespace {

TEST(Profile, ValuesPersistInTheFile) {
  host::testing::ScopedProfile profile;
  EXPECT_FALSE(hostProfileGet(L"MyValue").has_value());
  ASSERT_TRUE(hostProfileSet(L"MyValue", L"a=b\\c\nd"));
  // The name matches without regard to case, and a value holding '=', a backslash and a newline
  // comes back unchanged.
  EXPECT_EQ(hostProfileGet(L"myvalue"), std::optional<std::wstring>(L"a=b\\c\nd"));
  hostSetProfileFile(profile.file());  // forget the memory: read back from the file
  EXPECT_EQ(hostProfileGet(L"MYVALUE"), std::optional<std::wstring>(L"a=b\\c\nd"));
  // After a reset, even a value that was written reads as unset.
  hostResetProfile();
  EXPECT_FALSE(hostProfileGet(L"MyValue").has_value());
}

TEST(Profile, SupportPathDefaultsToTwoSandboxFolders) {
  host::testing::ScopedProfile profile;
  host::testing::ScopedSandbox sandbox;
  const std::wstring acad = hostProfileGet(L"ACAD").value();
  // The default ACAD value is the user folder and the program folder, joined by the first
  // semicolon.
  const auto semi = acad.find(L';');
  ASSERT_NE(semi, std::wstring::npos);
  std::wstring user = acad.substr(0, semi), program = acad.substr(semi + 1);
  EXPECT_NE(hostToLower(user).find(L"support"), std::wstring::npos);
  EXPECT_EQ(hostToLower(user).find(L"program files"), std::wstring::npos);
  EXPECT_NE(hostToLower(program).find(L"program files"), std::wstring::npos);
  // Creating the default folders puts both pattern files in the user folder and creates the
  // program folder.
  hostCreateDefaultSupportFolders();
  EXPECT_TRUE(sandbox.exists(user + L"\\acad.pat"));
  EXPECT_TRUE(sandbox.exists(user + L"\\ACADISO.PAT"));
  EXPECT_TRUE(sandbox.exists(program));
  ASSERT_TRUE(hostProfileSet(L"ACAD", acad + L";C:\\fonts"));
  EXPECT_EQ(hostProfileGet(L"acad"), acad + L";C:\\fonts");
}

TEST(Profile, AnUnwritableFileKeepsTheOldValue) {
  host::testing::ScopedProfile profile;
  ASSERT_TRUE(hostProfileSet(L"K", L"1"));
  // A folder where the file's replacement would be written makes the write fail.
  std::filesystem::create_directory(profile.file() + ".tmp");
  // A failed write also fails for a new key, and neither the stored nor the new value changes.
  EXPECT_FALSE(hostProfileSet(L"K", L"2"));
  EXPECT_FALSE(hostProfileSet(L"New", L"x"));
  EXPECT_EQ(hostProfileGet(L"K"), std::optional<std::wstring>(L"1"));
  EXPECT_FALSE(hostProfileGet(L"New").has_value());
  std::filesystem::remove(profile.file() + ".tmp");
}

}  // namespace
