// The palette sets and the steps by which load, reload, draw and unload keep them in step with
// the description: lists read after a load and when the set is made, written before a reload
// and at unload, the Classification tree and the Properties page following the description.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PropertiesFixture.h"
#include "aduipaletteset.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "gui/GUIDefinePalette.h"
#include "gui/GUIPalettes.h"
#include "gui/PaletteSets.h"
#include "hostpath.h"

using namespace testing_gui;

namespace {

// Runs on top of PropertiesTest, so the Properties set already exists, and gives each test its own
// folder named after the test with the description at net.txt inside it.
class PaletteStepsTest : public PropertiesTest {
 protected:
  void SetUp() override {
    PropertiesTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The host's files live in its own sandbox, one per test process.
    const std::string folder = std::string("C:\\steps_") + info->name();
    // The narrow name is widened one char at a time, which holds because test names are C++
    // identifiers.
    const std::wstring windowsFolder(folder.begin(), folder.end());
    dir_ = hostRealPath(windowsFolder);
    std::filesystem::create_directories(dir_);
    path_ = windowsFolder + L"\\net.txt";
    description_.path = path_;
    g_descriptionPath = path_.c_str();
  }
  void TearDown() override {
    // The base TearDown runs the unload step while the folder still exists; only then is the
    // folder removed.
    PropertiesTest::TearDown();
    g_descriptionPath.Empty();
    std::filesystem::remove_all(dir_);
  }
  // For L".recent" this gives the real path of net.txt.recent inside the test's folder.
  std::string real(const wchar_t* extension) { return hostRealPath(path_ + extension); }
  bool exists(const wchar_t* extension) { return std::filesystem::exists(real(extension)); }
  // A file that does not exist gives an empty string.
  std::string read(const wchar_t* extension) {
    std::ifstream in(real(extension));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
  std::wstring path_;
};

TEST_F(PaletteStepsTest,
       TheGuiSetIsMadeOnceWithItsThreePalettesAndReadsTheListsOfALoadedDescription) {
  runPaletteStep(paletteUi().showClassification);
  // The second step finds the set already made and makes no other one.
  runPaletteStep(paletteUi().showClassification);
  ASSERT_NE(g_guiPaletteSet, nullptr);
  EXPECT_EQ(g_guiPaletteSet->GetPaletteCount(), 3);
  EXPECT_EQ(g_guiPaletteSet->GetPalette(0)->GetName(), L"Classification");
  EXPECT_EQ(g_guiPaletteSet->GetPalette(1)->GetName(), L"Recent");
  EXPECT_EQ(g_guiPaletteSet->GetPalette(2)->GetName(), L"Favorites");
  EXPECT_EQ(host::ui::findPaletteSet(L"VEMTRAX_GUI"), g_guiPaletteSet);
  EXPECT_EQ(g_classificationPalette->page.description(), &description_);
  EXPECT_EQ(g_recentPalette->page.classification(), &g_classificationPalette->page);
  EXPECT_EQ(g_classificationPalette->page.favorites(), &g_favoritesPalette->page);
  // Read at creation, so what the user adds now is written at unload.
  EXPECT_EQ(g_recentPalette->page.listFile(), path_ + L".recent");
  g_favoritesPalette->page.addItem(L"Valve", Object);
  g_favoritesPalette->page.updateFavorites();
  runPaletteStep(paletteUi().unload);
  EXPECT_TRUE(exists(L".recent"));
  EXPECT_TRUE(exists(L".favorites"));
}

TEST_F(PaletteStepsTest, DrawReloadAndUnloadWriteTheListsOnlyWhileADescriptionIsLoaded) {
  runPaletteStep(paletteUi().showClassification);
  g_favoritesPalette->page.addItem(L"Meter", Object);
  g_favoritesPalette->page.updateFavorites();
  // Two requests differing only in letter case leave a single Recent item whose count is 1.
  paletteUi().drawRequested(L"Valve");
  paletteUi().drawRequested(L"valve");
  ASSERT_EQ(g_recentPalette->page.items().size(), 1u);
  EXPECT_EQ(g_recentPalette->page.items()[0].count, 1);

  // The lists are written before the reload; .recent is then removed so that the unload below can
  // show it writes nothing.
  runPaletteStep(paletteUi().beforeReload);
  EXPECT_NE(read(L".recent").find("Valve\t1"), std::string::npos);
  EXPECT_NE(read(L".favorites").find("Meter"), std::string::npos);
  std::filesystem::remove(real(L".recent"));

  // The description goes: no page keeps it.
  runPaletteStep(paletteUi().descriptionGoing);
  EXPECT_EQ(g_classificationPalette->page.description(), nullptr);
  // With no current description the unload writes no list, yet still destroys every set and clears
  // each palette pointer, the fixture's Properties set included.
  g_currentDescription = nullptr;
  runPaletteStep(paletteUi().unload);
  EXPECT_FALSE(exists(L".recent"));
  EXPECT_EQ(g_guiPaletteSet, nullptr);
  EXPECT_EQ(g_classificationPalette, nullptr);
  EXPECT_EQ(g_recentPalette, nullptr);
  EXPECT_EQ(g_favoritesPalette, nullptr);
  EXPECT_EQ(g_propertiesPaletteSet, nullptr);
  EXPECT_TRUE(host::ui::paletteSets().empty());
}

TEST_F(PaletteStepsTest, ALoadReadsTheNewListsAndHandsTheNewDescriptionToEveryPage) {
  { std::ofstream(real(L".recent")) << "Hydrant\t4\n"; }
  runPaletteStep(paletteUi().showClassification);
  // After the description goes, afterLoad hands the same description back to each page and rereads
  // the Recent list from the file.
  runPaletteStep(paletteUi().descriptionGoing);
  EXPECT_EQ(page().description(), nullptr);
  runPaletteStep(paletteUi().afterLoad);
  EXPECT_EQ(page().description(), &description_);
  EXPECT_EQ(g_classificationPalette->page.description(), &description_);
  ASSERT_EQ(g_recentPalette->page.items().size(), 1u);
  EXPECT_EQ(g_recentPalette->page.items()[0].text, L"Hydrant");
}

TEST_F(PaletteStepsTest, UnloadWithoutAnyPaletteSetWritesNothing) {
  // The first unload removes the fixture's Properties set, so the second finds no set at all;
  // neither writes a list.
  runPaletteStep(paletteUi().unload);  // the Properties set of the fixture
  runPaletteStep(paletteUi().unload);
  EXPECT_FALSE(exists(L".recent"));
  EXPECT_FALSE(exists(L".favorites"));
}

}  // namespace
