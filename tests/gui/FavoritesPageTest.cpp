// The Favorites page: adding, drag and drop, label editing, its menus and its list file.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "afxmenu.h"
#include "gui/ListFile.h"
#include "hostui.h"
#include "resources/ResourceIds.h"
#include "uidriver.h"

using namespace guitest;
namespace ui = host::ui;

namespace {

std::size_t countCancels(const std::wstring& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find(L"*Cancel*"); at != std::wstring::npos;
       at = text.find(L"*Cancel*", at + 1))
    ++n;
  return n;
}

class FavoritesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    gui_.refreshTree(&description_);
    favorites_.loadFavorites(listFile());
  }
  std::wstring listFile() const { return descriptionPath() + L".favorites"; }
  HTREEITEM root(int index) {
    HTREEITEM item = favorites_.tree().GetRootItem();
    while (item && index-- > 0) item = favorites_.tree().GetNextSiblingItem(item);
    return item;
  }
  std::wstring kinds() {
    std::wstring out;
    for (HTREEITEM h = root(0); h; h = favorites_.tree().GetNextSiblingItem(h))
      out += std::to_wstring(favorites_.tree().GetItemData(h));
    return out;
  }
};

TEST_F(FavoritesTest, AddingChecksObjectsButNotLabels) {
  favorites_.addItem(L"Pipe", FavoriteItemKind::Object);
  struct Case {
    const wchar_t* text;
    int kind;
    const wchar_t* after;
  } cases[] = {
      {L"PIPE", 0, L"Pipe;"},         // already there, other letter case
      {L"Nowhere", 0, L"Pipe;"},      // unknown name
      {L"Roads", 0, L"Pipe;Roads;"},  // a class is known and accepted
      {L"ROADS", 0, L"Pipe;Roads;"},
      {L"Ghost", 0, L"Pipe;Roads;"},  // not shown in the tree
      {L"Valve", 0, L"Pipe;Roads;Valve;"},
      {L"Pipe", 1, L"Pipe;Roads;Valve;Pipe;"},  // labels are never checked
      {L"pipe", 2, L"Pipe;Roads;Valve;Pipe;pipe;"},
      {L"Notes", 0, L"Pipe;Roads;Valve;Pipe;pipe;"},
  };
  for (const Case& c : cases) {
    favorites_.addItem(c.text, c.kind);
    EXPECT_EQ(rootTexts(favorites_.tree()), c.after) << c.kind;
  }
  favorites_.addItem(L"Sign", 1);
  favorites_.addItem(L"Sign", 0);  // a label of that text already exists
  EXPECT_EQ(kinds(), L"000121");
  GUIFavorites unlinked;
  unlinked.addItem(L"Pipe", 0);  // no Classification page: nothing, no window needed
}

TEST_F(FavoritesTest, DragAndDropReordersAndKeepsTheKind) {
  favorites_.addItem(L"Pipe", 0);
  favorites_.addItem(L"Notes", 1);
  favorites_.addItem(L"Valve", 0);
  struct Case {
    int from, onto;  // -1: empty space below the items
    const wchar_t* after;
    const wchar_t* kinds;
  } cases[] = {
      {2, 0, L"Pipe;Valve;Notes;", L"001"},
      {0, -1, L"Valve;Notes;Pipe;", L"010"},
      {1, 1, L"Valve;Notes;Pipe;", L"010"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(
        ui::dragTreeItem(&favorites_.tree(), root(c.from), c.onto < 0 ? nullptr : root(c.onto)));
    EXPECT_EQ(rootTexts(favorites_.tree()), c.after);
    EXPECT_EQ(kinds(), c.kinds);
    EXPECT_FALSE(favorites_.tree().dragging());
    EXPECT_EQ(favorites_.tree().GetDropHilightItem(), nullptr);
  }
  EXPECT_EQ(favorites_.snapshot(), L"Valve\t0\nNotes\t1\nPipe\t0\n");
}

TEST_F(FavoritesTest, LabelsAreMadeOnEmptySpaceAndEditedInPlace) {
  favorites_.addItem(L"Pipe", 0);
  // Right click on empty space, then Esc: the new empty label goes again.
  ASSERT_TRUE(ui::rightClickTreeItem(&favorites_.tree(), nullptr));
  ASSERT_NE(favorites_.tree().GetEditControl(), nullptr);
  ASSERT_TRUE(ui::finishLabelEdit(&favorites_.tree(), L"", true));
  pump();
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Pipe;");
  // Typed text stays as a label; a tab typed into it becomes a blank.
  ASSERT_TRUE(ui::rightClickTreeItem(&favorites_.tree(), nullptr));
  ASSERT_TRUE(ui::finishLabelEdit(&favorites_.tree(), L"Street\tfurniture", false));
  pump();
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Pipe;Street furniture;");
  EXPECT_EQ(kinds(), L"01");
  // Renaming to an empty text keeps the old one.
  favorites_.tree().EditLabel(root(1));
  ASSERT_TRUE(ui::finishLabelEdit(&favorites_.tree(), L"", false));
  pump();
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Pipe;Street furniture;");
  // Object items refuse editing.
  favorites_.tree().EditLabel(root(0));
  EXPECT_EQ(favorites_.tree().GetEditControl(), nullptr);
  EXPECT_EQ(favorites_.snapshot(), L"Pipe\t0\nStreet furniture\t1\n");
}

TEST_F(FavoritesTest, DeleteKeyAndMenuRemoveItems) {
  favorites_.addItem(L"Pipe", 0);
  favorites_.addItem(L"Notes", 1);
  favorites_.addItem(L"Valve", 0);
  favorites_.tree().SelectItem(root(1));
  favorites_.tree().SetFocus();
  ASSERT_TRUE(ui::pressKey(VK_DELETE, &favorites_.tree()));
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Pipe;Valve;");
  choose(res::kRemoveObjectFromFavorites);
  ASSERT_TRUE(ui::rightClickTreeItem(&favorites_.tree(), root(0)));
  pump();
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Valve;");
  EXPECT_EQ(favorites_.snapshot(), L"Valve\t0\n");
}

TEST_F(FavoritesTest, MenusAndDoubleClickSendObjectStrings) {
  favorites_.addItem(L"Pipe", 0);
  favorites_.addItem(L"Notes", 1);
  struct Case {
    UINT id;
    const wchar_t* text;
  } cases[] = {
      {32825, L"vemtrax_classify Pipe\n"},       {32834, L"vemtrax_restore Pipe\n"},
      {32826, L"vemtrax_remove Pipe\n"},         {32827, L"vemtrax_sel Pipe\n"},
      {32828, L"vemtrax_sel_ext Pipe\n1 0 1\n"}, {32829, L"vemtrax_sel_ext Pipe\n1 0 0\n"},
      {32830, L"vemtrax_sel_ext Pipe\n1 1 1\n"}, {32831, L"vemtrax_sel_ext Pipe\n1 1 0\n"},
  };
  for (const Case& c : cases) {
    clearSent();
    focusAway();
    ui::clearShownMenus();
    choose(c.id);
    ASSERT_TRUE(ui::rightClickTreeItem(&favorites_.tree(), root(0)));
    ASSERT_EQ(ui::shownMenus().size(), 1u);
    pump();
    EXPECT_EQ(sent(), c.text);
    EXPECT_TRUE(frameHasFocus());
  }
  // A label shows its own menu.
  ui::clearShownMenus();
  ASSERT_TRUE(ui::rightClickTreeItem(&favorites_.tree(), root(1)));
  ASSERT_EQ(ui::shownMenus().size(), 1u);
  EXPECT_EQ(ui::shownMenus()[0].entries.size(), 1u);

  // Double click: the running command is cancelled first; a label sends nothing more.
  for (int index : {0, 1}) {
    std::wstring queued;
    session_.user().line(L"_.line").act([&] {
      ASSERT_TRUE(ui::doubleClickTreeItem(&favorites_.tree(), root(index)));
      queued = session_.editor().input().bufferText();
      session_.editor().input().clear();
    });
    const std::size_t cancelsBefore = countCancels(transcript());
    session_.run();
    EXPECT_EQ(queued, index == 0 ? L"vemtrax_draw Pipe\n" : L"");
    EXPECT_EQ(countCancels(transcript()), cancelsBefore + 1) << transcript();
  }
}

TEST_F(FavoritesTest, ButtonsOpenTheClassificationMenus) {
  clearSent();
  ui::clearShownMenus();
  choose(res::kReloadDescription);
  ASSERT_TRUE(ui::clickButton(favorites_.GetDlgItem(res::kListFileButton)));
  ASSERT_EQ(ui::shownMenus().size(), 1u);
  EXPECT_EQ(ui::shownMenus()[0].owner, gui_.GetSafeHwnd());
  pump();
  EXPECT_EQ(sent(), L"vemtrax_reload\n");
}

TEST_F(FavoritesTest, FileRoundTripKeepsNonAsciiNamesLabelsAndKinds) {
  description_.objects[L"straße"].drawable = true;
  description_.objects[L"straße"].definition = ObjectDefinition(L"Straße", L"Line");
  description_.classRoot.objects.push_back(L"straße");
  gui_.refreshTree(&description_);
  sandbox_.writeFile(listFile(),
                     "\xEF\xBB\xBFStra\xC3\x9F"
                     "e\t0\r\n"
                     "Valve\t0\r\n"
                     "Roads\t0\r\n"  // a class
                     "VALVE\t0\r\n"  // duplicate object
                     "Gone\t0\r\n"   // unknown object
                     "  Caf\xC3\xA9 \xE2\x82\xAC\t1  \r\n"
                     "no tab here\r\n"
                     "\r\n"
                     "Odd\t2\r\n"
                     "Pipe\tx\r\n");  // a kind that is no number: an object
  favorites_.loadFavorites(listFile());
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Straße;Valve;Roads;Café €;Odd;Pipe;");
  EXPECT_EQ(kinds(), L"000120");
  EXPECT_FALSE(favorites_.saveFavorites(listFile())) << "an unchanged list is not written back";

  favorites_.addItem(L"Tap", 0);
  favorites_.updateFavorites();
  EXPECT_TRUE(favorites_.saveFavorites(L"c:\\WORK\\roads.TXT.favorites")) << "letter case ignored";
  EXPECT_EQ(sandbox_.readFile(listFile()),
            "\xEF\xBB\xBF"
            "Stra\xC3\x9F"
            "e\t0\r\nValve\t0\r\nRoads\t0\r\n"
            "Caf\xC3\xA9 \xE2\x82\xAC\t1\r\nOdd\t2\r\nPipe\t0\r\nTap\t0\r\n");
  favorites_.loadFavorites(listFile());
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Straße;Valve;Roads;Café €;Odd;Pipe;Tap;");
}

TEST_F(FavoritesTest, SavingIsGuardedByTheFileTheListBelongsTo) {
  favorites_.addItem(L"Pipe", 0);
  favorites_.updateFavorites();
  EXPECT_FALSE(favorites_.saveFavorites(L"C:\\work\\Other.txt.favorites"));
  EXPECT_FALSE(sandbox_.exists(L"C:\\work\\Other.txt.favorites"));

  // Another description shown now: the snapshot still names the former file.
  Description other = sampleDescription(L"C:\\work\\Other.txt");
  gui_.refreshTree(&other);
  EXPECT_FALSE(favorites_.saveFavorites(L"C:\\work\\Other.txt.favorites"));
  EXPECT_TRUE(favorites_.saveFavorites(listFile()));

  // A file that cannot be written: the warning, false, and the list stays.
  gui_.refreshTree(&description_);
  favorites_.updateFavorites();
  host::win::setFileFaults({true, false, false});
  EXPECT_FALSE(favorites_.saveFavorites(listFile()));
  host::win::setFileFaults({});
  EXPECT_NE(transcript().find(L"warning: unable to open 'C:\\work\\Roads.txt.favorites'"),
            std::wstring::npos);
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Pipe;");
}

TEST_F(FavoritesTest, AFailedDescriptionNeitherLosesNorOverwritesTheList) {
  sandbox_.writeFile(listFile(), "Pipe\t0\nNotes\t1\n");
  Description failed;  // a reading error leaves the description empty, its path too
  gui_.refreshTree(&failed);
  favorites_.loadFavorites(listFile());
  favorites_.addItem(L"More", 1);
  favorites_.updateFavorites();
  EXPECT_FALSE(favorites_.saveFavorites(listFile()));
  EXPECT_EQ(sandbox_.readFile(listFile()), "Pipe\t0\nNotes\t1\n");
}

// A reload that fails after the list was read whole: a change made meanwhile is written at the
// next save, as the Recent page keeps its own.
TEST_F(FavoritesTest, AChangeWhileAReloadHadFailedIsSaved) {
  sandbox_.writeFile(listFile(), "Pipe\t0\nNotes\t1\nValve\t0\n");
  favorites_.loadFavorites(listFile());
  Description failed;
  gui_.refreshTree(&failed);
  favorites_.tree().SelectItem(root(1));
  favorites_.tree().SetFocus();
  ASSERT_TRUE(ui::pressKey(VK_DELETE, &favorites_.tree()));
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Pipe;Valve;");
  EXPECT_TRUE(favorites_.saveFavorites(listFile()));  // the next reload saves first
  EXPECT_EQ(sandbox_.readFile(listFile()), "\xEF\xBB\xBFPipe\t0\r\nValve\t0\r\n");
}

}  // namespace

namespace {

TEST_F(FavoritesTest, ObjectImagesFollowARebuiltImageList) {
  sandbox_.writeFile(L"C:\\work\\pipe.bmp", bmpBytes(18, 18, RGB(0, 128, 0)));
  Description withIcon = sampleDescription(descriptionPath(), L"C:\\work\\pipe.bmp");
  gui_.refreshTree(&withIcon);
  favorites_.addItem(L"Pipe", 0);
  int image = -1, selected = -1;
  ASSERT_TRUE(favorites_.tree().GetItemImage(root(0), image, selected));
  EXPECT_EQ(image, 1);
  gui_.refreshTree(&description_);  // Pipe has no icon any more
  ASSERT_TRUE(favorites_.tree().GetItemImage(root(0), image, selected));
  EXPECT_EQ(image, 0);
}

}  // namespace
