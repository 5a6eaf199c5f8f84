// Built-in drawing commands checked on the database: LIST of an entity's extension
// dictionary, ATTSYNC of changed attribute definitions, ROTATE run by a module.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "accmd.h"
#include "acedads.h"
#include "db_fixtures.h"
#include "dbads.h"
#include "dbblockrecord.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "edtext.h"
#include "ent_blocks.h"
#include "ent_curves.h"
#include "entaccess.h"
#include "hosttest.h"

using host::testing::EventLog;
using host::testing::Session;

namespace {

// The body of T_CMD. Tests set it, and TearDown clears it, so that no lambda with captures of a
// finished test is left to run.
std::function<void()> g_step;
void runStep() {
  if (g_step) g_step();
}

// Registers T_CMD in group T_DRAW before each test, so a typed t_cmd runs g_step; the group is
// removed afterwards.
class DrawCommands : public ::testing::Test {
 protected:
  void SetUp() override { acedRegCmds->addCommand(L"T_DRAW", L"T_CMD", L"T_CMD", 70, runStep); }
  void TearDown() override {
    acedRegCmds->removeGroup(L"T_DRAW");
    g_step = nullptr;
  }
  // Gives a null id when acdbEntLast fails, which the tests check with isNull or openStatus.
  AcDbObjectId lastEntity() {
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
  }
  Session session;
};

// Draws a line, then, with the document locked, gives it an extension dictionary holding an
// xrecord TREES built from a 1/40/70 chain. Each object is closed before the unlock, and LIST by
// handle must print the line and those records.
TEST_F(DrawCommands, ListShowsTheExtensionDictionaryRecords) {
  session.user().line(L"line 0,0 3,4").enter();
  session.run();
  AcDbObjectId lineId = lastEntity();
  ASSERT_FALSE(lineId.isNull());
  {
    acDocManager->lockDocument(session.document());
    AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForWrite);
    ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> dict(line->extensionDictionary(), AcDb::kForWrite);
    auto* rec = new AcDbXrecord();
    resbuf* chain = acutBuildList(1, L"Oak", 40, 2.5, 70, 7, 0);
    // The chain is the caller's, so it is released once the xrecord has taken its values.
    ASSERT_EQ(rec->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    AcDbObjectId recId;
    ASSERT_EQ(dict->setAt(L"TREES", rec, recId), Acad::eOk);
    rec->close();
    dict.close();
    line.close();
    acDocManager->unlockDocument(session.document());
  }
  // Room for 16 hex digits and the terminator.
  ACHAR handle[17];
  lineId.handle().getIntoAsciiBuffer(handle, 17);
  session.user().line(L"list " + std::wstring(handle)).enter();
  session.run();
  std::wstring t = session.transcript();
  for (const wchar_t* expected :
       {L"AcDbLine  handle ", L"  start 0.0000,0.0000,0.0000\n", L"  end 3.0000,4.0000,0.0000\n",
        L"  extension dictionary:\n    TREES\n      (1) \"Oak\"\n      (40) 2.5000\n      (70) "
        L"7\n"})
    EXPECT_NE(t.find(expected), std::wstring::npos) << expected << "\n" << host::ed::toUtf8(t);
}

// A block "Tree" with the attribute definitions given (tag, default).
AcDbObjectId addBlock(AcApDocument* doc,
                      std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> defs) {
  // The table is closed before the definitions are appended; each definition is closed once it is
  // in the block, and each tag is also its prompt.
  acDocManager->lockDocument(doc);
  AcDbBlockTable* table = nullptr;
  doc->database()->getBlockTable(table, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"Tree");
  AcDbObjectId blockId;
  table->add(blockId, block);
  table->close();
  for (auto [tag, value] : defs) {
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), value, tag, tag);
    block->appendAcDbEntity(def);
    def->close();
  }
  block->close();
  acDocManager->unlockDocument(doc);
  return blockId;
}

// Inserts Tree with HEIGHT answered "tall", then drops OLD and adds WIDTH to the definition.
// ATTSYNC must keep HEIGHT's value, give WIDTH its default "2" and erase OLD from the reference.
TEST_F(DrawCommands, AttsyncKeepsValuesAddsMissingAndErasesStaleAttributes) {
  AcDbObjectId blockId = addBlock(session.document(), {{L"HEIGHT", L"3"}, {L"OLD", L"x"}});
  session.user().line(L"-insert tree 0,0 1").enter().enter().line(L"tall").enter();
  session.run();
  AcDbObjectId refId = lastEntity();
  {
    // The block's definitions change: OLD goes, WIDTH comes.
    acDocManager->lockDocument(session.document());
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    // Every entity is opened for write and closed again; only the definition tagged OLD is erased.
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      it->getEntity(ent, AcDb::kForWrite);
      auto* def = AcDbAttributeDefinition::cast(ent);
      ACHAR* tag = def ? def->tag() : nullptr;
      if (tag && std::wstring(tag) == L"OLD") ent->erase();
      acutDelString(tag);
      ent->close();
    }
    delete it;
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 1, 0), L"2", L"WIDTH", L"Width");
    block->appendAcDbEntity(def);
    def->close();
    block.close();
    acDocManager->unlockDocument(session.document());
  }
  EventLog log;
  session.user().line(L"_.attsync _n Tree");
  session.run();
  EXPECT_EQ(log.events.back(), L"commandEnded(ATTSYNC)");
  AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForRead);
  ASSERT_EQ(ref.openStatus(), Acad::eOk);
  std::map<std::wstring, std::wstring> values;
  // The OLD attribute, once erased, does not open, so it is left out of the map.
  AcDbObjectIdArray ids = attributeIds(*ref);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObjectPointer<AcDbAttribute> att(ids[i], AcDb::kForRead);
    if (att.openStatus() == Acad::eOk) values[att->tagConst()] = att->textStringConst();
  }
  EXPECT_EQ(values, (std::map<std::wstring, std::wstring>{{L"HEIGHT", L"tall"}, {L"WIDTH", L"2"}}));
}

// A module's acedCommand runs ROTATE on a line from 1,0 to 2,0 about the origin. The empty string
// ends the selection, and "\\" waits for the user, whose typed 90 turns the line to run from 0,1
// to 0,2.
TEST_F(DrawCommands, RotateRunByAModuleTurnsTheEntityWithTheUsersAngle) {
  session.user().line(L"line 1,0 2,0").enter();
  session.run();
  AcDbObjectId lineId = lastEntity();
  int rc = 0;
  g_step = [&] {
    ads_name e;
    acdbGetAdsName(e, lineId);
    double base[3] = {0, 0, 0};
    rc = acedCommand(RTSTR, L"_.rotate", RTENAME, e, RTSTR, L"", RT3DPOINT, base, RTSTR, L"\\",
                     RTNONE);
  };
  EventLog log;
  session.user().line(L"t_cmd").line(L"90");
  session.run();
  EXPECT_EQ(rc, RTNORM);
  AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForRead);
  ASSERT_EQ(line.openStatus(), Acad::eOk);
  EXPECT_NEAR(line->startPoint().x, 0, 1e-9);
  EXPECT_NEAR(line->startPoint().y, 1, 1e-9);
  EXPECT_NEAR(line->endPoint().y, 2, 1e-9);
  EXPECT_NE(std::find(log.events.begin(), log.events.end(), L"commandEnded(ROTATE)"),
            log.events.end());
}

// Each command's entities, sub-entities included, join the drawing one by one; a
// cancelled command appends nothing half-made.
TEST_F(DrawCommands, AppendsWholeEntitiesInTheHostsOrder) {
  // Each case is a typed script and the "appended" lines the database reactor must see, in order;
  // the two cases with empty lists are left unfinished, and they must append nothing.
  struct Case {
    const wchar_t* script;
    std::vector<std::wstring> appended;
  } cases[] = {
      {L"3dpoly 0,0,0 1,0,1 1,1,2\n",
       {L"appended AcDb3dPolyline", L"appended AcDb3dPolylineVertex",
        L"appended AcDb3dPolylineVertex", L"appended AcDb3dPolylineVertex",
        L"appended AcDbSequenceEnd"}},
      {L"line 0,0 1,0 1,1\n", {L"appended AcDbLine", L"appended AcDbLine"}},
      {L"spline 0,0 1,1 2,0\n\n\x3", {}},
      {L"circle 0,0 -1 \x3", {}},
      {L"3dface 0,0 1,0 1,1 0,1\n\n", {L"appended AcDbFace"}},
      {L"mline 0,0 1,0\n", {L"appended AcDbMline"}},
  };
  for (const Case& c : cases) {
    dbtest::ReactorLog log;
    // The reactor is added and removed around each case, so the log holds only that case's
    // appends.
    session.document()->database()->addReactor(&log);
    session.user().type(c.script);
    session.run();
    session.document()->database()->removeReactor(&log);
    std::vector<std::wstring> appended;
    // Only the lines that begin with "appended " are compared; the reactor's other lines are
    // dropped.
    for (const std::wstring& line : log.lines)
      if (line.rfind(L"appended ", 0) == 0) appended.push_back(line);
    EXPECT_EQ(appended, c.appended) << host::ed::toUtf8(c.script);
  }
}

}  // namespace
