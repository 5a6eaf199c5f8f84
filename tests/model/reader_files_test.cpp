/*
 * Tests how dependency files are found and used: the path helpers that complete, classify and name
 * files, and the reading of the keywords that name drawings, fonts and block files. Reads go
 * through ReaderTest::read, which writes the text into the sandbox and builds a Description
 * against the fake drawing. Results are checked in three places: the description, the fake's
 * record of imports and kinds, and the messages printed. ReaderFilesTest's SetUp places a fixed
 * set of files before each test, so patterns can both match and miss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostprofile.h"
#include "model/reader/DependencyFiles.h"
#include "reader_fixture.h"

namespace {

TEST(DependencyPathTest, CompletePath) {
  struct Case {
    const wchar_t* given;
    const wchar_t* completed;
  };
  // A relative path is joined to the folder of the description file, so "deps\\*.dwg" becomes
  // "C:\\work\\deps\\*.dwg"; drive, UNC and root-relative paths stay as given.
  const Case cases[] = {
      {L"deps\\*.dwg", L"C:\\work\\deps\\*.dwg"},
      {L"D:\\lib\\a.dwg", L"D:\\lib\\a.dwg"},
      {L"\\\\server\\share\\a.dwg", L"\\\\server\\share\\a.dwg"},
      {L"\\lib\\a.dwg", L"\\lib\\a.dwg"},
  };
  for (const Case& c : cases) {
    std::wstring path = c.given;
    completePath(path, L"C:\\work\\desc.txt");
    EXPECT_EQ(c.completed, path) << c.given;
  }
}

TEST(DependencyPathTest, ExtensionsAndBlockNames) {
  // The extension is compared without regard to case, and only the last path part counts, so
  // ".dwg" in a folder name does not make "a.lin" a drawing.
  EXPECT_TRUE(hasExtension(L"C:\\a\\Plan.dwg", L".dwg"));
  EXPECT_TRUE(hasExtension(L"C:\\a\\PLAN.DWG", L".dwg"));
  EXPECT_TRUE(hasExtension(L"C:\\x.dwg\\a.dwg", L".dwg"));
  EXPECT_FALSE(hasExtension(L"C:\\x.dwg\\a.lin", L".dwg"));
  // The block name is the file name without folder or extension, in the file's own case.
  EXPECT_EQ(L"Valve", blockNameOfFile(L"C:\\blocks\\Valve.dwg"));
}

TEST(DependencyPathTest, RemovingNames) {
  using Names = std::vector<std::wstring>;
  struct Case {
    Names list, names, left;
  };
  // Every occurrence of each given name goes, with exact case; the results are sorted before
  // comparing because removal does not keep order.
  const Case cases[] = {
      {{L"a", L"b", L"c", L"b"}, {L"b"}, {L"a", L"c"}},
      {{L"a", L"b", L"c"}, {L"a"}, {L"b", L"c"}},
      {{L"a", L"B"}, {L"b"}, {L"B", L"a"}},  // letter case counts
      {{L"a", L"b"}, {}, {L"a", L"b"}},
      {{}, {L"a"}, {}},
      {{L"b", L"b"}, {L"b"}, {}},
  };
  for (const Case& c : cases) {
    Names list = c.list;
    removeNames(list, c.names);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, c.left) << c.list.size();
  }
  Names one = {L"x"};
  removeNameAt(one, 0);
  EXPECT_TRUE(one.empty());
  Names three = {L"x", L"y", L"z"};
  removeNameAt(three, 0);
  // Removing index 0 of {x, y, z} moves the last entry "z" into slot 0 and drops the end, giving
  // {z, y}.
  EXPECT_EQ(three, (Names{L"z", L"y"}));  // the last entry takes the place
}

class ReaderFilesTest : public ReaderTest {
 protected:
  // Files of several extensions and in mixed case; C:\other\valve.dwg has the block name of
  // blocks\Valve.dwg apart from letter case.
  void SetUp() override {
    sandbox.writeFile(L"C:\\work\\deps\\Layers.dwg", "x");
    sandbox.writeFile(L"C:\\work\\deps\\styles.dwt", "x");
    sandbox.writeFile(L"C:\\work\\deps\\notes.txt", "x");
    sandbox.writeFile(L"C:\\work\\deps\\lines.lin", "x");
    sandbox.writeFile(L"C:\\work\\fonts\\simple.shx", "x");
    sandbox.writeFile(L"C:\\work\\blocks\\Valve.dwg", "x");
    sandbox.writeFile(L"C:\\other\\valve.dwg", "x");
  }
  // Prefixes a minimal object, Pipe with flag 1 and priority 0 of type Line, to the property lines
  // given.
  static std::string object(const std::string& props) {
    return "obj_name\tPipe\t1\t0\nobj_type\tLine\n" + props;
  }
};

TEST_F(ReaderFilesTest, KeywordsWithTheWrongCountNameThemselves) {
  const char* keywords[] = {"blockreference", "blockreferencefile", "dimension", "font",  "layout",
                            "layer",          "linetype",           "mleader",   "mline", "pattern",
                            "textstyle"};
  for (const char* keyword : keywords) {
    // Each file keyword takes exactly one argument; two arguments give a line-1 error naming the
    // keyword, and the whole description comes back empty.
    const Description d = read(std::string(keyword) + "\ta\tb\n");
    // Widening char by char is exact here because every keyword is ASCII.
    std::wstring wide(keyword, keyword + std::char_traits<char>::length(keyword));
    EXPECT_EQ(L"1: error: invalid '" + wide + L"' definition\n", messages) << keyword;
    EXPECT_TRUE(isEmpty(d));
  }
}

TEST_F(ReaderFilesTest, NoMatchingFileEndsTheReading) {
  // A pattern that matches no file is an error without a line number, and it ends the reading with
  // an empty description.
  const Description d = read("layer\tdeps\\*.dxf\n");
  EXPECT_EQ(L"error: invalid path: 'C:\\work\\deps\\*.dxf'\n", messages);
  EXPECT_TRUE(isEmpty(d));
}

TEST_F(ReaderFilesTest, FilesOfOtherKindsAreSkippedSilently) {
  // The .txt file matches the pattern but is not a drawing, so it is skipped without a message;
  // nothing is imported, and the layer is reported missing.
  const Description d = read("layer\tdeps\\*.txt\n" + object("obj_prop\tlayer\twater\n"));
  drawing.present = {L"water"};
  EXPECT_EQ(L"warning: layer 'water' not found\n", messages);
  EXPECT_TRUE(drawing.imports.empty());
}

TEST_F(ReaderFilesTest, OneFileUnderTwoKeywordsIsImportedOnceWithBothKinds) {
  drawing.present = {L"water", L"standard", L"main"};
  // One file is named twice, in different case and by relative and absolute paths; the layout
  // pattern matches styles.dwt.
  const Description d = read(
      "layer\tdeps\\LAYERS.dwg\ntextstyle\tC:\\WORK\\deps\\layers.dwg\n"
      "layout\tdeps\\*.dwt\n" +
      object("obj_prop\tlayer\twater\nobj_prop\ttextstyle\tstandard\n"));
  EXPECT_EQ(L"", messages);
  ASSERT_EQ(
      (std::vector<std::wstring>{L"c:\\work\\deps\\layers.dwg", L"c:\\work\\deps\\styles.dwt"}),
      drawing.imports)
      << "files found without regard to case, paths lower-cased, in order";
  // Both keywords' kind bits are combined into the single import of the shared file.
  EXPECT_EQ(DependencyLayer | DependencyTextStyle | 0u, drawing.importedKinds[0]);
  EXPECT_EQ(static_cast<std::uint32_t>(DependencyLayout), drawing.importedKinds[1]);
  // The description records the same lower-cased paths it imported, in the same order.
  EXPECT_EQ(drawing.imports, d.dependencyFiles);
}

TEST_F(ReaderFilesTest, UpperCaseExtensionsAreAccepted) {
  sandbox.writeFile(L"C:\\work\\up\\PLAN.DWG", "x");
  // A pattern without an extension still takes PLAN.DWG as a drawing despite the upper case.
  const Description d = read("layer\tup\\*\n" + object("obj_prop\tlayer\twater\n"));
  EXPECT_EQ(std::vector<std::wstring>{L"c:\\work\\up\\plan.dwg"}, drawing.imports);
}

TEST_F(ReaderFilesTest, FilesNotNeededAreNotRead) {
  // No object uses a layer or linetype, so no file is imported, and files that supply nothing
  // needed are not recorded either.
  const Description d = read("layer\tdeps\\*.dwg\nlinetype\tdeps\\*\n" + object(""));
  EXPECT_EQ(L"", messages);
  EXPECT_TRUE(drawing.imports.empty());
  EXPECT_TRUE(d.dependencyFiles.empty());
}

TEST_F(ReaderFilesTest, EarlierFileSuppliesAndLaterOneIsNotAskedAgain) {
  sandbox.writeFile(L"C:\\work\\more\\b.dwg", "x");
  sandbox.writeFile(L"C:\\work\\more\\a.dwg", "x");
  // a.dwg is written second yet is imported first, at index 0, as the index checks below show.
  drawing.supplies[L"c:\\work\\more\\a.dwg"][static_cast<int>(ItemKind::Layer)] = {L"water"};
  drawing.supplies[L"c:\\work\\more\\b.dwg"][static_cast<int>(ItemKind::Layer)] = {L"water",
                                                                                   L"gas"};
  drawing.supplies[L"c:\\work\\more\\b.dwg"][static_cast<int>(ItemKind::Linetype)] = {L"dash"};
  const Description d = read("layer\tmore\\*.dwg\nlinetype\tmore\\b.dwg\n" +
                             object("obj_prop\tlayer\twater\nobj_prop\tlinetype\tdash\n"));
  EXPECT_EQ(L"", messages);
  ASSERT_EQ(2u, drawing.imports.size());
  // a.dwg already supplied water, so b.dwg is asked only for linetypes; in the fake an empty list
  // would take every name, so the layer kind is left out.
  EXPECT_EQ(static_cast<std::uint32_t>(DependencyLinetype), drawing.importedKinds[1])
      << "layers are all supplied: not asked for (an empty list would take them all)";
  // Each name maps to the index of the import that supplied it: water to 0 (a.dwg), dash to 1
  // (b.dwg), and gas, never asked for, to nothing.
  EXPECT_EQ(0, d.layerFiles.at(L"water"));
  EXPECT_EQ(1, d.linetypeFiles.at(L"dash"));
  EXPECT_FALSE(d.layerFiles.contains(L"gas"));
}

TEST_F(ReaderFilesTest, ImportFailureEndsTheReading) {
  // The fake fails this import, which is an error naming the lower-cased path and ends the
  // reading.
  drawing.unreadable = {L"c:\\work\\deps\\layers.dwg"};
  const Description d = read("layer\tdeps\\*.dwg\n" + object("obj_prop\tlayer\twater\n"));
  EXPECT_EQ(L"error: unable to load 'c:\\work\\deps\\layers.dwg'\n", messages);
  EXPECT_TRUE(isEmpty(d));
}

TEST_F(ReaderFilesTest, FontsAreMadeKnownToTheHost) {
  // The host profile value is seeded so the font folder appended to it can be checked exactly.
  ASSERT_TRUE(hostProfileSet(L"ACAD", L"C:\\support"));
  const Description d = read("font\tfonts\\*.shx\nlinetype\tdeps\\*\n" + object(""));
  EXPECT_EQ(L"", messages);
  // The font's folder is added after the existing value, each entry ending in ';', with no import
  // made; the object is still read.
  EXPECT_EQ(L"C:\\support;C:\\work\\fonts;", hostProfileGet(L"ACAD").value_or(L""));
  EXPECT_EQ(1u, d.objects.size());
}

TEST_F(ReaderFilesTest, FontThatCannotBeLoadedEmptiesTheDescriptionAtTheEnd) {
  // A support path longer than the host hands out: the font's folder cannot be added.
  ASSERT_TRUE(hostProfileSet(L"ACAD", std::wstring(70000, L'x')));
  const Description d = read("font\tfonts\\*.shx\n" + object("") + "frobnicate\n");
  EXPECT_EQ(
      L"error: unable to load 'C:\\work\\fonts\\simple.shx'\n"
      L"4: error: invalid syntax: 'frobnicate'\n",
      messages)
      << "later lines are still read";
  EXPECT_TRUE(isEmpty(d));
  // With no later error, the font failure alone still leaves an empty description.
  EXPECT_TRUE(isEmpty(read("font\tfonts\\*.shx\n" + object(""))));
  EXPECT_EQ(L"error: unable to load 'C:\\work\\fonts\\simple.shx'\n", messages);
}

TEST_F(ReaderFilesTest, BlockReferenceFilesServeBlocksWithoutWarnings) {
  // Three lines name valve drawings in two folders and two letter cases; entries are keyed by the
  // lower-cased block name, and the first file found keeps the entry.
  const Description d = read(
      "blockreferencefile\tblocks\\*.dwg\nblockreferencefile\tC:\\other\\valve.dwg\n"
      "blockreferencefile\tC:\\other\\*.dwg\n" +
      object("obj_prop\tblockname\tVALVE\nobj_prop\tlayer\twater\n"));
  drawing.present = {L"water"};
  // Block files are not imported, so the block name VALVE draws no warning and only the layer
  // warning remains.
  EXPECT_EQ(L"warning: layer 'water' not found\n", messages);
  ASSERT_EQ(1u, d.blockReferenceFiles.size());
  const auto& entry = d.blockReferenceFiles.at(L"valve");
  EXPECT_EQ(L"c:\\work\\blocks\\valve.dwg", entry.first) << "the first file is kept";
  EXPECT_EQ(L"Valve", entry.second);
  EXPECT_TRUE(drawing.imports.empty());
}

TEST_F(ReaderFilesTest, UnusedBlockReferenceFilesAreDropped) {
  // No object names the block, so its file entry is dropped.
  const Description d = read("blockreferencefile\tblocks\\*.dwg\n" + object(""));
  EXPECT_TRUE(d.blockReferenceFiles.empty());
}

TEST_F(ReaderTest, MissingNamesAreWarnedKindByKind) {
  drawing.present = {L"present"};
  // A "*" in a name list or as a value is never reported, so only l2 of "l2,*" is warned.
  const Description d = read(
      "obj_name\tA\t1\t0\nobj_type\tLine\nobj_prop\ttextstyle\tts\nobj_prop\tpattern\tpat\n"
      "obj_prop\tlayer\tpresent\tl2,*\nobj_prop\tblockname\tblk\nobj_prop\tlinetype\t*\n"
      "obj_prop\tdimensionstyle\tds\nobj_prop\tmlinestyle\tml\nobj_prop\tmleaderstyle\tmld\n");
  // Warnings come sorted by the kind's label, not in line order, and the labels differ from the
  // property names (dimensionstyle is reported as dimension).
  EXPECT_EQ(
      L"warning: block 'blk' not found\nwarning: dimension 'ds' not found\n"
      L"warning: layer 'l2' not found\nwarning: mleader 'mld' not found\n"
      L"warning: mline 'ml' not found\nwarning: pattern 'pat' not found\n"
      L"warning: textstyle 'ts' not found\n",
      messages);
  EXPECT_EQ(1u, d.objects.size()) << "warnings leave the description complete";
}

TEST_F(ReaderTest, DescriptionWithoutObjectsStillSetsItsVariables) {
  // Variables outside any object are written to the drawing while reading, as NAME=value in file
  // order.
  const Description d = read("variable\tCLAYER\twater\nvariable\tLUPREC\t2\n");
  EXPECT_EQ(L"", messages);
  EXPECT_EQ((std::vector<std::wstring>{L"CLAYER=water", L"LUPREC=2"}), drawing.written);
  EXPECT_EQ(kPath, d.path);
}

}  // namespace

namespace {

TEST_F(ReaderTest, SampleNetworkReadsCompletely) {
  // Run from the test folder, or anywhere with the source folder in the environment.
  const char* source = std::getenv("VTX_SOURCE_DIR");
  // With no VTX_SOURCE_DIR the fixture path is taken relative to the working folder.
  const std::string folder = source != nullptr ? std::string(source) + "/tests/model/" : "";
  std::ifstream file(folder + "fixtures/sample_network.txt");
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  // The two expected warnings name the only layer and linetype of the sample missing from this
  // list.
  drawing.present = {L"hydrant",       L"net-light",     L"net-light-text", L"net-road-axis",
                     L"net-road-old",  L"net-sewer",     L"net-sewer-fit",  L"net-water",
                     L"net-water-fit", L"net-water-old", L"center",         L"continuous"};
  const Description d = read(text.str());
  EXPECT_EQ(L"warning: layer 'net-road-edge' not found\nwarning: linetype 'dashed' not found\n",
            messages);
  EXPECT_EQ(9u, d.objects.size());
  EXPECT_EQ(9, d.countObjects(d.classRoot));
  EXPECT_EQ(4, d.countClassObjects(L"utilities") - d.countClassObjects(L"lighting"));
  EXPECT_FALSE(d.objects.at(L"old road axis").drawable);
  // The table names come out in ascending order.
  EXPECT_EQ((std::vector<std::wstring>{L"fitting", L"light", L"pipe", L"road"}), [&] {
    std::vector<std::wstring> names;
    for (const auto& [name, keys] : d.tableKeys) names.push_back(name);
    return names;
  }());
  const ODTableDefinition& road = d.objects.at(L"road axis").definition.tables.at(0);
  // Field 4 of the first table of "road axis" carries a default value and exactly the const flag.
  EXPECT_EQ(L"Town works department", road.fields.at(4).defaultValue);
  EXPECT_EQ(FieldFlagConst, road.fields.at(4).flags);
  ASSERT_EQ(1u, d.variables.size());
  EXPECT_EQ(1u, d.objects.at(L"water main").variables.size());
}

}  // namespace
