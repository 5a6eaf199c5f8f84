// Importing dependency files into the working drawing: drawings, linetype, multiline-style
// and pattern files, and a description that names a dependency drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <memory>

#include "DrawingFixture.h"
#include "db_fixtures.h"
#include "dbblockiterators.h"
#include "dbents.h"
#include "dbmain.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "engine/importing/ImportBlock.h"
#include "engine/importing/ImportDefinitions.h"
#include "engine/importing/ImportDependencies.h"
#include "engine/importing/ImportResources.h"
#include "hostprofile.h"
#include "model/Description.h"
#include "model/ObjectDefinition.h"
#include "win_testing.h"

namespace {

constexpr const wchar_t* kPlan = L"C:\\deps\\plan.dwg";
constexpr const wchar_t* kSupport = L"C:\\Users\\u\\Support";

int at(ItemKind kind) { return static_cast<int>(kind); }

class ImportTest : public testing_engine::DrawingTest {
 protected:
  // SetUp saves a source drawing holding one item of each kind, in mixed case ("Valve", "Sheet
  // A"), plus a second layer "River" that no test asks for by name. The tests ask for lower-case
  // names, so every lookup also checks case-insensitive matching, and "River" shows whether an
  // import took more than was listed.
  void SetUp() override {
    DrawingTest::SetUp();
    AcDbDatabase source(true, true);
    dbtest::addLayer(&source, L"Road");
    dbtest::addLayer(&source, L"River");
    AcDbObjectId valve = dbtest::addBlock(&source, L"Valve");
    dbtest::appendEntity(&source, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), valve);
    dbtest::addTextStyle(&source, L"Notes");
    dbtest::addDimStyle(&source, L"Arch");
    dbtest::addLinetype(&source, L"Border");
    dbtest::addMlineStyle(&source, L"Twin");
    dbtest::addMLeaderStyle(&source, L"Callout");
    dbtest::addLayout(&source, L"Sheet A");
    // The folder has to exist before saveAs can write kPlan into it.
    sandbox.makeFolder(L"C:\\deps");
    ASSERT_EQ(source.saveAs(kPlan), Acad::eOk);
  }

  // has reports whether the working database db_ holds an item of the kind by name. Layouts,
  // multileader styles and multiline styles are looked up in their dictionaries; the other kinds
  // are looked up in their symbol tables. Pattern has no database check and answers false, so the
  // pattern tests read the .pat files instead.
  bool has(ItemKind kind, const std::wstring& name) {
    switch (kind) {
      case ItemKind::Layout: return dictionaryHas(db_->layoutDictionaryId(), name);
      case ItemKind::MLeaderStyle: return dictionaryHas(db_->mleaderStyleDictionaryId(), name);
      case ItemKind::MLineStyle: return dictionaryHas(db_->mLStyleDictionaryId(), name);
      case ItemKind::Block: return tableHas(db_->blockTableId(), name);
      case ItemKind::DimensionStyle: return tableHas(db_->dimStyleTableId(), name);
      case ItemKind::Layer: return tableHas(db_->layerTableId(), name);
      case ItemKind::Linetype: return tableHas(db_->linetypeTableId(), name);
      case ItemKind::TextStyle: return tableHas(db_->textStyleTableId(), name);
      case ItemKind::Pattern: return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
  }
  // Gives false when the table cannot be opened for read, rather than dereferencing a failed
  // pointer.
  static bool tableHas(AcDbObjectId id, const std::wstring& name) {
    AcDbObjectPointer<AcDbSymbolTable> table(id, AcDb::kForRead);
    return table.openStatus() == Acad::eOk && table->has(name.c_str());
  }
  // For a layout entry the dictionary key is ignored and the layout's own name is compared. Other
  // entries compare by key. Both sides are lower-cased, so "sheet a" matches "Sheet A".
  static bool dictionaryHas(AcDbObjectId id, const std::wstring& name) {
    AcDbObjectPointer<AcDbDictionary> dict(id, AcDb::kForRead);
    if (dict.openStatus() != Acad::eOk) return false;
    // The iterator is owned by the unique_ptr, and the it check stops the loop at once if
    // newIterator gave null.
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
    for (; it && !it->done(); it->next()) {
      AcDbObjectPointer<AcDbObject> obj(it->objectId(), AcDb::kForRead);
      if (auto* layout = AcDbLayout::cast(obj.object())) {
        const ACHAR* layoutName = nullptr;
        if (layout->getLayoutName(layoutName) == Acad::eOk && toLower(layoutName) == toLower(name))
          return true;
      } else if (toLower(it->name()) == toLower(name)) {
        return true;
      }
    }
    return false;
  }
  // Takes its argument by value and lower-cases each character with towlower, so the caller's
  // string is left unchanged.
  static std::wstring toLower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
  }
  // Puts kSupport second in the ACAD profile path, after the program's own Support folder. It then
  // seeds kSupport with an acad.pat that already defines SOLIDISH and an empty acadiso.pat.
  // APatternIsAppendedOnceToBothFiles compares the final contents of both files against exactly
  // these starting texts.
  void useSupportFolder() {
    ASSERT_TRUE(
        hostProfileSet(L"ACAD", std::wstring(L"C:\\Program Files\\Host\\Support;") + kSupport));
    sandbox.writeFile(std::wstring(kSupport) + L"\\acad.pat", "*SOLIDISH,kept\n0,0,0,0,1\n");
    sandbox.writeFile(std::wstring(kSupport) + L"\\acadiso.pat", "");
  }

  host::testing::ScopedSandbox sandbox;
  host::testing::ScopedProfile profile;
};

// Each case must be absent first. It then asks for one name under one kind bit and checks that
// only that kind's list comes back with the name. Cases share the working database, so items from
// earlier cases stay loaded.
TEST_F(ImportTest, EachKindComesFromTheDrawing) {
  struct Case {
    ItemKind kind;
    const wchar_t* name;
  };
  const Case cases[] = {{ItemKind::Block, L"valve"},     {ItemKind::DimensionStyle, L"arch"},
                        {ItemKind::Layer, L"road"},      {ItemKind::Layout, L"sheet a"},
                        {ItemKind::Linetype, L"border"}, {ItemKind::MLeaderStyle, L"callout"},
                        {ItemKind::MLineStyle, L"twin"}, {ItemKind::TextStyle, L"notes"}};
  for (const Case& c : cases) {
    ASSERT_FALSE(has(c.kind, c.name)) << c.name;
    ItemLists lists;
    lists[at(c.kind)] = {c.name};
    // Pattern is outside the requested bits. Because its expected list is empty, this shows that
    // lists of unrequested kinds are emptied rather than kept.
    lists[at(ItemKind::Pattern)] = {L"ignored"};
    // kItemKindBits is indexed like ItemLists and gives the Dependency bit for a kind.
    ASSERT_TRUE(importResources(kPlan, kItemKindBits[at(c.kind)], lists)) << c.name;
    for (int kind = 0; kind < kItemKindCount; ++kind) {
      std::vector<std::wstring> expected;
      if (kind == at(c.kind)) expected = {c.name};
      EXPECT_EQ(lists[kind], expected) << c.name << " kind " << kind;
    }
    EXPECT_TRUE(has(c.kind, c.name)) << c.name;
  }
  // "River" was never listed, so a named import takes only the listed names.
  EXPECT_FALSE(has(ItemKind::Layer, L"river"));
}

// With empty lists, every item of the requested kinds is taken. The Block list still holds only
// "valve": the source also has a layout "Sheet A", and no block of it comes back.
TEST_F(ImportTest, EmptyListsTakeEveryItemButLayoutBlocks) {
  ItemLists lists;
  ASSERT_TRUE(importResources(kPlan, DependencyBlock | DependencyLayer, lists));
  EXPECT_EQ(lists[at(ItemKind::Block)], std::vector<std::wstring>{L"valve"});
  const auto& layers = lists[at(ItemKind::Layer)];
  EXPECT_NE(std::find(layers.begin(), layers.end(), L"road"), layers.end());
  EXPECT_NE(std::find(layers.begin(), layers.end(), L"river"), layers.end());
  EXPECT_TRUE(has(ItemKind::Layer, L"river"));
  // The block arrives with its entity.
  AcDbObjectPointer<AcDbBlockTable> blocks(db_->blockTableId(), AcDb::kForRead);
  AcDbObjectId valve;
  ASSERT_EQ(blocks->getAt(L"Valve", valve), Acad::eOk);
  AcDbObjectPointer<AcDbBlockTableRecord> record(valve, AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(record->newIterator(raw), Acad::eOk);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  EXPECT_FALSE(it->done());
}

// The working drawing already has "ROAD", coloured red (index 1). The import still reports "road"
// in the list, but the existing record keeps its colour, so a name already present is not
// overwritten.
TEST_F(ImportTest, ALayerTheDrawingHasStaysAsItIs) {
  AcDbObjectId own = dbtest::addLayer(db_, L"ROAD");
  {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(own, AcDb::kForWrite);
    AcCmColor red;
    red.setColorIndex(1);
    layer->setColor(red);
  }
  ItemLists lists;
  lists[at(ItemKind::Layer)] = {L"road"};
  ASSERT_TRUE(importResources(kPlan, DependencyLayer, lists));
  EXPECT_EQ(lists[at(ItemKind::Layer)], std::vector<std::wstring>{L"road"});
  AcDbObjectPointer<AcDbLayerTableRecord> layer(own, AcDb::kForRead);
  ASSERT_EQ(layer.openStatus(), Acad::eOk);
  EXPECT_EQ(layer->color().colorIndex(), 1);
}

TEST_F(ImportTest, RefusedFilesLeaveTheListsAlone) {
  sandbox.writeFile(L"C:\\deps\\PLAN.DWG", "x");
  sandbox.writeFile(L"C:\\deps\\a.lin", "*DASHED,d\nA,.5,-.25\n");
  sandbox.writeFile(L"C:\\deps\\a.mln", "x");
  sandbox.writeFile(L"C:\\deps\\a.pat", "*P,p\n0,0,0,0,1\n");
  sandbox.writeFile(L"C:\\deps\\a.txt", "x");
  sandbox.writeFile(L"C:\\deps\\broken.dwg", "not a drawing");
  struct Case {
    const wchar_t* path;
    std::uint32_t kinds;
  };
  const Case cases[] = {{kPlan, 0},
                        {L"C:\\deps\\missing.dwg", DependencyLayer},
                        {L"C:\\deps\\PLAN.DWG", DependencyLayer},
                        {L"C:\\deps\\broken.dwg", DependencyLayer},
                        {L"C:\\deps\\a.lin", DependencyLayer},
                        {L"C:\\deps\\a.mln", DependencyLinetype},
                        {L"C:\\deps\\a.pat", DependencyLinetype},
                        {L"C:\\deps\\a.txt", DependencyLayer | DependencyLinetype}};
  for (const Case& c : cases) {
    ItemLists lists;
    lists[at(ItemKind::Layer)] = {L"road"};
    lists[at(ItemKind::Linetype)] = {L"dashed"};
    const ItemLists before = lists;
    EXPECT_FALSE(importResources(c.path, c.kinds, lists)) << c.path;
    EXPECT_EQ(lists, before) << c.path;
  }
  // No case imported anything, so "road" is still absent.
  EXPECT_FALSE(has(ItemKind::Layer, L"road"));
}

// The ";;" line is no definition. "nothere" is dropped from the returned list, and names come back
// lower-case: "Gas_Line" becomes "gas_line". The cases run in order on one database, so the second
// finds DASHED already loaded and still succeeds. The empty list in the third case takes both
// definitions.
TEST_F(ImportTest, LinetypesFromALinFile) {
  sandbox.writeFile(L"C:\\deps\\lines.lin",
                    ";; lines\n*DASHED,Dashed __ __\nA,.5,-.25\n*Gas_Line,Gas\nA,.5,-.2\n");
  struct Case {
    std::vector<std::wstring> wanted;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      {{L"dashed", L"nothere"}, {L"dashed"}},
      // Already loaded: the file still supplies it.
      {{L"dashed"}, {L"dashed"}},
      {{}, {L"dashed", L"gas_line"}},
  };
  for (const Case& c : cases) {
    ItemLists lists;
    lists[at(ItemKind::Linetype)] = c.wanted;
    ASSERT_TRUE(importResources(L"C:\\deps\\lines.lin", DependencyLinetype, lists));
    EXPECT_EQ(lists[at(ItemKind::Linetype)], c.expected);
  }
  EXPECT_TRUE(has(ItemKind::Linetype, L"gas_line"));
}

// Unlike drawings and .lin files, an empty list takes nothing from an .mln file and the style
// stays absent. A named list keeps only the names the file defines, so "rail" is dropped.
TEST_F(ImportTest, MultilineStylesFromAnMlnFile) {
  sandbox.writeFile(L"C:\\deps\\styles.mln",
                    "MLSTYLE\n2\nROAD\n70\n0\n3\nA road\n71\n2\n49\n0.5\n49\n-0.5\n");
  ItemLists lists;
  ASSERT_TRUE(importResources(L"C:\\deps\\styles.mln", DependencyMLineStyle, lists));
  EXPECT_TRUE(lists[at(ItemKind::MLineStyle)].empty());
  EXPECT_FALSE(has(ItemKind::MLineStyle, L"road"));
  lists[at(ItemKind::MLineStyle)] = {L"road", L"rail"};
  ASSERT_TRUE(importResources(L"C:\\deps\\styles.mln", DependencyMLineStyle, lists));
  EXPECT_EQ(lists[at(ItemKind::MLineStyle)], std::vector<std::wstring>{L"road"});
  EXPECT_TRUE(has(ItemKind::MLineStyle, L"road"));
}

// Two rounds show a definition is not appended twice. "missing" is dropped from the list each
// time. acad.pat already defines SOLIDISH (compared ignoring case), so only BRICK is appended
// there. The empty acadiso.pat receives both definitions. The "; a comment" line is not copied
// into either file.
TEST_F(ImportTest, APatternIsAppendedOnceToBothFiles) {
  useSupportFolder();
  sandbox.writeFile(L"C:\\deps\\p.pat",
                    "*BRICK,Brick\n; a comment\n0,0,0,0,1\n\n*Solidish,other\n0,0,0,0,2\n");
  for (int round = 0; round < 2; ++round) {
    ItemLists lists;
    lists[at(ItemKind::Pattern)] = {L"brick", L"solidish", L"missing"};
    ASSERT_TRUE(importResources(L"C:\\deps\\p.pat", DependencyPattern, lists));
    EXPECT_EQ(lists[at(ItemKind::Pattern)], (std::vector<std::wstring>{L"brick", L"solidish"}));
  }
  const std::wstring folder = kSupport;
  // Appended in text mode: CR LF line ends, and a byte-order mark only in the file that was
  // empty.
  EXPECT_EQ(sandbox.readFile(folder + L"\\acad.pat"),
            "*SOLIDISH,kept\n0,0,0,0,1\n\r\n*BRICK,Brick\r\n0,0,0,0,1\r\n\r\n");
  EXPECT_EQ(
      sandbox.readFile(folder + L"\\acadiso.pat"),
      "\xEF\xBB\xBF\r\n*BRICK,Brick\r\n0,0,0,0,1\r\n\r\n\r\n*Solidish,other\r\n0,0,0,0,2\r\n\r\n");
}

// kSupport has acad.pat but no acadiso.pat. A named pattern import then fails, even though the
// program's Support folder holds both files, and that folder's acad.pat stays empty. With an empty
// list nothing has to be written, and the call succeeds.
TEST_F(ImportTest, PatternsNeedAUserSupportFolderWithBothFiles) {
  ASSERT_TRUE(
      hostProfileSet(L"ACAD", std::wstring(L"C:\\Program Files\\Host\\Support;") + kSupport));
  sandbox.writeFile(L"C:\\Program Files\\Host\\Support\\acad.pat", "");
  sandbox.writeFile(L"C:\\Program Files\\Host\\Support\\acadiso.pat", "");
  sandbox.writeFile(std::wstring(kSupport) + L"\\acad.pat", "");
  sandbox.writeFile(L"C:\\deps\\p.pat", "*BRICK,Brick\n0,0,0,0,1\n");
  ItemLists lists;
  lists[at(ItemKind::Pattern)] = {L"brick"};
  EXPECT_FALSE(importResources(L"C:\\deps\\p.pat", DependencyPattern, lists));
  EXPECT_EQ(sandbox.readFile(L"C:\\Program Files\\Host\\Support\\acad.pat"), "");
  lists[at(ItemKind::Pattern)].clear();
  EXPECT_TRUE(importResources(L"C:\\deps\\p.pat", DependencyPattern, lists));
}

// Names keep their written case, but are cut at the comma and stripped of leading spaces. A lookup
// ignores case ("one" finds "One"). The returned block keeps the header line as written, joins
// lines with "\n" in place of CR LF, and stops before the ";c" comment and the blank line. An
// unknown name gives an empty string, and a missing file gives an empty list.
TEST_F(ImportTest, DefinitionScanner) {
  sandbox.writeFile(L"C:\\deps\\d.pat", "  *One, first\r\n 0,0\r\n;c\r\n\r\n*TWO\n1,1\n");
  EXPECT_EQ(listDefinitionNamesInFile(L"C:\\deps\\d.pat"),
            (std::vector<std::wstring>{L"One", L"TWO"}));
  EXPECT_EQ(readDefinitionBlockFromFile(L"C:\\deps\\d.pat", L"one"), L"  *One, first\n 0,0\n");
  EXPECT_EQ(readDefinitionBlockFromFile(L"C:\\deps\\d.pat", L"three"), L"");
  EXPECT_TRUE(listDefinitionNamesInFile(L"C:\\deps\\none.pat").empty());
}

// The "layer" line names a dependency drawing relative to the description's folder:
// C:\work\..\deps\plan.dwg is kPlan. Reading the one object that uses layer "road" loads that
// layer alone, and "river" stays out.
TEST_F(ImportTest, ADescriptionBringsInItsDependencyDrawing) {
  sandbox.writeFile(L"C:\\work\\desc.txt",
                    "layer\t..\\deps\\plan.dwg\n"
                    "obj_name\tPipe\t1\t0\nobj_type\tLine\nobj_prop\tlayer\troad\n");
  EngineReaderDrawing drawing;
  Description description(L"C:\\work\\desc.txt", drawing);
  ASSERT_EQ(description.objects.size(), 1u);
  EXPECT_TRUE(has(ItemKind::Layer, L"road"));
  EXPECT_FALSE(has(ItemKind::Layer, L"river"));
  EXPECT_EQ(description.dependencyFiles.size(), 1u);
}

// A path the reader registers as a drawing is one the import takes: the last extension, in
// any letter case, whatever the folders are named.
TEST_F(ImportTest, TheReaderAndTheImportAgreeOnExtensions) {
  // The folder name contains ".dwg" and the file's extension is upper case. Both the direct import
  // and the description reader must decide by the last extension alone.
  constexpr const wchar_t* kUpper = L"C:\\site.dwg files\\PLAN.DWG";
  sandbox.makeFolder(L"C:\\site.dwg files");
  {
    AcDbDatabase source(true, true);
    dbtest::addLayer(&source, L"Kerb");
    ASSERT_EQ(source.saveAs(kUpper), Acad::eOk);
  }
  ItemLists direct;
  direct[at(ItemKind::Layer)] = {L"kerb"};
  EXPECT_TRUE(importResources(kUpper, DependencyLayer, direct));
  sandbox.writeFile(L"C:\\work\\desc.txt",
                    "layer\t..\\site.dwg files\\PLAN.DWG\n"
                    "obj_name\tKerb\t1\t0\nobj_type\tLine\nobj_prop\tlayer\tkerb\n");
  EngineReaderDrawing drawing;
  Description description(L"C:\\work\\desc.txt", drawing);
  EXPECT_EQ(description.objects.size(), 1u);
  EXPECT_EQ(description.dependencyFiles.size(), 1u);
  EXPECT_TRUE(has(ItemKind::Layer, L"kerb"));
}

}  // namespace

namespace {

// ImportBlockTest adds the C:\blocks folder, where its tests save the drawings that become blocks.
class ImportBlockTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    sandbox.makeFolder(L"C:\\blocks");
  }
  // Returns -1 when the block table has no such name; otherwise it counts the block's entities
  // with BlockIterators.
  int entityCount(const std::wstring& blockName) {
    AcDbObjectPointer<AcDbBlockTable> blocks(db_->blockTableId(), AcDb::kForRead);
    AcDbObjectId id;
    if (blocks->getAt(blockName.c_str(), id) != Acad::eOk) return -1;
    int count = 0;
    for (auto it = host::db::BlockIterators::over(id); !it.done(); it.step()) ++count;
    return count;
  }
};

// The source's two model-space lines become the entities of block "Valve". Its layer "Pipes" has
// no effect on the count.
TEST_F(ImportBlockTest, TheBlockHoldsTheDrawingsModelSpace) {
  AcDbDatabase source(true, true);
  dbtest::addLayer(&source, L"Pipes");
  dbtest::appendEntity(&source, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
  dbtest::appendEntity(&source, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 2, 0)));
  ASSERT_EQ(source.saveAs(L"C:\\blocks\\valve.dwg"), Acad::eOk);
  EXPECT_TRUE(importBlockFromFile(L"C:\\blocks\\valve.dwg", L"Valve", db_));
  EXPECT_EQ(entityCount(L"Valve"), 2);
  // A second call finds the block and leaves it as it is.
  EXPECT_TRUE(importBlockFromFile(L"C:\\blocks\\missing.dwg", L"VALVE", db_));
  EXPECT_EQ(entityCount(L"Valve"), 2);
}

// A missing file fails and creates no block. An empty drawing succeeds but still leaves no block
// (-1). A name containing "|" fails even when the drawing has an entity.
TEST_F(ImportBlockTest, UnreadableDrawingsAndBadNamesFail) {
  AcDbDatabase empty(true, true);
  ASSERT_EQ(empty.saveAs(L"C:\\blocks\\empty.dwg"), Acad::eOk);
  EXPECT_FALSE(importBlockFromFile(L"C:\\blocks\\missing.dwg", L"Missing", db_));
  EXPECT_EQ(entityCount(L"Missing"), -1);
  EXPECT_TRUE(importBlockFromFile(L"C:\\blocks\\empty.dwg", L"Empty", db_));
  EXPECT_EQ(entityCount(L"Empty"), -1);
  AcDbDatabase one(true, true);
  dbtest::appendEntity(&one, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
  ASSERT_EQ(one.saveAs(L"C:\\blocks\\one.dwg"), Acad::eOk);
  EXPECT_FALSE(importBlockFromFile(L"C:\\blocks\\one.dwg", L"bad|name", db_));
}

}  // namespace

namespace {

// layerFiles and blockFiles map a lower-case name to an index into dependencyFiles; here both
// point to plan.dwg. A layer that is mapped succeeds. A layer "0" with a mapped block succeeds,
// even though "0" is not in layerFiles. A layer with no mapping fails.
TEST_F(ImportTest, AnObjectsMissingNamesComeFromItsFiles) {
  Description description;
  description.dependencyFiles = {L"c:\\deps\\plan.dwg"};
  description.layerFiles[L"road"] = 0;
  description.blockFiles[L"valve"] = 0;
  struct Case {
    const wchar_t* layer;
    const wchar_t* block;
    bool expected;
  };
  const Case cases[] = {{L"road", L"", true}, {L"0", L"valve", true}, {L"unknown", L"", false}};
  for (const Case& c : cases) {
    ObjectDefinition object(L"Pipe", L"Line");
    object.properties.edit().layer = TextProperty(std::wstring(c.layer));
    if (*c.block)
      object.properties.edit().insertion.edit().blockname = TextProperty(std::wstring(c.block));
    EXPECT_EQ(loadObjectDependencies(object, description), c.expected) << c.layer;
  }
  EXPECT_TRUE(has(ItemKind::Layer, L"road"));
  EXPECT_TRUE(has(ItemKind::Block, L"valve"));
  EXPECT_FALSE(has(ItemKind::Layer, L"river"));
}

}  // namespace
