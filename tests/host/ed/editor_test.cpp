// The command line: running module and built-in commands, their events, prompts and
// cancels, nested commands, system variables and the pick-first set.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "accmd.h"
#include "acedads.h"
#include "dbdatabase.h"
#include "dbhost.h"
#include "edsysvars.h"
#include "hosttest.h"

using host::testing::EventLog;
using host::testing::Session;

namespace {

// The body shared by both fixture commands; each test sets it, and TearDown clears it.
std::function<void()> g_body;
void runBody() {
  if (g_body) g_body();
}

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both commands are in group T_ED with flags 70 and call runBody.
    acedRegCmds->addCommand(L"T_ED", L"T_CMD", L"T_CMD", 70, runBody);
    acedRegCmds->addCommand(L"T_ED", L"T_OTHER", L"T_OTHER", 70, runBody);
  }
  void TearDown() override {
    acedRegCmds->removeGroup(L"T_ED");
    g_body = nullptr;
  }
  Session session;
  EventLog log;
};

// While the body runs, the document is locked once; after the command ends, the lock depth is back
// to 0.
TEST_F(Editor, ModuleCommandRunsLockedBetweenItsEvents) {
  int lockDepth = -1;
  std::wstring names;
  g_body = [&] {
    lockDepth = session.editor().lockDepth();
    names = session.commandNames();
  };
  session.send(L"t_cmd\n");
  session.run();
  EXPECT_EQ(lockDepth, 1);
  EXPECT_EQ(names, L"T_CMD");
  EXPECT_EQ(log.events,
            (std::vector<std::wstring>{L"commandWillStart(T_CMD)", L"commandEnded(T_CMD)"}));
  EXPECT_EQ(session.editor().lockDepth(), 0);
}

// With a first argument of 1, blanks belong to the answer and only the newline ends it, giving
// "Big Tree"; with 0, a blank ends it, so "1" and "0" are two answers.
TEST_F(Editor, PromptAnswersFollowBothSpaceRules) {
  std::vector<std::wstring> got;
  g_body = [&] {
    ACHAR buf[133];
    if (acedGetString(1, L"Object: ", buf) == RTNORM) got.push_back(buf);
    for (int i = 0; i < 2; ++i)
      if (acedGetString(0, L"Flag: ", buf) == RTNORM) got.push_back(buf);
  };
  session.send(L"t_cmd Big Tree\n1 0\n");
  session.run();
  EXPECT_EQ(got, (std::vector<std::wstring>{L"Big Tree", L"1", L"0"}));
}

// buf holds 132 characters and a terminator; 133 x's don't fit, and the prompt returns RTERROR.
TEST_F(Editor, AnAnswerLongerThan132CharactersIsAnError) {
  int rc = 0;
  g_body = [&] {
    ACHAR buf[133];
    rc = acedGetString(1, L"Object: ", buf);
  };
  session.send(L"t_cmd " + std::wstring(133, L'x') + L"\n");
  session.run();
  EXPECT_EQ(rc, RTERROR);
}

// The \x03 cancel character cancels the prompt with RTCAN, and the command ends as cancelled.
TEST_F(Editor, CancelCharacterCancelsThePromptAndTheCommand) {
  int rc = 0;
  g_body = [&] {
    ACHAR buf[133];
    rc = acedGetString(1, L"Object: ", buf);
  };
  session.send(L"t_cmd \x03");
  session.run();
  EXPECT_EQ(rc, RTCAN);
  EXPECT_EQ(log.events.back(), L"commandCancelled(T_CMD)");
}

// The editor catches the exception, reports commandFailed, puts its message in the transcript and
// goes back to idle.
TEST_F(Editor, AnEscapingExceptionFailsTheCommand) {
  g_body = [] { throw std::runtime_error("boom"); };
  session.send(L"t_cmd\n");
  session.run();
  EXPECT_EQ(log.events.back(), L"commandFailed(T_CMD)");
  EXPECT_NE(session.transcript().find(L"boom"), std::wstring::npos);
  EXPECT_TRUE(session.editor().idle());
}

// TILEMODE 0 with CVPORT 1 puts the editor in paper space, where T_CMD is refused before any event
// fires.
TEST_F(Editor, UnknownCommandsAndPaperSpaceAreRefused) {
  session.send(L"nosuch\n");
  session.run();
  EXPECT_NE(session.transcript().find(L"Unknown command \"NOSUCH\"."), std::wstring::npos);
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = 0;
  ASSERT_EQ(acedSetVar(L"TILEMODE", &rb), RTNORM);
  rb.resval.rint = 1;
  ASSERT_EQ(acedSetVar(L"CVPORT", &rb), RTNORM);
  bool ran = false;
  g_body = [&] { ran = true; };
  session.send(L"t_cmd\n");
  session.run();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.events.empty());
}

// The first run sends t_other once; it waits behind the second t_cmd already in the buffer.
TEST_F(Editor, TextSentDuringACommandRunsAfterIt) {
  std::vector<std::wstring> order;
  g_body = [&] {
    order.push_back(session.commandNames());
    if (order.size() == 1) session.send(L"t_other\n");
  };
  session.send(L"t_cmd\nt_cmd\n");
  session.run();
  EXPECT_EQ(order, (std::vector<std::wstring>{L"T_CMD", L"T_CMD", L"T_OTHER"}));
}

// "\\" pauses LINE for the user, who types 5,5; then an empty answer ends LINE, and CMDNAMES
// showed both commands.
TEST_F(Editor, NestedBuiltinWithPauseAndCmdnames) {
  std::wstring during;
  int rc = 0;
  g_body = [&] {
    rc = acedCommand(RTSTR, L"_.line", RTSTR, L"0,0", RTSTR, L"\\", RTNONE);
    during = session.commandNames();
    if (rc == RTNORM) rc = acedCommand(RTSTR, L"", RTNONE);
  };
  session.send(L"t_cmd\n");
  session.user().line(L"5,5");
  session.run();
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(during, L"T_CMD'LINE");
  EXPECT_EQ(log.events,
            (std::vector<std::wstring>{L"commandWillStart(T_CMD)", L"commandWillStart(LINE)",
                                       L"commandEnded(LINE)", L"commandEnded(T_CMD)"}));
}

// Answers left over after the nested command ended are counted; the note about them is shown
// only while the nested command's prompts are.
TEST_F(Editor, LeftOverAnswersAreNotedOnlyWhenTheCommandEchoes) {
  // LINE takes 0,0, 1,1 and the first empty answer, which ends it; the last two empty answers are
  // unused.
  for (int echo : {0, 1}) {  // ends with CMDECHO at its default, 1
    SCOPED_TRACE(echo);
    // The counter and the transcript are cleared each pass, so the note found belongs to that
    // pass.
    session.editor().unusedCommandItems = 0;
    session.editor().transcript().clear();
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(echo);
    ASSERT_EQ(acedSetVar(L"CMDECHO", &value), RTNORM);
    g_body = [] {
      acedCommand(RTSTR, L"_.line", RTSTR, L"0,0", RTSTR, L"1,1", RTSTR, L"", RTSTR, L"", RTSTR,
                  L"", RTNONE);
    };
    session.send(L"t_cmd\n");
    session.run();
    EXPECT_EQ(session.editor().unusedCommandItems, 2u);
    const bool noted =
        session.transcript().find(L"** 2 unused item(s) of the command call dropped **") !=
        std::wstring::npos;
    EXPECT_EQ(noted, echo == 1) << session.transcript();
  }
}

// Esc at the pause cancels LINE first, then T_CMD, and acedCommand returns RTCAN.
TEST_F(Editor, CancelAtAPauseCancelsBothCommands) {
  int rc = 0;
  g_body = [&] { rc = acedCommand(RTSTR, L"_.line", RTSTR, L"\\", RTNONE); };
  session.send(L"t_cmd\n");
  session.user().esc();
  session.run();
  EXPECT_EQ(rc, RTCAN);
  EXPECT_EQ(log.events,
            (std::vector<std::wstring>{L"commandWillStart(T_CMD)", L"commandWillStart(LINE)",
                                       L"commandCancelled(LINE)", L"commandCancelled(T_CMD)"}));
}

// With no command active, acedCommand refuses with RTERROR.
TEST_F(Editor, CommandOutsideACommandIsAnError) {
  EXPECT_EQ(acedCommand(RTSTR, L"_.line", RTNONE), RTERROR);
}

TEST_F(Editor, PickfirstModifiedFiresBeforeSetFirstReturns) {
  bool seenBeforeReturn = false;
  struct Probe : AcEditorReactor {
    bool* flag;
    void pickfirstModified() override { *flag = true; }
  } probe;
  probe.flag = &seenBeforeReturn;
  acedEditor->addReactor(&probe);
  ads_name ss;
  // With no entity and no source set, acedSSAdd makes a new empty set.
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
  EXPECT_TRUE(seenBeforeReturn);
  acedSSFree(ss);
  acedEditor->removeReactor(&probe);
  // Once the pick-first set is cleared, "_I" finds nothing and acedSSGet returns RTERROR.
  EXPECT_EQ(acedSSSetFirst(nullptr, nullptr), RTNORM);  // clearing an empty set fires too
  EXPECT_EQ(log.events, (std::vector<std::wstring>{L"pickfirstModified", L"pickfirstModified"}));
  ads_name implied;
  EXPECT_EQ(acedSSGet(L"_I", nullptr, nullptr, nullptr, implied), RTERROR);
}

// Sets are made until one is refused, which happens after 128; each name is stored as its two
// parts so it can be freed for later tests.
TEST_F(Editor, AtMost128SelectionSetsAreOpen) {
  std::vector<std::array<Adesk::LongPtr, 2>> sets;
  ads_name ss;
  while (acedSSAdd(nullptr, nullptr, ss) == RTNORM) sets.push_back({ss[0], ss[1]});
  EXPECT_EQ(sets.size(), 128u);
  for (auto& s : sets) {
    ads_name n = {s[0], s[1]};
    EXPECT_EQ(acedSSFree(n), RTNORM);
  }
}

TEST_F(Editor, CancelCmdEndsEveryActiveCommandInnermostFirst) {
  g_body = [&] {
    ACHAR buf[133];
    acedGetString(1, L"Object: ", buf);
    acedGetString(1, L"Again: ", buf);
  };
  session.send(L"t_cmd\n");
  // CANCELCMD is posted while T_CMD waits at Object:; then t_other starts and answers its two
  // prompts with "a" and "b".
  session.user().act([] { acedPostCommand(L"CANCELCMD"); }).line(L"t_other").line(L"a").line(L"b");
  session.run();
  // events[0] is T_CMD's start, so index 1 is the first event after it.
  ASSERT_GE(log.events.size(), 2u);
  EXPECT_EQ(log.events[1], L"commandCancelled(T_CMD)");
  EXPECT_EQ(log.events.back(), L"commandEnded(T_OTHER)");  // a later command prompts normally
}

TEST(SystemVariables, TypesRangesAndReadOnly) {
  Session session;
  struct Row {
    const wchar_t* name;
    short type;
    double value;
    int expected;
  };
  // LUPREC takes 2 but refuses 9 as out of range and a real as the wrong type; CMDNAMES is
  // read-only; an unknown name is refused.
  const Row rows[] = {
      {L"LUPREC", RTSHORT, 2, RTNORM},     {L"LUPREC", RTSHORT, 9, RTERROR},
      {L"LUPREC", RTREAL, 2, RTERROR},     {L"CMDNAMES", RTSTR, 0, RTERROR},
      {L"NOSUCHVAR", RTSHORT, 1, RTERROR}, {L"SORTENTS", RTSHORT, 127, RTNORM},
      {L"CIRCLERAD", RTREAL, 2.5, RTNORM},
  };
  for (const Row& r : rows) {
    resbuf rb{};
    rb.restype = r.type;
    if (r.type == RTSHORT) rb.resval.rint = static_cast<short>(r.value);
    if (r.type == RTREAL) rb.resval.rreal = r.value;
    if (r.type == RTSTR) rb.resval.rstring = const_cast<ACHAR*>(L"X");
    EXPECT_EQ(acedSetVar(r.name, &rb), r.expected) << r.name;
  }
  resbuf out{};
  ASSERT_EQ(acedGetVar(L"LUPREC", &out), RTNORM);
  EXPECT_EQ(out.restype, RTSHORT);
  EXPECT_EQ(out.resval.rint, 2);
  // Names match without case; CMDNAMES is empty with no command running, and its string is freed
  // with acutDelString.
  ASSERT_EQ(acedGetVar(L"cmdnames", &out), RTNORM);
  EXPECT_EQ(out.restype, RTSTR);
  EXPECT_STREQ(out.resval.rstring, L"");
  acutDelString(out.resval.rstring);
  EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &out), RTERROR);
}

TEST(SystemVariables, TheDrawingsVariablesAreTheDatabases) {
  Session session;
  AcDbDatabase fresh;
  // Each drawing variable in the database table must be defined for the editor with Drawing scope
  // and the same type and read-only flag, and a fresh database must hold its initial value.
  for (const AcDbHost::DrawingVar& var : AcDbHost::drawingVars()) {
    SCOPED_TRACE(std::wstring(var.name));
    const host::ed::SysVarDef* def = host::ed::findSysVar(var.name);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->scope, host::ed::VarScope::Drawing);
    EXPECT_EQ(def->type, var.initial.type);
    EXPECT_EQ(def->readOnly, var.readOnly);
    resbuf rb{};
    ASSERT_EQ(fresh.getSysVar(var.name, rb), Acad::eOk);
    AcDbHost::SysVarValue value;
    ASSERT_TRUE(AcDbHost::fromResbuf(rb, value));
    if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    EXPECT_EQ(value.type, var.initial.type);
    EXPECT_EQ(value.integer, var.initial.integer);
    EXPECT_EQ(value.real, var.initial.real);
    EXPECT_EQ(value.text, var.initial.text);
    // The user's range is the table's.
    if (!var.ranged || var.initial.type != RTSHORT) continue;
    rb.restype = RTSHORT;
    // One below the minimum and one above the maximum are refused; the maximum itself is accepted.
    for (double v : {var.min - 1, var.max + 1}) {
      rb.resval.rint = static_cast<short>(v);
      EXPECT_EQ(acedSetVar(var.name, &rb), RTERROR) << v;
    }
    rb.resval.rint = static_cast<short>(var.max);
    EXPECT_EQ(acedSetVar(var.name, &rb), RTNORM);
  }
}

}  // namespace
