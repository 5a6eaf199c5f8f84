// More of the command line: transparent commands, text queued by a notification, the
// UCS of typed points, interactive selection, and the environment.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>

#include "accmd.h"
#include "acedads.h"
#include "dbads.h"
#include "dbopen.h"
#include "ent_misc.h"
#include "hostprofile.h"
#include "hosttest.h"

using host::testing::EventLog;
using host::testing::Session;

namespace {

// The body shared by every command the fixture registers; each test sets it before running, and
// TearDown clears it.
std::function<void()> g_step;
void runStep() {
  if (g_step) g_step();
}

// The points the commands draw, one each; fewer when one was not drawn.
std::vector<AcDbObjectId> drawPoints(Session& session,
                                     std::initializer_list<const wchar_t*> commands) {
  // Each command is typed and run to completion before the last entity in the drawing is read, so
  // the ids come back in command order.
  std::vector<AcDbObjectId> points;
  for (const wchar_t* command : commands) {
    session.user().line(command);
    session.run();
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM && acdbGetObjectId(id, last) == Acad::eOk) points.push_back(id);
  }
  return points;
}

// The members of a selection set, in its order.
std::vector<AcDbObjectId> membersOf(const ads_name ss) {
  // Reads the set's length, then each member by index; a member whose name or id can't be read is
  // skipped, so the result can be shorter than the set.
  std::vector<AcDbObjectId> out;
  Adesk::Int32 length = 0;
  acedSSLength(ss, &length);
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity;
    AcDbObjectId id;
    if (acedSSName(ss, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk)
      out.push_back(id);
  }
  return out;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // All three commands share group T_MORE, flags 70 and the runStep body, so what each does
    // depends only on g_step.
    for (const wchar_t* name : {L"T_CMD", L"T_OTHER", L"T_THIRD"})
      acedRegCmds->addCommand(L"T_MORE", name, name, 70, runStep);
  }
  void TearDown() override {
    acedRegCmds->removeGroup(L"T_MORE");
    g_step = nullptr;
  }
  Session session;
  EventLog log;
};

TEST_F(CommandLine, TransparentZoomShowsInCmdnames) {
  std::wstring during;
  // Records CMDNAMES at the moment ZOOM starts, which is while LINE is still active.
  struct Probe : AcEditorReactor {
    std::wstring* seen;
    void commandWillStart(const ACHAR* name) override {
      if (std::wstring(name) == L"ZOOM")
        *seen = acDocManager->curDocument()->editor().commandNames();
    }
  } probe;
  probe.seen = &during;
  acedEditor->addReactor(&probe);
  session.user().line(L"line 0,0 'zoom").enter().enter();
  session.run();
  acedEditor->removeReactor(&probe);
  // CMDNAMES joins the active command names with an apostrophe, outermost first.
  EXPECT_EQ(during, L"LINE'ZOOM");
  EXPECT_EQ(log.events,
            (std::vector<std::wstring>{L"commandWillStart(LINE)", L"commandWillStart(ZOOM)",
                                       L"commandEnded(ZOOM)", L"commandEnded(LINE)"}));
}

TEST_F(CommandLine, TextQueuedInCommandEndedWaitsBehindTheBuffer) {
  std::vector<std::wstring> ran;
  g_step = [&] { ran.push_back(session.commandNames()); };
  // Sends t_other only the first time T_CMD ends; done stops it from sending again if T_CMD runs
  // later.
  struct Requeue : AcEditorReactor {
    Session* s;
    bool done = false;
    void commandEnded(const ACHAR* name) override {
      if (!done && std::wstring(name) == L"T_CMD") {
        done = true;
        s->send(L"t_other\n");
      }
    }
  } requeue;
  requeue.s = &session;
  acedEditor->addReactor(&requeue);
  session.send(L"t_cmd\nt_third\n");
  session.run();
  acedEditor->removeReactor(&requeue);
  // t_third was already in the buffer when t_other was sent from commandEnded, so t_third runs
  // first.
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"T_CMD", L"T_THIRD", L"T_OTHER"}));
}

TEST_F(CommandLine, TypedPointsAreInTheUcs) {
  // The UCS origin sits 10 units along world x, with the axes left as the world's.
  session.editor().ucsOrigin[0] = 10;
  ads_point got = {0, 0, 0};
  int rc = 0;
  g_step = [&] { rc = acedGetPoint(nullptr, L"Point:\n", got); };
  // "x" is refused with "Invalid point." and the prompt asks again; "1,2" answers it; then the
  // POINT command places a point at 1,2 typed in the same UCS.
  session.user().line(L"t_cmd").line(L"x").line(L"1,2").line(L"point 1,2");
  session.run();
  EXPECT_EQ(rc, RTNORM);
  // acedGetPoint hands back the point as typed, in UCS coordinates.
  EXPECT_DOUBLE_EQ(got[0], 1);
  EXPECT_DOUBLE_EQ(got[1], 2);
  EXPECT_NE(session.transcript().find(L"Invalid point."), std::wstring::npos);
  // The drawn point must sit at UCS 1,2 plus the origin 10,0, so world x is 11.
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  AcDbPoint* point = nullptr;
  ASSERT_EQ(acdbOpenObject(point, id, AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(point->position().x, 11);  // made in world coordinates
  point->close();
}

TEST_F(CommandLine, InteractiveSelection) {
  session.user().line(L"point 1,1");
  session.run();
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  // The handle's text is typed later as a selection answer.
  ACHAR handle[17];
  id.handle().getIntoAsciiBuffer(handle, 17);

  struct Row {
    const char* what;
    std::function<void(host::ed::ScriptedUser&)> user;
    int rc;
    int length;
  };
  // Only one entity exists, so each successful selection holds exactly one member however many
  // times it is chosen; a refused or cancelled prompt leaves length at 0.
  const Row rows[] = {
      {"a pick then Enter", [&](auto& u) { u.pick(id.asOldId()).pick(id.asOldId()).enter(); },
       RTNORM, 1},
      {"Enter with nothing", [](auto& u) { u.enter(); }, RTERROR, 0},
      {"Esc", [](auto& u) { u.esc(); }, RTCAN, 0},
      {"all", [](auto& u) { u.line(L"all").enter(); }, RTNORM, 1},
      // What is chosen after all of them is chosen once.
      {"all then a pick of it", [&](auto& u) { u.line(L"all").pick(id.asOldId()).enter(); }, RTNORM,
       1},
      {"all then the last one", [](auto& u) { u.line(L"all").line(L"l").enter(); }, RTNORM, 1},
      {"all twice", [](auto& u) { u.line(L"all").line(L"all").enter(); }, RTNORM, 1},
      {"a pick then all", [&](auto& u) { u.pick(id.asOldId()).line(L"all").enter(); }, RTNORM, 1},
      {"a typed handle", [&](auto& u) { u.line(handle).enter(); }, RTNORM, 1},
      {"a window around it", [](auto& u) { u.line(L"w").line(L"0,0").line(L"2,2").enter(); },
       RTNORM, 1},
      {"a crossing beside it", [](auto& u) { u.line(L"c").line(L"5,5").line(L"6,6").enter(); },
       RTERROR, 0},
      {"Esc at a corner", [](auto& u) { u.line(L"w").line(L"0,0").esc(); }, RTCAN, 0},
      {"the last one", [](auto& u) { u.line(L"l").enter(); }, RTNORM, 1},
      {"the previous selection", [](auto& u) { u.line(L"p").enter(); }, RTNORM, 1},
      {"a wrong answer asks again", [&](auto& u) { u.line(L"fence").line(handle).enter(); }, RTNORM,
       1},
  };
  // Each row types t_cmd afresh, and rc and length are reset so one row's result can't leak into
  // the next.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    int rc = 0;
    Adesk::Int32 length = 0;
    g_step = [&] {
      ads_name ss;
      // With no mode or filter, acedSSGet asks "Select objects:" and reads the scripted answers;
      // the set is freed once measured.
      rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
      if (rc == RTNORM) {
        acedSSLength(ss, &length);
        acedSSFree(ss);
      }
    };
    session.user().line(L"t_cmd");
    r.user(session.user());
    session.run();
    EXPECT_EQ(rc, r.rc);
    EXPECT_EQ(length, r.length);
  }
  // A wrong answer such as "fence" prints the error and the list of choices, then asks "Select
  // objects:" again.
  EXPECT_NE(
      session.transcript().find(L"Select objects: fence\n*Invalid selection*\nExpects a point or\n"
                                L"Window/Last/Crossing/ALL/Previous\nSelect objects: "),
      std::wstring::npos);
}

// Each selection set holds what its own prompt chose, in order, and not what an earlier one did.
TEST_F(CommandLine, ASelectionSetHoldsWhatItsPromptChose) {
  // Two points, at 1,1 and 3,3, so the picks can be told apart.
  const std::vector<AcDbObjectId> points = drawPoints(session, {L"point 1,1", L"point 3,3"});
  ASSERT_EQ(points.size(), 2u);
  std::vector<AcDbObjectId> chosen;
  g_step = [&] {
    chosen.clear();
    ads_name ss;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
    chosen = membersOf(ss);
    acedSSFree(ss);
  };
  // The first run picks one point; the second picks both in the opposite order, and the set keeps
  // pick order rather than drawing order.
  session.user().line(L"t_cmd").pick(points[0].asOldId()).enter();
  session.run();
  EXPECT_EQ(chosen, (std::vector<AcDbObjectId>{points[0]}));
  session.user().line(L"t_cmd").pick(points[1].asOldId()).pick(points[0].asOldId()).enter();
  session.run();
  EXPECT_EQ(chosen, (std::vector<AcDbObjectId>{points[1], points[0]}));
}

TEST(Environment, ValuesPersistInTheProfile) {
  // The profile is pointed at a file in the temp directory and set back to the previous one at the
  // end.
  std::string file = (std::filesystem::temp_directory_path() / "ed_env_test.ini").string();
  std::string previous = hostProfileFile();
  hostSetProfileFile(file);
  EXPECT_EQ(acedSetEnv(L"MyKey", L"some value"), RTNORM);
  ACHAR buf[64];
  // The key was set as "MyKey" and is read as "MYKEY", so names match without case.
  EXPECT_EQ(acedGetEnv(L"MYKEY", buf, 64), RTNORM);
  EXPECT_STREQ(buf, L"some value");
  // A buffer of 5 can't hold "some value" and its terminator.
  EXPECT_EQ(acedGetEnv(L"MyKey", buf, 5), RTERROR);  // does not fit
  EXPECT_EQ(acedGetEnv(L"NoSuchKey", buf, 64), RTERROR);
  ACHAR big[4096];
  // The two-argument form reads ACAD, whose value holds a Support folder.
  EXPECT_EQ(acedGetEnv(L"ACAD", big), RTNORM);
  EXPECT_NE(std::wstring(big).find(L"Support"), std::wstring::npos);
  // The profile is reset before the previous file is restored.
  hostResetProfile();
  hostSetProfileFile(previous);
}

}  // namespace

namespace {

TEST(PickFirst, UserSelectionIsTheImpliedSelection) {
  Session session;
  session.user().line(L"point 1,1");
  session.run();
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  EventLog log;
  // The EventLog starts after the point is drawn, so the only event seen is the one from setting
  // the pick-first set.
  session.userSelects({id});
  EXPECT_EQ(log.events, std::vector<std::wstring>{L"pickfirstModified"});
  ads_name ss;
  // "_I" gives the implied selection, the set just chosen.
  ASSERT_EQ(acedSSGet(L"_I", nullptr, nullptr, nullptr, ss), RTNORM);
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 1);
  ads_name first;
  ASSERT_EQ(acedSSName(ss, 0, first), RTNORM);
  EXPECT_TRUE(ads_name_equal(first, last));
  acedSSFree(ss);
}

// Adding to a set never repeats a member: neither one the set was made with (here the
// implied selection) nor one added before; a new member goes to the end.
TEST(PickFirst, AddingToASetKeepsEachEntityOnce) {
  Session session;
  const std::vector<AcDbObjectId> ids =
      drawPoints(session, {L"point 1,1", L"point 2,2", L"point 3,3"});
  ASSERT_EQ(ids.size(), 3u);
  // The implied selection starts with ids[0] and ids[1].
  session.userSelects({ids[0], ids[1]});
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"_I", nullptr, nullptr, nullptr, ss), RTNORM);
  // Adds one entity to ss, writing the result back to ss.
  const auto add = [&](AcDbObjectId id) {
    ads_name entity;
    EXPECT_EQ(acdbGetAdsName(entity, id), Acad::eOk);
    EXPECT_EQ(acedSSAdd(entity, ss, ss), RTNORM);
  };
  // ids[1] is already in the set, so nothing changes.
  add(ids[1]);
  EXPECT_EQ(membersOf(ss), (std::vector<AcDbObjectId>{ids[0], ids[1]}));
  // ids[2] goes to the end once; adding it again and adding ids[0] change nothing.
  add(ids[2]);
  add(ids[2]);
  add(ids[0]);
  EXPECT_EQ(membersOf(ss), (std::vector<AcDbObjectId>{ids[0], ids[1], ids[2]}));
  acedSSFree(ss);
}

}  // namespace

// Quarter-turn UCS, origin 10,0: UCS 1,2 becomes world (10,0)+1*(0,1)+2*(-1,0) = 8,1; as a
// displacement (0,1)+(-2,0) = -2,1; world 8,1 minus the origin is -2,1, whose dot with x is 1 and
// with y is 2.
TEST_F(CommandLine, TransConvertsPointsAndDisplacementsBetweenWorldAndUcs) {
  session.editor().ucsOrigin[0] = 10;
  session.editor().ucsX[0] = 0;  // UCS turned a quarter: its x is the world's y
  session.editor().ucsX[1] = 1;
  session.editor().ucsY[0] = -1;
  session.editor().ucsY[1] = 0;
  // An RTSHORT of 0 names the world; 1 names the current UCS.
  resbuf world{};
  world.restype = RTSHORT;
  world.resval.rint = 0;
  resbuf ucs{};
  ucs.restype = RTSHORT;
  ucs.resval.rint = 1;
  const ads_point p = {1, 2, 0};
  ads_point out = {0, 0, 0};
  ASSERT_EQ(acedTrans(p, &ucs, &world, 0, out), RTNORM);
  EXPECT_DOUBLE_EQ(out[0], 8);
  EXPECT_DOUBLE_EQ(out[1], 1);
  ASSERT_EQ(acedTrans(p, &ucs, &world, 1, out), RTNORM);  // a displacement ignores the origin
  EXPECT_DOUBLE_EQ(out[0], -2);
  EXPECT_DOUBLE_EQ(out[1], 1);
  ads_point back = {0, 0, 0};
  const ads_point w = {8, 1, 0};
  ASSERT_EQ(acedTrans(w, &world, &ucs, 0, back), RTNORM);
  EXPECT_DOUBLE_EQ(back[0], 1);
  EXPECT_DOUBLE_EQ(back[1], 2);
  // 7 names neither the world nor the UCS, so the call is refused.
  resbuf bad{};
  bad.restype = RTSHORT;
  bad.resval.rint = 7;
  EXPECT_EQ(acedTrans(p, &bad, &world, 0, out), RTERROR);
}
