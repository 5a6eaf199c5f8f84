// Drawing described objects through the module's commands, in a scripted document: what
// each drawn entity ends up with, how a draw ends, and what the watcher leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acdocman.h"
#include "acedads.h"
#include "acrxapp.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "db_fixtures.h"
#include "dbapserv.h"
#include "dbblockrecord.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbhost.h"
#include "dbopen.h"
#include "edsysvars.h"
#include "engine/drawing/CommandWatcher.h"
#include "engine/drawing/DrawObject.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "engine/drawing/FinishDrawn.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "hostcontrols.h"
#include "hosttest.h"
#include "model/Description.h"
#include "win_testing.h"

// The module's entry point, called directly to deliver the unload message in the middle of a draw.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

namespace {

// Tabs separate fields; each object names its table so that records can be told apart.
const char* const kDescription =
    "class\tNet\t1\n"
    "\tobj_name\tRoad axis\t1\t1\n"
    "\tobj_type\tline\n"
    "\tobj_prop\tlayer\tROAD\n"
    "\tobj_prop\tcolor\t1\n"
    "\tobj_prop\tlineweight\t35\n"
    "\tvariable\tCELTSCALE\t0.5\n"
    "\tod_name\tRoad\n"
    "\tod_key\tname\n"
    "\tod_fld\tlanes\tLanes\tinteger\t2\n"
    "\tobj_name\tWater main\t1\t1\n"
    "\tobj_type\tPolyline\n"
    "\tobj_prop\tlayer\tWATER\n"
    "\tobj_prop\tcolor\t(0 0 255)\n"
    "\tobj_prop\tconstantwidth\t0.5\n"
    "\tobj_prop\tclosed\t1\n"
    "\tod_name\tPipe\n"
    "\tod_key\tname\n"
    "\tod_fld\tdepth\tDepth\treal\t1.2\n"
    "\tobj_name\tManhole\t1\t1\n"
    "\tobj_type\tCircle\n"
    "\tobj_prop\tlayer\tSEWER\n"
    "\tobj_prop\tcircleradius\t0.6\n"
    "\tod_name\tFitting\n"
    "\tod_key\tname\n"
    "\tobj_name\tRing\t1\t1\n"
    "\tobj_type\tCIRCLE\n"
    "\tobj_prop\tlayer\tSEWER\n"
    "\tod_name\tFitting\n"
    "\tod_key\tname\n"
    "\tobj_name\tHydrant\t1\t1\n"
    "\tobj_type\tBlockReference\n"
    "\tobj_prop\tlayer\tWATER\n"
    "\tobj_prop\tblockname\tHYDRANT\n"
    "\tobj_prop\tblockscale\t2\n"
    "\tobj_prop\tangle\t90\n"
    "\tod_name\tFitting\n"
    "\tod_key\tname\n"
    "\tobj_name\tLabel\t1\t1\n"
    "\tobj_type\tText\n"
    "\tobj_prop\tlayer\tLIGHT\n"
    "\tobj_prop\ttextheight\t1.8\n"
    "\tobj_prop\ttext\tL-1\n"
    "\tod_name\tLight\n"
    "\tod_key\tname\n"
    "\tobj_name\tNote\t1\t1\n"
    "\tobj_type\tMText\n"
    "\tobj_prop\tlayer\tLIGHT\n"
    "\tobj_prop\ttextheight\t2\n"
    "\tod_name\tLight\n"
    "\tod_key\tname\n"
    "\tobj_name\tArea\t1\t1\n"
    "\tobj_type\tHatch\n"
    "\tobj_prop\tlayer\tWATER\n"
    "\tobj_prop\thatchmode\tboundary\n"
    "\tobj_prop\tpattern\tsolid\n"
    "\tod_name\tPipe\n"
    "\tod_key\tname\n"
    "\tod_fld\tdepth\tDepth\treal\t1.2\n"
    "\tobj_name\tPicked colour\t1\t1\n"
    "\tobj_type\tLine\n"
    "\tobj_prop\tlayer\tROAD\n"
    "\tobj_prop\tcolor\t*\n"
    "\tobj_name\tSolid body\t1\t1\n"
    "\tobj_type\t3DSolid\n"
    "\tobj_name\tGhost\t1\t1\n"
    "\tobj_type\tBlockReference\n"
    "\tobj_prop\tblockname\tNOWHERE\n"
    "/class\n";

// Runs the module's commands in a scripted session: SetUp registers them, writes the description
// file into the sandbox and loads it against the drawing, and TearDown ends any draw and checks
// that nothing is left attached, open or in a resource scope.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerCommands();
    sandbox.writeFile(L"C:\\work\\net.txt", kDescription);
    // The layers, the block and the description are built with the document locked.
    acDocManager->lockDocument(session.document());
    for (const wchar_t* layer : {L"ROAD", L"WATER", L"SEWER", L"LIGHT"})
      dbtest::addLayer(db(), layer);
    dbtest::addBlock(db(), L"HYDRANT", AcDbBlockTableRecord::kUniform);
    EngineReaderDrawing drawing;
    // TearDown deletes whatever g_currentDescription holds at that point.
    g_currentDescription = new Description(L"C:\\work\\net.txt", drawing);
    acDocManager->unlockDocument(session.document());
    // The description names 11 objects; on a mismatch the transcript is printed to show what the
    // load reported.
    ASSERT_EQ(g_currentDescription->objects.size(), 11u) << session.transcript();
  }
  void TearDown() override {
    // Ends any draw still in progress before its description is deleted.
    g_commandWatcher.endDraw();
    delete g_currentDescription;
    g_currentDescription = nullptr;
    removeCommands();
    EXPECT_FALSE(g_commandWatcher.attached());
    EXPECT_EQ(acDocManager->resourceDepth(), 0);
    // Any object a test leaves open fails here.
    EXPECT_TRUE(AcDbHost::openObjects().empty()) << "objects left open";
  }

  AcDbDatabase* db() const { return session.document()->database(); }
  // Sends a command line and runs the session, which consumes the input queued with
  // session.user().
  void draw(const std::wstring& line) {
    session.send(line);
    session.run();
  }
  std::vector<AcDbObjectId> modelSpace() const {
    std::vector<AcDbObjectId> ids;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db()->currentSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    // Iterates from the start and skips erased entities, so cases that erase everything first
    // report only what they drew.
    space->newIterator(it, true, true);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    return ids;
  }
  // "Class layer color | table:key" with one "table:key" per record the entity carries.
  static std::wstring describe(AcDbObjectId id) {
    std::wstring text;
    {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      if (!entity) return L"(cannot open)";
      ACHAR* layer = entity->layer();
      const AcCmColor color = entity->color();
      // Example: the colour (0 0 255) is neither by layer nor an index, so it shows as rgb255 from
      // its blue component.
      text = std::wstring(entity->isA()->name()) + L" " + layer + L" " +
             (color.isByLayer() ? std::wstring(L"bylayer")
              : color.isByACI() ? std::to_wstring(color.colorIndex())
                                : L"rgb" + std::to_wstring(color.blue()));
      acutDelString(layer);
    }
    ODRecordIterator records;
    // An entity with no records is described by its class, layer and colour alone.
    if (records.start(id) != 0) return text;
    for (; !records.done(); records.next()) {
      ODRecord record;
      records.getRecord(record);
      const int key = findColumn(record.columns, L"name");
      text += L" | " + record.tableName + L":" +
              (key >= 0 ? record.columns[key].value().asText() : L"?");
    }
    return text;
  }
  std::vector<std::wstring> describeAll() const {
    std::vector<std::wstring> all;
    for (AcDbObjectId id : modelSpace()) all.push_back(describe(id));
    return all;
  }

  host::testing::ScopedSandbox sandbox;
  host::testing::ScopedProfile profile;
  host::testing::ScopedWinControls controls;
  host::testing::Session session;
};

using Lines = std::vector<std::wstring>;

// Each case draws one object in an emptied model space and then lists what is there with
// describeAll.
TEST_F(DrawTest, EachKindOfObjectEndsWithItsPropertiesAndOneRecordPerTable) {
  struct Case {
    const char* what;
    std::wstring object;
    std::vector<std::wstring> user;  // typed lines; the draw then runs out of input (cancel)
    Lines expected;
  };
  // Three points give two segments and so two lines, two centre points give two circles, and the
  // hatch leaves its drawn boundary polyline on layer 0 with no record.
  const Case cases[] = {
      {"lines, type written in lower case",
       L"road axis",
       {L"0,0", L"5,0", L"5,5", L""},
       {L"AcDbLine ROAD 1 | Road:Road axis", L"AcDbLine ROAD 1 | Road:Road axis"}},
      {"a polyline",
       L"Water main",
       {L"0,0", L"5,0", L"5,5", L""},
       {L"AcDbPolyline WATER rgb255 | Pipe:Water main"}},
      {"a circle for each centre point",
       L"manhole",
       {L"1,1", L"4,4"},
       {L"AcDbCircle SEWER bylayer | Fitting:Manhole",
        L"AcDbCircle SEWER bylayer | Fitting:Manhole"}},
      {"a circle, type in capitals",
       L"ring",
       {L"0,0", L"3"},
       {L"AcDbCircle SEWER bylayer | Fitting:Ring"}},
      {"a block reference",
       L"hydrant",
       {L"2,2"},
       {L"AcDbBlockReference WATER bylayer | Fitting:Hydrant"}},
      {"a text with its preset contents",
       L"label",
       {L"1,1", L""},
       {L"AcDbText LIGHT bylayer | Light:Label"}},
      {"a multiline text", L"note", {L"1,1", L"Pole 7"}, {L"AcDbMText LIGHT bylayer | Light:Note"}},
      {"a hatch on a drawn boundary",
       L"area",
       {L"0,0", L"4,0", L"4,4", L""},
       {L"AcDbPolyline 0 bylayer", L"AcDbHatch WATER bylayer | Pipe:Area"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    acDocManager->lockDocument(session.document());
    // Each case starts from an empty model space.
    for (AcDbObjectId id : modelSpace()) {
      AcDbEntityPointer entity(id, AcDb::kForWrite);
      if (entity) entity->erase();
    }
    acDocManager->unlockDocument(session.document());
    for (const std::wstring& line : c.user) session.user().line(line);
    draw(L"vemtrax_draw " + c.object + L"\n");
    EXPECT_EQ(describeAll(), c.expected) << session.transcript();
    // Every case ends with the watcher disarmed, whether the draw ended by Enter or by running out
    // of input.
    EXPECT_FALSE(g_commandWatcher.armed());
  }
}

TEST_F(DrawTest, PlacedEntitiesTakeTheObjectsTypeProperties) {
  session.user().line(L"2,2");
  draw(L"vemtrax_draw hydrant\n");
  // Each draw runs to its end before the next one's input is queued.
  session.user().line(L"1,1").line(L"");
  draw(L"vemtrax_draw label\n");
  session.user().line(L"0,0").line(L"4,0").line(L"4,4").line(L"");
  draw(L"vemtrax_draw water main\n");
  const std::vector<AcDbObjectId> ids = modelSpace();
  ASSERT_EQ(ids.size(), 3u);
  // Model space holds the entities in drawing order: block reference, text, polyline.
  AcDbObjectPointer<AcDbBlockReference> reference(ids[0], AcDb::kForRead);
  ASSERT_TRUE(reference);
  EXPECT_NEAR(reference->scaleFactors().sx, 2.0, 1e-9);
  // The angle 90 is taken in degrees and stored as a rotation of pi/2 radians.
  EXPECT_NEAR(reference->rotation(), 3.14159265358979 / 2, 1e-9);
  AcDbObjectPointer<AcDbText> text(ids[1], AcDb::kForRead);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::wstring(text->textStringConst()), L"L-1");
  EXPECT_NEAR(text->height(), 1.8, 1e-9);
  AcDbObjectPointer<AcDbPolyline> polyline(ids[2], AcDb::kForRead);
  ASSERT_TRUE(polyline);
  EXPECT_TRUE(polyline->isClosed());
  double width = 0;
  EXPECT_EQ(polyline->getConstantWidth(width), Acad::eOk);
  EXPECT_NEAR(width, 0.5, 1e-9);
}

TEST_F(DrawTest, TextsArePlacedAtTheWorldImageOfTheUcsPoint) {
  session.editor().ucsOrigin[0] = 100;
  session.editor().ucsOrigin[1] = 50;
  session.user().line(L"1,1").line(L"");
  draw(L"vemtrax_draw label\n");
  session.user().line(L"2,3").line(L"Pole 7");
  draw(L"vemtrax_draw note\n");
  const std::vector<AcDbObjectId> ids = modelSpace();
  ASSERT_EQ(ids.size(), 2u);
  AcDbObjectPointer<AcDbText> text(ids[0], AcDb::kForRead);
  ASSERT_TRUE(text);
  // The UCS origin (100, 50) plus the typed point (1, 1) gives the world point (101, 51); the
  // point (2, 3) gives (102, 53).
  EXPECT_NEAR(text->position().x, 101, 1e-9);
  EXPECT_NEAR(text->position().y, 51, 1e-9);
  AcDbObjectPointer<AcDbMText> mtext(ids[1], AcDb::kForRead);
  ASSERT_TRUE(mtext);
  EXPECT_NEAR(mtext->location().x, 102, 1e-9);
  EXPECT_NEAR(mtext->location().y, 53, 1e-9);
}

TEST_F(DrawTest, CancelInTheMiddleFinishesWhatWasDrawnAndRestoresTheVariables) {
  // Two segments ended with Enter, the next run one segment and Esc, the one after never runs.
  session.user().line(L"0,0").line(L"1,0").line(L"2,0").line(L"");
  session.user().line(L"5,5").line(L"6,6").esc();
  draw(L"vemtrax_draw road axis\n");
  // The first run's three points give two lines and the second run's two points one more, all
  // finished with the road record.
  EXPECT_EQ(describeAll(),
            (Lines{L"AcDbLine ROAD 1 | Road:Road axis", L"AcDbLine ROAD 1 | Road:Road axis",
                   L"AcDbLine ROAD 1 | Road:Road axis"}));
  EXPECT_FALSE(g_commandWatcher.armed());
  EXPECT_FALSE(g_commandWatcher.attached());
  resbuf value{};
  ASSERT_EQ(acedGetVar(L"CELTSCALE", &value), RTNORM);
  // The road axis sets CELTSCALE to 0.5 while it is drawn; the cancel puts it back to 1.0.
  EXPECT_DOUBLE_EQ(value.resval.rreal, 1.0);
}

TEST_F(DrawTest, ARunThatPlacesNothingEndsTheDraw) {
  // Enter at the first prompt ends the line command normally with nothing drawn: the draw
  // ends instead of queuing itself again.
  session.user().line(L"");
  draw(L"vemtrax_draw road axis\n");
  EXPECT_TRUE(modelSpace().empty());
  EXPECT_FALSE(g_commandWatcher.armed());
  // An empty input buffer shows that the draw did not queue another run.
  EXPECT_EQ(session.editor().input().bufferText(), L"");
}

TEST_F(DrawTest, MessagesAndRefusals) {
  struct Case {
    const char* what;
    std::wstring line;
    std::wstring message;
    std::wstring box;
  };
  // A case with an empty message checks no printed text; a case with an empty box expects no box
  // at all.
  const Case cases[] = {
      {"unknown object", L"vemtrax_draw Nothing\n", L"error: 'nothing' undefined\n", L""},
      {"not drawable", L"vemtrax_draw solid body\n", L"", L"Drawing not supported."},
      {"missing block", L"vemtrax_draw ghost\n",
       L"error: unable to load dependecies for object 'Ghost'\n", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::win::clearMessageBoxLog();
    // Only text printed after this point is searched.
    const std::size_t before = session.transcript().size();
    draw(c.line);
    const std::wstring printed = session.transcript().substr(before);
    if (!c.message.empty()) {
      EXPECT_NE(printed.find(c.message), std::wstring::npos) << printed;
    }
    const auto boxes = host::win::messageBoxLog();
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.box);
      EXPECT_EQ(boxes[0].caption, L"VEMTRAX message");
      EXPECT_EQ(boxes[0].type, 48u);
    }
    EXPECT_FALSE(g_commandWatcher.armed());
    // No case draws anything.
    EXPECT_TRUE(modelSpace().empty());
  }
}

TEST_F(DrawTest, ATableThatConflictsWithTheDrawingStopsTheDrawBeforeAnyPrompt) {
  // at(0) is the Road table, and its last field is lanes, described as an integer.
  ODTableDefinition& road = g_currentDescription->objects.at(L"road axis").definition.tables.at(0);
  road.fields.back().type = FieldTypeCharacter;  // the drawing stores it as an integer
  host::win::clearMessageBoxLog();
  draw(L"vemtrax_draw road axis\n");
  const auto boxes = host::win::messageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Error: table 'Road' does not match existing definition.");
  EXPECT_EQ(boxes[0].caption, L"Error");
  EXPECT_EQ(boxes[0].type, 16u);
  // The box has no owner window.
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_FALSE(g_commandWatcher.armed());
}

TEST_F(DrawTest, OpenPropertiesAreAskedAndACancelEndsTheDraw) {
  // The colour * makes the draw ask for it: 3 answers that prompt, then two points draw one line
  // with colour 3 and no record, since the object has no table.
  session.user().line(L"3").line(L"0,0").line(L"1,1").line(L"");
  draw(L"vemtrax_draw picked colour\n");
  EXPECT_EQ(describeAll(), (Lines{L"AcDbLine ROAD 3"})) << session.transcript();
  // The object's own entry keeps its open properties for the next draw.
  session.user().esc();
  const std::size_t before = session.transcript().size();
  draw(L"vemtrax_draw picked colour\n");
  // Esc at the colour prompt prints the invalid-value error and ends the draw.
  EXPECT_NE(session.transcript().find(L"error: invalid value\n", before), std::wstring::npos);
  EXPECT_FALSE(g_commandWatcher.armed());
}

TEST_F(DrawTest, UnloadDuringADrawLeavesNoReactorAndNoCallback) {
  // The water main's variable is in force while it is drawn and written back by the unload.
  session.user().line(L"0,0").line(L"1,0");
  // Runs after two points, while the polyline command is still taking input.
  session.user().act([] { acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr); });
  session.user().line(L"2,0").line(L"");
  draw(L"vemtrax_draw water main\n");
  // The unload cleared the description, so TearDown deletes nothing.
  EXPECT_EQ(g_currentDescription, nullptr);
  EXPECT_FALSE(g_commandWatcher.armed());
  EXPECT_FALSE(g_commandWatcher.attached());
  // The draw ended with the unload, so the polyline stays on layer 0 with no record.
  EXPECT_EQ(describeAll(), (Lines{L"AcDbPolyline 0 bylayer"}));
  // No editor reactor is left registered.
  EXPECT_TRUE(acedEditor->reactors().empty());
  resbuf value{};
  ASSERT_EQ(acedGetVar(L"CELTSCALE", &value), RTNORM);
  EXPECT_DOUBLE_EQ(value.resval.rreal, 1.0);
}

TEST_F(DrawTest, ReloadingTheDescriptionDuringADrawEndsTheDrawFirst) {
  // cmdReload reads this path; it is emptied again after the draw.
  g_descriptionPath = L"C:\\work\\net.txt";
  session.user().line(L"0,0").line(L"1,0");
  // The reload happens between the second and third points of the polyline.
  session.user().act([] { cmdReload(); });
  session.user().line(L"2,0").line(L"");
  draw(L"vemtrax_draw water main\n");
  g_descriptionPath.Empty();
  EXPECT_NE(g_currentDescription, nullptr);
  EXPECT_FALSE(g_commandWatcher.attached());
  // As with the unload, the polyline drawn so far stays unfinished.
  EXPECT_EQ(describeAll(), (Lines{L"AcDbPolyline 0 bylayer"}));
}

TEST_F(DrawTest, TheWatcherLeavesTheDatabaseItAttachedTo) {
  AcDbDatabase* first = db();
  AcDbDatabase other;
  // Attached while the first drawing is the working database; the detach after switching must
  // still leave that one.
  g_commandWatcher.attach();
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  g_commandWatcher.detach();
  acdbHostApplicationServices()->setWorkingDatabase(first);
  // Armed without attaching: only a reactor left on the first drawing could collect this.
  g_commandWatcher.start(L"line", nullptr, nullptr, false, L"", false, {});
  {
    acDocManager->lockDocument(session.document());
    dbtest::appendEntity(first, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    acDocManager->unlockDocument(session.document());
  }
  EXPECT_TRUE(g_commandWatcher.ids().empty());
  g_commandWatcher.endDraw();
  // A drawing that goes away under the watcher takes the watcher's registration with it.
  {
    // Destroyed at the end of this block while the watcher is still attached to it.
    AcDbDatabase doomed;
    acdbHostApplicationServices()->setWorkingDatabase(&doomed);
    g_commandWatcher.attach();
    acdbHostApplicationServices()->setWorkingDatabase(first);
  }
  EXPECT_FALSE(g_commandWatcher.attached());
  g_commandWatcher.detach();  // touches nothing of the drawing that is gone
}

TEST_F(DrawTest, EventsOfAnotherDocumentAreIgnored) {
  session.user().line(L"0,0").line(L"1,0");
  AcApDocument* second = nullptr;
  session.user().act([&] {
    // The new document is current only inside this action; the first is made current again before
    // the draw goes on.
    second = acDocManager->newDocument();
    acDocManager->setCurrentOnly(second);
    // A line typed in the other drawing ends there: the draw in the first goes on.
    g_commandWatcher.commandEnded(L"LINE");
    acDocManager->setCurDocument(session.document());
  });
  session.user().line(L"2,0").line(L"");
  draw(L"vemtrax_draw road axis\n");
  // Only the points 0,0, 1,0 and 2,0 in the first drawing count, giving two lines.
  EXPECT_EQ(describeAll(),
            (Lines{L"AcDbLine ROAD 1 | Road:Road axis", L"AcDbLine ROAD 1 | Road:Road axis"}));
  // The second document is closed only if the action ran and created it.
  if (second) acDocManager->closeDocument(second);
}

// Tests chooseDrawCommand alone, without a document: the command line it builds for a definition,
// or InvalidName when a name cannot be carried in that line.
TEST(DrawCommandChoice, CommandLinesCarryNamesSafely) {
  // Each definition is named Thing, with the type given.
  auto definition = [](const std::wstring& type) {
    ObjectDefinition d(L"Thing", type);
    return d;
  };
  ObjectDefinition hatch = definition(L"Hatch");
  hatch.properties.edit().hatch.edit().pattern = TextProperty(L"ANSI31");
  hatch.properties.edit().hatch.edit().patternscale = RealProperty(2.0);
  DrawCommand c = chooseDrawCommand(hatch);
  // The pattern name is lower-cased and quoted, and the scale is written with six decimals.
  EXPECT_EQ(c.line, L"_.-hatch _p \"ansi31\" 2.000000 \n");
  // A hatch is not a repeating draw.
  EXPECT_FALSE(c.repeats);
  hatch.properties.edit().hatch.edit().patternscale = RealProperty(1e-7);
  // A scale too small for six decimals is written at full precision instead of as 0.000000.
  EXPECT_EQ(chooseDrawCommand(hatch).line, L"_.-hatch _p \"ansi31\" 9.9999999999999995e-08 \n");
  hatch.properties.edit().hatch.edit().pattern = TextProperty(L"Solid");
  // A solid pattern is written in upper case, with no quotes and no scale.
  EXPECT_EQ(chooseDrawCommand(hatch).line, L"_.-hatch _p SOLID\n");
  hatch.properties.edit().hatch.edit().pattern = TextProperty(L"a\" _x");
  // A quote inside the pattern cannot be carried, so the choice is refused.
  EXPECT_EQ(chooseDrawCommand(hatch).kind, DrawCommand::Kind::InvalidName);

  ObjectDefinition mline = definition(L"mline");
  mline.properties.edit().mline.edit().mlinestyle = TextProperty(L"Double");
  EXPECT_EQ(chooseDrawCommand(mline).line, L"_.mline _style Double\n");
  mline.properties.edit().mline.edit().mlinestyle = TextProperty(L"two words");
  // A style name with a blank is refused rather than quoted.
  EXPECT_EQ(chooseDrawCommand(mline).kind, DrawCommand::Kind::InvalidName);

  ObjectDefinition text(L"Street\x03name", L"Text");
  // A control character in the object name is refused.
  EXPECT_EQ(chooseDrawCommand(text).kind, DrawCommand::Kind::InvalidName);
  ObjectDefinition label(L"Street name", L"text");
  // Here a name with a blank is accepted and written unquoted.
  EXPECT_EQ(chooseDrawCommand(label).line, L"vemtrax_impl_txt Street name\n");

  ObjectDefinition circle = definition(L"Circle");
  circle.properties.edit().circle.edit().circleradius = RealProperty(5.0);
  c = chooseDrawCommand(circle);
  // With a radius set, the circle is drawn as points, and filterByType is off.
  EXPECT_EQ(c.line, L"_.point\n");
  EXPECT_FALSE(c.filterByType);
  circle.properties.edit().circle.edit().circlemode = TextProperty(L"2p");
  // The 2p mode hands the circle command its own option instead.
  EXPECT_EQ(chooseDrawCommand(circle).line, L"_.circle _2p\n");
}

}  // namespace

namespace {

// An entity drawn on a locked layer keeps what the command gave it, and each callback says so
// once with its handle and why.
TEST_F(DrawTest, AnEntityOnALockedLayerIsReportedUnfinished) {
  ObjectDefinition& road = g_currentDescription->objects.at(L"road axis").definition;
  road.properties.edit().circle.edit().circleradius = RealProperty(2.0);
  using Callback = void (*)(ObjectDefinition*, AcDbObjectId);
  struct Case {
    const char* label;
    Callback callback;
    AcDbEntity* (*make)();
  };
  const Case cases[] = {
      {"entity", onEntityDrawn,
       [] {
         return static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
       }},
      {"polyline", onPolylineDrawn, [] { return static_cast<AcDbEntity*>(new AcDbPolyline()); }},
      {"centre point", onCircleCenterDrawn,
       [] { return static_cast<AcDbEntity*>(new AcDbPoint(AcGePoint3d(0, 0, 0))); }},
      {"hatch boundary", onHatchBoundaryDrawn,
       [] { return static_cast<AcDbEntity*>(new AcDbPolyline()); }},
  };
  acDocManager->lockDocument(session.document());
  // SHUT is created locked, as the expected warning states.
  dbtest::addLayer(db(), L"SHUT", dbtest::LayerStates{false, false, true, false});
  // Each case appends its entity on SHUT and calls its callback on it, with the document locked.
  for (const Case& c : cases) {
    AcDbEntity* entity = c.make();
    entity->setLayer(L"SHUT");
    const AcDbObjectId id = dbtest::appendEntity(db(), entity);
    // 17 characters hold a handle of up to 16 hex digits and the terminator.
    ACHAR handle[17] = L"";
    id.handle().getIntoAsciiBuffer(handle, 17);
    const std::wstring before = session.transcript();
    c.callback(&road, id);
    // Each callback prints exactly one warning line naming the entity's handle and the locked
    // layer.
    EXPECT_EQ(session.transcript().substr(before.size()),
              L"warning: entity " + std::wstring(handle) +
                  L" could not be finished: its layer is locked\n")
        << c.label;
    // No record is attached to an entity that could not be finished.
    EXPECT_TRUE(collectRecordTables(id).empty()) << c.label;
  }
  acDocManager->unlockDocument(session.document());
}

TEST_F(DrawTest, FinishingWorksOnTheHandedIdAndSkipsErasedEntities) {
  ObjectDefinition& road = g_currentDescription->objects.at(L"road axis").definition;
  road.properties.edit().closed = ByteProperty(1);
  acDocManager->lockDocument(session.document());
  auto* spline = new AcDbSpline();
  const AcDbObjectId splineId = dbtest::appendEntity(db(), spline);
  // Appended after the spline: the drawing's last entity, which must not be finished.
  const AcDbObjectId later =
      dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId erased =
      dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
  {
    AcDbEntityPointer entity(erased, AcDb::kForWrite);
    entity->erase();
  }
  onSplineDrawn(&road, splineId);
  // Both callbacks skip an erased entity without attaching anything.
  onEntityDrawn(&road, erased);
  onPolylineDrawn(&road, erased);
  acDocManager->unlockDocument(session.document());
  EXPECT_EQ(collectRecordTables(splineId), (Lines{L"Road"}));
  EXPECT_TRUE(collectRecordTables(later).empty());
  EXPECT_TRUE(collectRecordTables(erased).empty());
  // later keeps layer 0 and its default colour, with no record.
  EXPECT_EQ(describe(later), L"AcDbLine 0 bylayer");
}

}  // namespace

namespace {

// Ids handed to the callback, in call order; cleared before each case.
std::vector<AcDbObjectId> g_calledBack;
void recordCallback(ObjectDefinition*, AcDbObjectId id) { g_calledBack.push_back(id); }

// Drives the watcher by hand, with no command run, to see which appended entities reach the
// callback.
TEST_F(DrawTest, TheWatcherCollectsAppendedEntitiesAndForgetsErasedOnes) {
  struct Case {
    const char* what;
    std::vector<int> erased;      // indexes of [a, b, c] erased while the command runs
    std::vector<int> calledBack;  // in call order
  };
  const Case cases[] = {
      {"nothing erased", {}, {0, 1, 2}},
      {"the middle one", {1}, {0, 2}},
      {"the first: the last takes its place", {0}, {2, 1}},
      {"all", {0, 1, 2}, {}},
  };
  ObjectDefinition* road = &g_currentDescription->objects.at(L"road axis").definition;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_calledBack.clear();
    // Detaching first makes each case attach afresh.
    g_commandWatcher.detach();
    g_commandWatcher.attach();
    // Armed for the line command, with recordCallback and the road axis.
    g_commandWatcher.start(L"line", recordCallback, road, false, L"", true, {});
    acDocManager->lockDocument(session.document());
    std::vector<AcDbObjectId> lines;
    for (int i = 0; i < 3; ++i)
      lines.push_back(
          dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0))));
    // Neither another type nor a non-entity is collected.
    dbtest::appendEntity(db(), new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    for (int i : c.erased) {
      AcDbEntityPointer entity(lines[i], AcDb::kForWrite);
      entity->erase();
    }
    acDocManager->unlockDocument(session.document());
    g_commandWatcher.commandEnded(L"ZOOM");  // another command: nothing happens
    EXPECT_TRUE(g_calledBack.empty());
    // The command name matches regardless of case.
    g_commandWatcher.commandEnded(L"LiNe");
    std::vector<AcDbObjectId> expected;
    // Erasing the first line moves the last into its slot, so the callbacks come as c and then b.
    for (int i : c.calledBack) expected.push_back(lines[i]);
    EXPECT_EQ(g_calledBack, expected);
    // The matching end disarms and detaches the watcher.
    EXPECT_FALSE(g_commandWatcher.armed());
    EXPECT_FALSE(g_commandWatcher.attached());
    // Disarmed: a matching end calls nothing back.
    g_calledBack.clear();
    g_commandWatcher.commandCancelled(L"LINE");
    EXPECT_TRUE(g_calledBack.empty());
  }
}

TEST_F(DrawTest, AnExplodedEntityIsReplacedByFinishedPieces) {
  ObjectDefinition& water = g_currentDescription->objects.at(L"water main").definition;
  // With explode set, finishing breaks a drawn entity into pieces and finishes each piece.
  water.properties.edit().explode = true;
  acDocManager->lockDocument(session.document());
  auto* polyline = new AcDbPolyline();
  polyline->addVertexAt(0, AcGePoint2d(0, 0));
  polyline->addVertexAt(1, AcGePoint2d(5, 0));
  polyline->addVertexAt(2, AcGePoint2d(5, 5));
  const AcDbObjectId drawn = dbtest::appendEntity(db(), polyline);
  const AcDbObjectId line =
      dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  finishDrawnEntity(&water, drawn);
  finishDrawnEntity(&water, line);  // a line does not explode: finished as itself
  acDocManager->unlockDocument(session.document());
  // The three-vertex polyline explodes into two lines and the plain line makes the third, each
  // with the water main's layer, colour and record.
  EXPECT_EQ(describeAll(), (Lines{L"AcDbLine WATER rgb255 | Pipe:Water main",
                                  L"AcDbLine WATER rgb255 | Pipe:Water main",
                                  L"AcDbLine WATER rgb255 | Pipe:Water main"}));
  // The exploded polyline is gone and can no longer be opened.
  EXPECT_EQ(describe(drawn), L"(cannot open)");
}

}  // namespace
