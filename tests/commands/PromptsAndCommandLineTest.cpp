/*
 * Tests the prompt helpers, the command-string builders and the command-line utilities by running
 * them inside fixture commands that are driven by queued input, checking clamping, cancelling,
 * formatting and the order of sent text.
 */
#include "FrameFixture.h"
#include "afxframe.h"
#include "commands/frame/CommandLine.h"
#include "commands/frame/Prompts.h"

using namespace testing_frame;

namespace {

class PromptTest : public FrameTest {};

TEST_F(PromptTest, OptionAnswersAreClampedAndRemembered) {
  struct Case {
    const wchar_t* typed;
    int start;
    bool answered;
    int stored;
  };
  // Each row is the typed text, the start value, the expected result and the stored value. "7"
  // clamps to 1, "-3" to 0 and "x" stores 0, a bare Enter keeps the start value, and a trailing
  // space ends the answer as Enter does.
  const Case cases[] = {{L"7\n", 0, true, 1}, {L"-3\n", 1, true, 0}, {L"x\n", 1, true, 0},
                        {L"\n", 1, true, 1},  {L"\n", 0, true, 0},   {L"1 ", 0, true, 1},
                        {L"0\n", 1, true, 0}};
  for (const Case& c : cases) {
    int remembered = c.start;
    bool answered = false;
    defineCommand(L"ASK", [&] { answered = askOption(L"Match [0/1]<%i>: ", remembered); });
    run(std::wstring(L"vtxtest_ask\n") + c.typed);
    EXPECT_EQ(answered, c.answered) << c.typed;
    EXPECT_EQ(remembered, c.stored) << c.typed;
    // Removing the group lets the next case register VTXTEST_ASK again, under a fresh slot.
    acedRegCmds->removeGroup(L"VTXTEST");
  }
  // The prompt shows the remembered value as its default, here 1 for the cases that start at 1.
  EXPECT_NE(transcript().find(L"Match [0/1]<1>: "), std::wstring::npos);
}

TEST_F(PromptTest, ACancelledPromptKeepsTheValueAndEndsTheCommand) {
  int remembered = 1;
  bool answered = true;
  defineCommand(L"ASK", [&] { answered = askOption(L"Match [0/1]<%i>: ", remembered); });
  session_->send(L"vtxtest_ask\n");
  session_->user().esc();
  session_->run();
  EXPECT_FALSE(answered);
  EXPECT_EQ(remembered, 1);
}

TEST_F(PromptTest, NamePromptKeepsBlanksAndOptionsFollow) {
  std::wstring name;
  int first = 1, second = 1;
  defineCommand(L"NAMED", [&] {
    askName(L"Object: ", name) && askOption(L"A<%i>: ", first) && askOption(L"B<%i>: ", second);
  });
  // The name, blank included, goes on the command's line and "0 0" on the next, so the name prompt
  // must keep the blank while the two option answers split on the space.
  run(commandWithName(L"VTXTEST_NAMED", L"Main road", {0, 0}));
  EXPECT_EQ(name, L"Main road");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

TEST(CommandStringTest, Forms) {
  EXPECT_EQ(commandWithName(L"vemtrax_draw", L"Road"), L"vemtrax_draw Road\n");
  EXPECT_EQ(commandWithName(L"vemtrax_sel_ext", L"Road", {1, 0, 0}),
            L"vemtrax_sel_ext Road\n1 0 0\n");
  EXPECT_EQ(commandWithName(L"vemtrax_restore", L""), L"vemtrax_restore \n");
  EXPECT_EQ(commandWithOptions(L"VEMTRAX_SEL_ALL", {1, 0, 1}), L"vemtrax_sel_all 1 0 1\n");
  EXPECT_EQ(commandWithOptions(L"vemtrax_classify_auto", {0}), L"vemtrax_classify_auto 0\n");
}

TEST(CommandStringTest, ActiveCommandsCountedFromTheirNames) {
  EXPECT_EQ(activeCommandCount(L""), 0);
  EXPECT_EQ(activeCommandCount(L"LINE"), 1);
  // An empty string counts 0, and each apostrophe-separated name counts one.
  EXPECT_EQ(activeCommandCount(L"LINE'ZOOM"), 2);
}

TEST_F(PromptTest, CancelCharactersAreQueuedForTheRunningCommands) {
  std::wstring queued;
  defineCommand(L"CANCEL", [&] {
    cancelActiveCommands();
    queued = session_->editor().input().deferredText();
  });
  run(L"vtxtest_cancel\n");
  // With one command running, exactly one 0x03 character is deferred for it.
  EXPECT_EQ(queued, std::wstring(1, L'\x03'));

  cancelActiveCommands();  // idle: nothing runs, nothing is sent
  EXPECT_TRUE(session_->editor().input().bufferText().empty());
  EXPECT_TRUE(session_->editor().input().deferredText().empty());
}

TEST(SendCommandTest, WithoutADocumentNothingHappens) {
  ASSERT_EQ(acDocManager->curDocument(), nullptr);
  sendCommandToCurrentDocument(L"vemtrax_sel_all 1 0 1\n");
  EXPECT_EQ(acDocManager->curDocument(), nullptr);
}

TEST_F(PromptTest, SentTextRunsAfterTheRunningCommand) {
  std::vector<std::wstring> order;
  defineCommand(L"FIRST", [&] {
    sendCommandToCurrentDocument(L"vtxtest_second\n");
    order.push_back(L"first");
  });
  defineCommand(L"SECOND", [&] { order.push_back(L"second"); });
  run(L"vtxtest_first\n");
  EXPECT_EQ(order, (std::vector<std::wstring>{L"first", L"second"}));
}

}  // namespace

TEST(FocusHostFrameTest, TakesTheFocusFromAPalette) {
  CWnd palette;
  palette.SetFocus();
  focusHostFrame();
  EXPECT_EQ(CWnd::GetFocus(), acedGetAcadFrame());
}
