/*
 * Tests the template export in three layers: the name-pattern check, the collector that merges
 * equal object kinds, the text builder, and the TEMPLATE command run end to end in a frame
 * fixture. The command tests add entities under a build lock, answer the pattern and file prompts,
 * then check the transcript and the written file. The file is read back through written(), which
 * also checks its byte-order mark and CR LF line ends. The last test parses the file into a
 * Description and checks that each source entity is described by exactly one object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "FrameFixture.h"
#include "commands/app/Commands.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/Prompts.h"
#include "commands/template/TemplateText.h"
#include "db_fixtures.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "engine/identity/Conformity.h"
#include "engine/identity/EntityDefinition.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODStoredTable.h"
#include "hostcontrols.h"
#include "model/Description.h"
#include "win_testing.h"
#include "winuser.h"

using namespace testing_frame;

namespace {

// The file every command test writes and reads; runTemplate answers the path prompt with it, and
// SetUp creates its folder.
constexpr const wchar_t* kPath = L"C:\\work\\template.txt";

TEST(TemplateNamePattern, NeedsATypeCodeAndTheNumber) {
  struct Case {
    const wchar_t* pattern;
    bool valid;
  };
  const Case cases[] = {{L"%T_%i", true},  {L"%t_%i_%L", true}, {L"%t_x", false},
                        {L"%i_%L", false}, {L"%t_%I", false},   {L"", false}};
  for (const Case& c : cases) EXPECT_EQ(isValidNamePattern(c.pattern), c.valid) << c.pattern;
}

// Kinds are told apart by a key made of some of their properties; each case changes one
// thing the key could get wrong. LUPREC 4: numbers within 0.0001 are equal.
TEST(TemplateDefinitions, EachKindIsCollectedOnceInTheOrderFirstRead) {
  // A database local to the test is made the working one for the collector; it is unset again
  // before it goes out of scope.
  AcDbDatabase db(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  // Every definition from this lambda shares the linetype scale, so only the height and the layer
  // vary between cases.
  auto text = [](double height, const wchar_t* layer = L"Roads") {
    ObjectDefinition d(L"", L"Text");
    d.properties.edit().textual.edit().textheight = RealProperty(height);
    d.properties.edit().layer = TextProperty(layer);
    d.properties.edit().linetypescale = RealProperty(1.0);
    return d;
  };
  // Starts from a height of 2.0 and adds an elevation, an angle and a text style, values the cases
  // treat as lying beyond the key.
  auto withNumbers = [&](double elevation, const wchar_t* style = L"Standard") {
    ObjectDefinition d = text(2.0);
    d.properties.edit().polyline.edit().elevation =
        RealProperty(elevation);  // the fourth number given
    d.properties.edit().insertion.edit().angle = RealProperty(0.5);
    d.properties.edit().textual.edit().textstyle = TextProperty(style);
    return d;
  };
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::vector<ObjectDefinition> read;
    std::vector<std::size_t> kept;  // positions in `read`
  };
  // For example, 2.00019 and 2.00021 are 0.00002 apart, under 0.0001, so only the first is kept,
  // though they lie either side of a 0.0001 step. For 2.0, 2.0002 and 2.0, the second differs by
  // 0.0002 and is kept, while the third repeats the first.
  const Case cases[] = {
      {"equal across a cell border", {text(2.00019), text(2.00021)}, {0}},
      {"apart by more than LUPREC", {text(2.0), text(2.0002), text(2.0)}, {0, 1}},
      {"layers differing in case", {text(2.0, L"Roads"), text(2.0, L"ROADS")}, {0}},
      {"other layers", {text(2.0, L"Roads"), text(2.0, L"Rivers")}, {0, 1}},
      {"a number beyond the key's",
       {withNumbers(3.0), withNumbers(3.00005), withNumbers(4.0)},
       {0, 2}},
      {"a text outside the key",
       {withNumbers(3.0, L"A"), withNumbers(3.0, L"B"), withNumbers(3.0, L"a")},
       {0, 1}},
      {"numbers too large for a cell", {text(1e300), text(1e300), text(-1e300)}, {0, 2}},
      {"a number that equals nothing", {text(nan), text(nan)}, {0, 1}},
      {"many kinds, each again",
       {text(1), text(2), text(3), text(2), text(1.00001), text(3)},
       {0, 1, 2}},
  };
  // A fresh collector for each case, so no kind carries over from one case to the next.
  for (const Case& c : cases) {
    DefinitionCollector collector;
    for (const ObjectDefinition& d : c.read) collector.add(d);
    const std::deque<ObjectDefinition> collected = collector.take();
    ASSERT_EQ(collected.size(), c.kept.size()) << c.what;
    // A NaN height equals nothing, so in the NaN case a kept definition counts as matching when
    // both heights are NaN.
    for (std::size_t i = 0; i < c.kept.size(); ++i)
      EXPECT_TRUE(collected[i].equals(c.read[c.kept[i]]) ||
                  (std::isnan(collected[i].properties->textual->textheight.value) &&
                   std::isnan(c.read[c.kept[i]].properties->textual->textheight.value)))
          << c.what << " " << i;
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(TemplateText, AClassWhoseKeywordCannotBeWrittenIsLeftOutWithItsObjects) {
  TemplateInput input;
  input.drawingPath = L"C:\\plan.dxf";
  input.namePattern = L"%t_%i";
  // The first class keyword holds '#', so that class and its object are reported through the
  // callback and left out, while Line is still written.
  input.definitions = {ObjectDefinition(L"", L"Odd#Type"), ObjectDefinition(L"", L"Line")};
  std::vector<std::wstring> skipped;
  const TemplateText result =
      buildTemplateText(input, [&](const std::wstring& object, const std::wstring& text) {
        skipped.push_back(object + L" " + text);
      });
  EXPECT_EQ(result.written, 1);
  // The callback gets the object name, built from %t as the lowercased type and number 1, and the
  // class text as given.
  EXPECT_EQ(skipped, std::vector<std::wstring>{L"odd#type_1 Odd#Type"});
  EXPECT_EQ(result.text.find(L"Odd"), std::wstring::npos);
  EXPECT_NE(result.text.find(L"Class\tLine\t1\n\nobj_name\tline_1\t1\t"), std::wstring::npos);
  // The text opens with the drawing path. Built from an input alone, it has no Variable lines,
  // unlike the command's output.
  EXPECT_EQ(result.text.rfind(L"#BlockReference\tC:\\plan.dxf\n#BlockReferenceFile\t", 0), 0u);
  EXPECT_EQ(result.text.find(L"Variable"), std::wstring::npos);
}

class TemplateCommandTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Any non-null handle will do here; the value is never used as a real module.
    setModuleResourceHandle(reinterpret_cast<HINSTANCE>(0x1234));
    // The remembered pattern is reset here and in TearDown, because PatternAnswers changes it and
    // later tests expect the default.
    PromptDefaults::templateFormat = L"%t_%i_%L";
    defineCommand(L"TEMPLATE", cmdTemplate);
    sandbox_.makeFolder(L"C:\\work");
  }
  void TearDown() override {
    PromptDefaults::templateFormat = L"%t_%i_%L";
    FrameTest::TearDown();
  }
  // Creates the layer before assigning it, so the entity never names a missing layer. The build
  // lock is held for the whole edit.
  AcDbObjectId add(AcDbEntity* entity, const wchar_t* layer = nullptr) {
    const BuildLock lock = buildLock();
    if (layer) {
      dbtest::addLayer(db(), layer);
      entity->setLayer(layer);
    }
    return dbtest::appendEntity(db(), entity);
  }
  AcDbObjectId line(const wchar_t* layer = nullptr) {
    return add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), layer);
  }
  // Runs the command on the whole drawing with the pattern answer and the file name.
  std::wstring runTemplate(const std::wstring& pattern = L"", const std::wstring& path = kPath) {
    // Only the transcript written by this run is returned. An empty pattern answer takes the
    // remembered one.
    const std::size_t before = transcript().size();
    session_->user().enter().line(pattern).line(path);
    run(L"vtxtest_template\n");
    return transcript().substr(before);
  }
  // The file's text: written after a byte-order mark with CR LF line ends, given back with
  // neither.
  std::string written() const {
    const std::string bytes = sandbox_.readFile(kPath);
    // The mark is checked but not required for reading: without it the loop starts at 0, so the
    // other checks still run.
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte-order mark first";
    std::string text;
    for (std::size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line feed without CR";
      }
      if (bytes[i] != '\r') text += bytes[i];
    }
    return text;
  }

  host::testing::ScopedSandbox sandbox_;
  host::testing::ScopedWinControls controls_;
};

TEST_F(TemplateCommandTest, ObjectsAreNumberedPerClassAndAnonymousBlocksLeftOut) {
  // With the default %t_%i_%L, the two lines on layer 0 merge into one kind, line_1_0, and the
  // Walls line becomes line_2_Walls. With circle_1_0, three objects are written from five
  // entities; the block reference to the anonymous *U1 block is left out.
  line();
  line();
  line(L"Walls");
  add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  AcDbObjectId anonymous;
  {
    const BuildLock lock = buildLock();
    anonymous = dbtest::addBlock(db(), L"*U1");
  }
  add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), anonymous));
  const std::wstring out = runTemplate();
  EXPECT_NE(out.find(L"Completed: 3/5\n"), std::wstring::npos) << out;
  const std::string text = written();
  EXPECT_NE(text.find("Class\tCircle\t1\n\nobj_name\tcircle_1_0\t1\t"), std::string::npos) << text;
  EXPECT_NE(text.find("Class\tLine\t1\n\nobj_name\tline_1_0\t1\t"), std::string::npos);
  EXPECT_NE(text.find("obj_name\tline_2_Walls\t1\t"), std::string::npos);
  EXPECT_EQ(text.find("BlockReference\t1"), std::string::npos);
  // Circle's class comes first although the circle was added after the lines.
  EXPECT_LT(text.find("Class\tCircle"), text.find("Class\tLine"));
  EXPECT_EQ(text.rfind("#BlockReference\t", 0), 0u);
  EXPECT_NE(text.find("Variable\tINSUNITS\t"), std::string::npos);
  // A drawing without Object Data tables gets no outline and no table dictionary.
  EXPECT_EQ(text.find("#od_name"), std::string::npos);
  EXPECT_TRUE(findODDictionary(db()).isNull());
}

TEST_F(TemplateCommandTest, UserTablesAreOutlinedWithTheirTypeWords) {
  line();
  {
    const BuildLock lock = buildLock();
    AcDbObjectId* od = nullptr;
    // Here 1 from getODDictionaryId and 0 from writeStoredTable are the results the test treats as
    // success.
    ASSERT_EQ(getODDictionaryId(db(), od), 1);
    ASSERT_EQ(
        writeStoredTable(
            od, L"Roads",
            {ODColumn(L"name", ODValueType::Character), ODColumn(L"width", ODValueType::Real),
             ODColumn(L"lanes", ODValueType::Integer), ODColumn(L"axis", ODValueType::Point)}),
        0);
    // A table whose name starts TPMID_ must not appear anywhere in the outline.
    ASSERT_EQ(writeStoredTable(od, L"TPMID_Roads", {ODColumn(L"id", ODValueType::Integer)}), 0);
  }
  runTemplate();
  const std::string text = written();
  EXPECT_NE(text.find("/Class\n\n\n#od_name\tRoads\n"
                      "#\tod_fld\tname\tdescription\tCharacter\n"
                      "#\tod_fld\twidth\tdescription\tReal\n"
                      "#\tod_fld\tlanes\tdescription\tInteger\n"
                      "#\tod_fld\taxis\tdescription\tPoint\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("TPMID"), std::string::npos);
}

TEST_F(TemplateCommandTest, PatternAnswers) {
  line();
  struct Case {
    const wchar_t* answer;
    bool accepted;
    const wchar_t* remembered;
  };
  // Order matters: each case sees what the one before left behind. A rejected answer keeps the
  // default, an accepted one replaces it, and the blank answer reuses %T_%i, which keeps the
  // type's case in Line_1.
  const Case cases[] = {{L"%t_x", false, L"%t_%i_%L"},
                        {L"%T_%i", true, L"%T_%i"},
                        {L"%t_%I", false, L"%T_%i"},
                        {L"", true, L"%T_%i"}};
  for (const Case& c : cases) {
    std::wstring out;
    if (c.accepted) {
      out = runTemplate(c.answer);
      EXPECT_NE(out.find(L"Completed: 1/1"), std::wstring::npos) << out;
    } else {
      // A rejected pattern ends the command before the path prompt, so only the pattern answer is
      // queued.
      const std::size_t before = transcript().size();
      session_->user().enter().line(c.answer);
      run(L"vtxtest_template\n");
      out = transcript().substr(before);
      EXPECT_NE(out.find(L"Error: invalid format (%T/%t, %i are required).\n"), std::wstring::npos)
          << out;
    }
    EXPECT_EQ(PromptDefaults::templateFormat, c.remembered) << c.answer;
  }
  EXPECT_NE(written().find("obj_name\tLine_1\t"), std::string::npos);
}

TEST_F(TemplateCommandTest, AFileThatCannotBeWrittenIsReportedNeverCompleted) {
  line();
  struct Case {
    const char* what;
    host::win::FileFaults faults;
  };
  const Case cases[] = {{"cannot be created", {true, false, false}},
                        {"write fails", {false, true, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is cleared before each case so exactly one box per case can be checked.
    host::win::clearMessageBoxLog();
    host::win::setFileFaults(c.faults);
    const std::wstring out = runTemplate();
    // Faults are switched off right after the run so they cannot reach the next case or later
    // tests.
    host::win::setFileFaults({});
    EXPECT_EQ(out.find(L"Completed"), std::wstring::npos) << out;
    const auto boxes = host::win::messageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Error: unable to open '" + std::wstring(kPath) + L"'.\n");
    EXPECT_EQ(boxes[0].caption, L"Error");
    EXPECT_EQ(boxes[0].type, MB_ICONERROR);
    EXPECT_EQ(boxes[0].owner, nullptr);
    // Neither fault may leave a partial file behind.
    EXPECT_FALSE(sandbox_.exists(kPath));
  }
}

TEST_F(TemplateCommandTest, ANameTheFormatCannotHoldIsSkippedWithAWarning) {
  // '#' cannot be written to a description, so this object is skipped with a warning, and only the
  // Doors line is counted in 1/2.
  line(L"Walls#2");
  line(L"Doors");
  const std::wstring out = runTemplate();
  EXPECT_NE(out.find(L"warning: 'Walls#2' cannot be written to a description, object "
                     L"'line_1_Walls#2' skipped\n"),
            std::wstring::npos)
      << out;
  EXPECT_NE(out.find(L"Completed: 1/2\n"), std::wstring::npos);
  EXPECT_EQ(written().find("Walls#2"), std::string::npos);
  EXPECT_NE(written().find("obj_name\tline_1_Doors\t"), std::string::npos);
}

TEST_F(TemplateCommandTest, TheTemplateReadsBackAndDescribesItsEntities) {
  // The layer names with a space and a comma check that such names survive the round trip.
  std::vector<AcDbObjectId> sources = {line(L"Walls"), line(L"Doors 2"), line(L"A,B")};
  sources.push_back(add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1), L"Walls"));
  AcDbText* text = new AcDbText(AcGePoint3d(0, 0, 0), L"x", AcDbObjectId::kNull, 2.5, 0.3);
  text->setJustification(kTextAlignmentMiddle);
  sources.push_back(add(text));
  const std::wstring out = runTemplate();
  ASSERT_NE(out.find(L"Completed: 5/5"), std::wstring::npos) << out;

  EngineReaderDrawing drawing;
  const std::size_t before = transcript().size();
  const Description readBack = [&] {
    const BuildLock lock = buildLock();
    return Description(kPath, drawing);
  }();
  // Reading the file back must print nothing, so any warning fails the test.
  EXPECT_EQ(transcript().substr(before), L"");
  ASSERT_EQ(readBack.objects.size(), 5u);
  for (const AcDbObjectId& id : sources) {
    ObjectDefinition source;
    {
      AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
      readObjectDefinition(source, entity.object());
    }
    std::vector<std::wstring> described;
    for (const auto& [name, entry] : readBack.objects) {
      ObjectDefinition candidate = entry.definition;
      // The name and tables are cleared because an entity read straight from the drawing has
      // neither to compare.
      candidate.name.clear();
      candidate.tables.clear();
      // The template's circles take the centre mode, which an entity does not carry.
      candidate.properties.edit().circle = source.properties->circle;
      if (candidate.equals(source)) described.push_back(name);
    }
    ASSERT_EQ(described.size(), 1u) << source.properties->layer.value;
    // The entity conforms to the object that describes it.
    EXPECT_TRUE(entityConformsToObject(readBack, id, described.front()));
  }
}

}  // namespace
