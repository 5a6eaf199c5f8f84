// The Classification page: tree shape, icons, search, double click and its menus.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "afxmenu.h"
#include "commands/frame/CommandLine.h"
#include "hostui.h"
#include "resources/ResourceIds.h"
#include "uidriver.h"

using namespace guitest;
namespace ui = host::ui;

namespace {

// Fixture helpers: search types text into the page's search edit, and item finds a tree item by a
// slash-separated path of captions such as "Roads/Small/Tap".
class ClassificationTest : public PageTest {
 protected:
  void search(const std::wstring& text) {
    // An ASSERT in a void helper ends only this helper, not the calling test; the failure is still
    // recorded.
    ASSERT_TRUE(ui::typeText(gui_.GetDlgItem(res::kSearchEdit), text));
  }
  HTREEITEM item(const std::wstring& path) { return ui::findTreeItem(&gui_.tree(), path); }
};

// treeText prints children in parentheses and siblings separated by commas. findNode ignores case,
// as "SMALL" and "pipe" show, and returns -1 when it finds no node.
TEST_F(ClassificationTest, TreeShowsFlaggedClassesWithObjectsThenTopLevelObjects) {
  gui_.refreshTree(&description_);
  EXPECT_EQ(treeText(gui_.tree()), L"Roads(Small(Tap),Pipe,Valve),Empty,Sign");
  EXPECT_GT(gui_.findNode(L"SMALL"), 0);
  EXPECT_GT(gui_.findNode(L"pipe"), 0);
  EXPECT_EQ(gui_.findNode(L"Pump"), -1);     // below a class with its flag off
  EXPECT_EQ(gui_.findNode(L"missing"), -1);  // listed but not described
  EXPECT_EQ(gui_.findNode(L"Ghost"), -1);    // not drawable
  // nodeName gives the name as the description stores it (lowercase "tap"), while the tree caption
  // reads "Tap".
  EXPECT_EQ(gui_.nodeName(gui_.findNode(L"Tap")), L"tap");
  EXPECT_EQ(gui_.descriptionPath(), L"C:\\work\\Roads.txt");

  // A null description empties the tree. It also drops every node and image lookup and clears the
  // stored description path.
  gui_.refreshTree(nullptr);
  EXPECT_EQ(treeText(gui_.tree()), L"");
  EXPECT_EQ(gui_.findNode(L"pipe"), -1);
  int image = 0, selected = 0;
  EXPECT_FALSE(gui_.getObjectImage(image, selected, L"Pipe"));
  EXPECT_EQ(gui_.descriptionPath(), L"");
}

// Each case writes a solid red bitmap and checks the 18x18 image-list entry. A 36x18 icon is
// halved to 18x9 and centred in rows 4..12, since (18-9)/2 rounds down to 4. Icons of 9x9 and
// 18x18 fill the whole square. The last case writes no file.
TEST_F(ClassificationTest, IconsAreScaledIntoEighteenPixelsOnWhite) {
  struct Case {
    int width, height;
    int firstRow, lastRow, lastColumn;  // the coloured rectangle; firstRow -1: none
  } cases[] = {{36, 18, 4, 12, 17}, {9, 9, 0, 17, 17}, {18, 18, 0, 17, 17}, {0, 0, -1, -1, -1}};
  const COLORREF red = RGB(200, 0, 0);
  for (const Case& c : cases) {
    const std::wstring icon = L"C:\\work\\icon" + std::to_wstring(c.width) + L".bmp";
    // A zero width writes nothing, so the description points at an icon file that does not exist.
    if (c.width) sandbox_.writeFile(icon, bmpBytes(c.width, c.height, red));
    Description d = sampleDescription(L"C:\\work\\Roads.txt", icon);
    gui_.refreshTree(&d);
    int image = -1, selected = -1;
    const bool found = gui_.getObjectImage(image, selected, L"PIPE");
    // With no icon file, getObjectImage reports false and the Pipe item keeps image index 0.
    if (c.firstRow < 0) {
      EXPECT_FALSE(found) << "a missing icon file gives the default image";
      int defaultImage = -1, s = -1;
      HTREEITEM pipe = item(L"Roads/Pipe");
      ASSERT_TRUE(gui_.tree().GetItemImage(pipe, defaultImage, s));
      EXPECT_EQ(defaultImage, 0);
      continue;
    }
    ASSERT_TRUE(found);
    // One image index serves both the normal and the selected state.
    EXPECT_EQ(image, selected);
    const auto* images = ui::imageListImages(gui_.imageList()->GetSafeHandle());
    ASSERT_NE(images, nullptr);
    // The returned index selects the stored image inside the page's image list.
    const auto& px = (*images)[static_cast<std::size_t>(image)].pixels;
    ASSERT_EQ(px.width, 18);
    ASSERT_EQ(px.height, 18);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) {
        // lastColumn is 17 in every case that draws, so only the rows differ between cases; every
        // pixel outside the rectangle must be white.
        const bool inside = y >= c.firstRow && y <= c.lastRow && x <= c.lastColumn;
        EXPECT_EQ(px.at(x, y), inside ? red : RGB(255, 255, 255))
            << c.width << "x" << c.height << " at " << x << "," << y;
      }
  }
}

// Every keystroke refilters the tree. "ip" after "ap" has the same length but gives a different
// tree. Matching ignores case, as "ROADS" shows. An empty search restores the full tree.
TEST_F(ClassificationTest, SearchRefiltersOnEveryChangeOfText) {
  gui_.refreshTree(&description_);
  struct Step {
    const wchar_t* text;
    const wchar_t* tree;
  } steps[] = {
      {L"a", L"Roads(Small(Tap),Valve)"},
      {L"ap", L"Roads(Small(Tap))"},
      {L"ip", L"Roads(Pipe)"},  // same length as before: still refiltered
      {L"ROADS", L"Roads"},     // a class that matches shows without its unmatched objects
      {L"zz", L""},             // nothing matches: the tree empties
      {L"", L"Roads(Small(Tap),Pipe,Valve),Empty,Sign"},
  };
  for (const Step& s : steps) {
    search(s.text);
    EXPECT_EQ(treeText(gui_.tree()), s.tree)
        << "search " << std::string(s.text, s.text + wcslen(s.text));
  }
  // These two refreshes set a search that matches nothing, which the refresh does not apply,
  // against one that matches, which the refresh keeps.
  search(L"zz");
  gui_.refreshTree(&description_);  // a refresh never hides the whole tree
  EXPECT_EQ(treeText(gui_.tree()), L"Roads(Small(Tap),Pipe,Valve),Empty,Sign");
  search(L"pi");
  gui_.refreshTree(&description_);  // the search text is applied again
  EXPECT_EQ(treeText(gui_.tree()), L"Roads(Pipe)");
}

// An object listed in two classes appears under each matching class. Searching "empty" shows that
// class alone, even though it now lists Valve.
TEST_F(ClassificationTest, SearchShowsAnObjectListedInTwoClassesUnderEach) {
  description_.classRoot.children[2].objects.push_back(L"valve");  // Empty lists Valve too
  gui_.refreshTree(&description_);
  search(L"val");
  EXPECT_EQ(treeText(gui_.tree()), L"Roads(Valve),Empty(Valve)");
  search(L"empty");
  EXPECT_EQ(treeText(gui_.tree()), L"Empty");
}

// Each case starts _.line in a scripted session. While the line waits for input, the item is
// double-clicked, and the input buffer then holds what the page sent. A class item sends only the
// cancel prefix. An object item adds the draw command. The final esc ends the line command.
TEST_F(ClassificationTest, DoubleClickCancelsRunningCommandsThenSendsTheDrawString) {
  gui_.refreshTree(&description_);
  struct Case {
    const wchar_t* path;
    const wchar_t* sent;
  } cases[] = {
      {L"Roads/Pipe", L"\x03vemtrax_draw Pipe\n"}, {L"Roads", L"\x03"}, {L"Roads/Small", L"\x03"}};
  for (const Case& c : cases) {
    std::wstring queued;
    bool focused = false;
    session_.user()
        .line(L"_.line")
        .act([&] {
          focusAway();
          ASSERT_TRUE(ui::doubleClickTreeItem(&gui_.tree(), item(c.path)));
          queued = session_.editor().input().bufferText();
          focused = frameHasFocus();
          session_.editor().input().clear();
        })
        .esc();
    session_.run();
    EXPECT_EQ(queued, c.sent);
    // The focus moves to the frame only when a draw string followed the prefix, which means more
    // than one character was sent.
    EXPECT_EQ(focused, std::wstring(c.sent).size() > 1);
  }
  // Idle: nothing to cancel.
  clearSent();
  // With no command running, the draw string goes out with no cancel prefix in front of it.
  ASSERT_TRUE(ui::doubleClickTreeItem(&gui_.tree(), item(L"Sign")));
  EXPECT_EQ(sent(), L"vemtrax_draw Sign\n");
}

// IDOK and IDCANCEL are sent straight to the page, standing for Enter and Esc. Each one moves the
// focus to the frame while the page stays visible.
TEST_F(ClassificationTest, EnterAndEscGiveTheFocusToTheFrameWithoutClosingThePage) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    focusAway();
    gui_.SendMessage(WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
    EXPECT_TRUE(frameHasFocus());
    EXPECT_TRUE(gui_.IsWindowVisible());
  }
  // The page also answers TRUE when sendKeepFocus queries it.
  EXPECT_EQ(ui::sendKeepFocus(&gui_), TRUE);
}

// Every button-menu entry sends its exact string, with the focus moved or not.
TEST_F(ClassificationTest, ButtonMenusSendTheirCommandStrings) {
  gui_.refreshTree(&description_);
  struct Case {
    int button;
    UINT menu, id;
    const wchar_t* text;
    bool focus;
  } cases[] = {
      {res::kFileButton, res::kFileMenu, 32768, L"vemtrax_load\n", false},
      {res::kFileButton, res::kFileMenu, 32769, L"vemtrax_reload\n", false},
      {res::kFileButton, res::kFileMenu, 32837, L"vemtrax_template\n", true},
      {res::kEditButton, res::kEditMenu, 32770, L"vemtrax_classify_auto 0\n", true},
      {res::kEditButton, res::kEditMenu, 32771, L"vemtrax_classify_auto 1\n", true},
      {res::kEditButton, res::kEditMenu, 32836, L"vemtrax_restore \n", true},
      {res::kEditButton, res::kEditMenu, 32772, L"vemtrax_sort\n", true},
      {res::kEditButton, res::kEditMenu, 32774, L"vemtrax_round\n", true},
      {res::kEditButton, res::kEditMenu, 32822, L"vemtrax_remove_all\n", true},
      {res::kEditButton, res::kEditMenu, 32775, L"vemtrax_del_duplicates\n", true},
      {res::kEditButton, res::kEditMenu, 32820, L"vemtrax_properties\n", false},
      {res::kCheckButton, res::kCheckMenu, 32776, L"vemtrax_sel_null 1\n", true},
      {res::kCheckButton, res::kCheckMenu, 32839, L"vemtrax_sel_null 0\n", true},
      {res::kCheckButton, res::kCheckMenu, 32777, L"vemtrax_assert 1\n", true},
      {res::kCheckButton, res::kCheckMenu, 32838, L"vemtrax_assert 0\n", true},
      {res::kCheckButton, res::kCheckMenu, 32778, L"vemtrax_sel_all 1 0 1\n", true},
      {res::kCheckButton, res::kCheckMenu, 32779, L"vemtrax_sel_all 1 0 0\n", true},
      {res::kCheckButton, res::kCheckMenu, 32780, L"vemtrax_sel_all 1 1 1\n", true},
      {res::kCheckButton, res::kCheckMenu, 32781, L"vemtrax_sel_all 1 1 0\n", true},
      {res::kCheckButton, res::kCheckMenu, 32782, L"vemtrax_sel_all 0 1 1\n", true},
      {res::kCheckButton, res::kCheckMenu, 32783, L"vemtrax_sel_classified 0\n", true},
      {res::kCheckButton, res::kCheckMenu, 32784, L"vemtrax_sel_duplicates\n", true},
      {res::kInfoButton, res::kInfoMenu, 32840, L"vemtrax_stat\n", true},
      {res::kInfoButton, res::kInfoMenu, 32841, L"vemtrax_about\n", false},
  };
  for (const Case& c : cases) {
    clearSent();
    focusAway();
    ui::clearShownMenus();
    choose(c.id);
    ASSERT_TRUE(ui::clickButton(gui_.GetDlgItem(c.button)));
    ASSERT_EQ(ui::shownMenus().size(), 1u);
    EXPECT_EQ(ui::shownMenus()[0].owner, gui_.GetSafeHwnd());
    pump();
    EXPECT_EQ(sent(), c.text) << c.id;
    EXPECT_EQ(frameHasFocus(), c.focus) << c.id;
  }
}

// A class item's menu starts with entry 32785 and an object item's menu with 32791; the two are
// told apart by whether the path contains a slash. sel_ext puts the name and its three flags on
// separate lines. Every entry here moves the focus to the frame.
TEST_F(ClassificationTest, TreeMenusSendTheItemStrings) {
  gui_.refreshTree(&description_);
  struct Case {
    const wchar_t* path;
    UINT id;
    const wchar_t* text;
  } cases[] = {
      {L"Roads", 32785, L"vemtrax_remove Roads\n"},
      {L"Roads", 32786, L"vemtrax_sel_class Roads\n"},
      {L"Roads", 32787, L"vemtrax_sel_ext Roads\n1 0 1\n"},
      {L"Roads", 32788, L"vemtrax_sel_ext Roads\n1 0 0\n"},
      {L"Roads", 32789, L"vemtrax_sel_ext Roads\n1 1 1\n"},
      {L"Roads", 32790, L"vemtrax_sel_ext Roads\n1 1 0\n"},
      {L"Roads/Pipe", 32791, L"vemtrax_classify Pipe\n"},
      {L"Roads/Pipe", 32835, L"vemtrax_restore Pipe\n"},
      {L"Roads/Pipe", 32792, L"vemtrax_remove Pipe\n"},
      {L"Roads/Pipe", 32793, L"vemtrax_sel Pipe\n"},
      {L"Roads/Pipe", 32794, L"vemtrax_sel_ext Pipe\n1 0 1\n"},
      {L"Roads/Pipe", 32795, L"vemtrax_sel_ext Pipe\n1 0 0\n"},
      {L"Roads/Pipe", 32796, L"vemtrax_sel_ext Pipe\n1 1 1\n"},
      {L"Roads/Pipe", 32797, L"vemtrax_sel_ext Pipe\n1 1 0\n"},
  };
  for (const Case& c : cases) {
    clearSent();
    focusAway();
    ui::clearShownMenus();
    choose(c.id);
    ASSERT_TRUE(ui::rightClickTreeItem(&gui_.tree(), item(c.path)));
    ASSERT_EQ(ui::shownMenus().size(), 1u);
    const UINT first = ui::shownMenus()[0].entries.at(0).id;
    EXPECT_EQ(first, std::wstring(c.path).find(L'/') == std::wstring::npos ? 32785u : 32791u);
    pump();
    EXPECT_EQ(sent(), c.text) << c.id;
    EXPECT_TRUE(frameHasFocus());
  }
}

TEST_F(ClassificationTest, ItemsThatNameNoObjectGetNoMenuAndNoDefine) {
  gui_.refreshTree(&description_);
  HTREEITEM pipe = item(L"Roads/Pipe");
  // The erase happens after the refresh, so the Pipe item stays in the tree while its name no
  // longer resolves to an object.
  description_.objects.erase(L"pipe");  // a leaf that no longer names an object
  ui::clearShownMenus();
  ASSERT_TRUE(ui::rightClickTreeItem(&gui_.tree(), pipe));
  EXPECT_TRUE(ui::shownMenus().empty());
  // Define and Restore on a class item send nothing; no selection: nothing at all.
  clearSent();
  gui_.tree().SelectItem(item(L"Roads"));
  gui_.SendMessage(WM_COMMAND, 32791, 0);
  gui_.SendMessage(WM_COMMAND, 32835, 0);
  EXPECT_EQ(sent(), L"");
  gui_.tree().SelectItem(nullptr);
  gui_.SendMessage(WM_COMMAND, 32792, 0);
  EXPECT_EQ(sent(), L"");
}

// Choosing the add-to-favorites entry on Tap makes it a root of the favorites page, and the
// favorites snapshot reads "Tap", a tab, then 0. No command string is sent and the focus stays
// where it was.
TEST_F(ClassificationTest, AddToFavoritesGoesToTheLinkedPage) {
  gui_.refreshTree(&description_);
  clearSent();
  focusAway();
  choose(res::kAddToFavorites);
  ASSERT_TRUE(ui::rightClickTreeItem(&gui_.tree(), item(L"Roads/Small/Tap")));
  pump();
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Tap;");
  EXPECT_EQ(favorites_.snapshot(), L"Tap\t0\n");
  EXPECT_EQ(sent(), L"");
  EXPECT_FALSE(frameHasFocus());
}

}  // namespace
