/*
 * Tests the checker that compares each conversion in a wide format string with the type of the
 * argument passed, reporting a mismatch while still formatting. SetUp turns off echoing of
 * mismatches. problems() returns the recorded problem texts and clears them, so each call sees
 * only what happened since the last one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "atlstr.h"
#include "hostcontrols.h"
#include "win_testing.h"
#include "wstdio.h"

// The runtime's names as module files see them.
#include "crtcompat.h"

namespace {

class FormatCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { host::win::setFormatMismatchEcho(false); }
  host::testing::ScopedWinControls controls;

  static std::vector<std::wstring> problems() {
    std::vector<std::wstring> out;
    for (const auto& m : host::win::formatMismatches()) out.push_back(m.problem);
    host::win::clearFormatMismatches();
    return out;
  }
};

TEST_F(FormatCheckTest, MatchingArgumentsPass) {
  const CString name(L"road");
  const std::wstring wide(L"w");
  // Every conversion here gets an argument of the type it takes. This includes CString and
  // std::wstring for %s, which the checker accepts as wide text.
  hostFormat(L"%s %S %i %u %c %lf %I64d %lld %zu %p %s %s %%", L"a", "b", 1, 2u, L'c', 1.5f,
             std::int64_t{3}, 4LL, std::size_t{5}, static_cast<void*>(nullptr), name, wide);
  // A null wide pointer for %s is not reported as a mismatch.
  hostFormat(L"%*.*lf|%hs|%s", 8, 2, 1.0, "n", static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(problems(), std::vector<std::wstring>{});
}

TEST_F(FormatCheckTest, MismatchesAreReportedAndStillFormatted) {
  struct Case {
    std::wstring text;
    const wchar_t* want;
    const wchar_t* problem;
  };
  // Each case records exactly one problem, in order. A 64-bit value for %i is still printed, but
  // an argument that cannot be read as the conversion needs leaves the format text unchanged.
  const Case cases[] = {
      {hostFormat(L"Completed: %i", std::int64_t{7}), L"Completed: 7",
       L"argument 1 is a 64-bit integer; %i takes a 32-bit integer"},
      // Arguments that cannot be read safely leave the format's own text.
      // clang-format off
      {hostFormat(L"<%s>", 5), L"<%s>", L"argument 1 is a 32-bit integer; %s takes a wide string"},
      {hostFormat(L"%s", "narrow"), L"%s", L"argument 1 is a narrow string; %s takes a wide string"},
      {hostFormat(L"%i and %i", 1), L"%i and %i", L"argument 2 is missing; %i takes a 32-bit integer"},
      {hostFormat(L"%lf", 2), L"", L"argument 1 is a 32-bit integer; %lf takes a double"},
      // clang-format on
  };
  std::vector<std::wstring> wanted;
  for (const auto& c : cases) {
    // An empty want, as in the %lf case, means that case's text is not compared.
    if (*c.want) {
      EXPECT_EQ(c.text, c.want);
    }
    wanted.push_back(c.problem);
  }
  EXPECT_EQ(problems(), wanted);
}

// Each of the seven calls passes a 64-bit value to %i, so each must add one problem. A CString
// passed directly to Format for %s adds none.
TEST_F(FormatCheckTest, EveryVariadicEntryPointChecks) {
  host::testing::ScopedSandbox sandbox;
  wchar_t buf[32];
  swprintf(buf, 32, L"%i", 1LL);
  swprintf(buf, L"%i", 1LL);
  swprintf_s(buf, L"%i", 1LL);
  _snwprintf(buf, 32, L"%i", 1LL);
  CString s;
  s.Format(L"%i", 1LL);
  s.AppendFormat(L"%i", 1LL);
  FILE* f = _wfopen(L"C:\\f.txt", L"w,ccs=UTF-8");
  ASSERT_NE(f, nullptr);
  fwprintf(f, L"%i", 1LL);
  fclose(f);
  EXPECT_EQ(problems().size(), 7u);
  s.Format(L"'%s'", CString(L"passed as text"));
  EXPECT_EQ(s, L"'passed as text'");
  EXPECT_TRUE(problems().empty());
}

}  // namespace
