// The input model: buffer before user, the split rules of each prompt, cancel characters.
#include <gtest/gtest.h>

#include "edinput.h"

using namespace host::ed;

namespace {

// buffer is appended before reading; typed is given to the scripted user, who is read from only
// once the buffer runs out.
struct Case {
  const char* what;
  std::wstring buffer;
  std::wstring typed;
  TokenRule rule;
  std::vector<std::wstring> answers;  // "<CAN>" for a cancel, "<END>" when input runs out
};

// A default rule: a blank or a newline ends an answer.
TokenRule blank() { return {}; }
TokenRule lineOnly() {
  TokenRule r;
  r.blankEnds = false;
  return r;
}
TokenRule quoted() {
  TokenRule r;
  r.quoted = true;
  return r;
}
TokenRule idle() {
  TokenRule r;
  r.idle = true;
  return r;
}

// Reads at most max tokens: a cancel adds "<CAN>" and reading goes on; exhaustion adds "<END>" and
// stops.
std::vector<std::wstring> readAll(InputQueue& q, const TokenRule& rule, size_t max) {
  std::vector<std::wstring> out;
  for (size_t i = 0; i < max; ++i) {
    Token t;
    ReadStatus s = q.read(rule, t);
    if (s == ReadStatus::Cancelled) out.push_back(L"<CAN>");
    if (s == ReadStatus::Exhausted) {
      out.push_back(L"<END>");
      break;
    }
    if (s == ReadStatus::Ok) out.push_back(t.text);
  }
  return out;
}

TEST(InputModel, AnswersSplitByThePromptsRule) {
  // In " \n", the blank and the newline each end an empty answer, which counts as Enter.
  const Case cases[] = {
      {"a blank ends an answer",
       L"vemtrax_sel_all 1 0 1\n",
       L"",
       blank(),
       {L"vemtrax_sel_all", L"1", L"0", L"1", L"<END>"}},
      {"only a newline ends a line answer",
       L"Big Tree\nx y\n",
       L"",
       lineOnly(),
       {L"Big Tree", L"x y", L"<END>"}},
      {"a terminator alone is Enter", L" \n", L"", blank(), {L"", L"", L"<END>"}},
      {"buffer first, then the user", L"a ", L"b\n", blank(), {L"a", L"b", L"<END>"}},
      {"quotes keep blanks and are dropped",
       L"\"ANSI 31\" 2\n",
       L"",
       quoted(),
       {L"ANSI 31", L"2", L"<END>"}},
      {"empty quotes are Enter", L"\"\" x\n", L"", quoted(), {L"", L"x", L"<END>"}},
      {"a cancel character cancels one prompt",
       L"\x03\x03z\n",
       L"",
       blank(),
       {L"<CAN>", L"<CAN>", L"z", L"<END>"}},
      {"a cancel character is ignored at the idle prompt",
       L"\x03line\n",
       L"",
       idle(),
       {L"line", L"<END>"}},
      {"a carriage return is dropped", L"a\r\nb\r\n", L"", blank(), {L"a", L"b", L"<END>"}},
      {"the end of the input ends the last answer", L"abc", L"", blank(), {L"abc", L"<END>"}},
  };
  // Each case gets a fresh queue and user; the user is set before the buffer is appended.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputQueue q;
    ScriptedUser user;
    if (!c.typed.empty()) user.type(c.typed);
    q.setUser(&user);
    q.append(c.buffer, true);
    EXPECT_EQ(readAll(q, c.rule, 10), c.answers);
  }
}

// Deferred text isn't in the buffer: the read after "first" is Exhausted until releaseDeferred
// moves "later" in.
TEST(InputModel, DeferredTextWaitsForRelease) {
  InputQueue q;
  q.append(L"first\n", true);
  q.defer(L"later\n", true);
  EXPECT_EQ(q.bufferText(), L"first\n");
  Token t;
  ASSERT_EQ(q.read(blank(), t), ReadStatus::Ok);
  EXPECT_EQ(q.read(blank(), t), ReadStatus::Exhausted);
  q.releaseDeferred();
  ASSERT_EQ(q.read(blank(), t), ReadStatus::Ok);
  EXPECT_EQ(t.text, L"later");
}

// While held, appended text goes to the deferred text instead of the buffer; once released,
// appends go to the buffer again.
TEST(InputModel, TextAppendedWhileHeldWaitsWithTheDeferredText) {
  InputQueue q;
  q.setHeld(true);
  q.append(L"sent\n", false);
  EXPECT_EQ(q.bufferText(), L"");
  EXPECT_EQ(q.deferredText(), L"sent\n");
  q.setHeld(false);
  q.append(L"typed\n", false);
  EXPECT_EQ(q.bufferText(), L"typed\n");
}

// The user action runs while the read waits; the text it appends is read as buffer input, without
// echo.
TEST(InputModel, TextQueuedByAUserActionIsReadByTheWaitingPrompt) {
  InputQueue q;
  ScriptedUser user;
  bool waitingSeen = false;
  user.act([&] {
    waitingSeen = q.waitingForUser();
    q.append(L"from palette\n", false);
  });
  q.setUser(&user);
  Token t;
  ASSERT_EQ(q.read(lineOnly(), t), ReadStatus::Ok);
  EXPECT_TRUE(waitingSeen);
  EXPECT_EQ(t.text, L"from palette");
  EXPECT_FALSE(t.echo);
  EXPECT_EQ(t.source, Source::Buffer);
}

// Esc cancels one read only; the next read returns the pick of 42.
TEST(InputModel, EscAndPicksFromTheUser) {
  InputQueue q;
  ScriptedUser user;
  user.esc().pick(42);
  q.setUser(&user);
  Token t;
  EXPECT_EQ(q.read(blank(), t), ReadStatus::Cancelled);
  ASSERT_EQ(q.read(blank(), t), ReadStatus::Ok);
  ASSERT_TRUE(t.pick.has_value());
  EXPECT_EQ(*t.pick, 42);
}

// The cancel check runs after the user action and ends the read as Cancelled before the typed text
// is read.
TEST(InputModel, ACancelCheckEndsTheReadAfterAUserAction) {
  InputQueue q;
  ScriptedUser user;
  bool cancelAll = false;
  user.act([&] { cancelAll = true; }).type(L"never read\n");
  q.setUser(&user);
  q.setCancelCheck([&] { return cancelAll; });
  Token t;
  EXPECT_EQ(q.read(blank(), t), ReadStatus::Cancelled);
}

}  // namespace
