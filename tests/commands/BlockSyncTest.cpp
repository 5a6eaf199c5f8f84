// Block names put into queued command lines stay one answer.
#include <gtest/gtest.h>

#include "commands/classify/BlockSync.h"

namespace {

// Each case gives a name, whether quoteForCommandLine accepts it and the text it writes: a blank
// brings double quotes, while line breaks, tabs, embedded quotes and the empty name are refused.
TEST(BlockSyncTest, ANameIsQuotedWhenItHoldsABlankAndRefusedWhenNoQuotingHoldsIt) {
  const struct {
    const wchar_t* name;
    bool accepted;
    const wchar_t* answer;
  } cases[] = {
      {L"hydrant", true, L"hydrant"},
      {L"fire hydrant", true, L"\"fire hydrant\""},
      {L"a\nregen", false, L""},
      {L"a\rb", false, L""},
      {L"tab\tname", false, L""},
      {L"say \"hi\"", false, L""},
      {L"", false, L""},
  };
  for (const auto& c : cases) {
    std::wstring answer;
    EXPECT_EQ(quoteForCommandLine(c.name, answer), c.accepted) << c.name;
    // A refused name's answer is not checked, so its expected text stays empty.
    if (c.accepted) EXPECT_EQ(answer, c.answer);
  }
}

}  // namespace
