// The Recent page: counting, showing, its menus and its list file.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "afxmenu.h"
#include "gui/PaletteLists.h"
#include "hostui.h"
#include "resources/ResourceIds.h"
#include "uidriver.h"

using namespace guitest;
namespace ui = host::ui;

namespace {

class RecentTest : public PageTest {
 protected:
  // The tree is refreshed from the description before the list file is read, so recorded names can
  // be matched to described objects.
  void SetUp() override {
    PageTest::SetUp();
    gui_.refreshTree(&description_);
    recent_.loadRecent(listFile());
  }
  // The list file is the description's path with ".recent" appended, which the warnings below show
  // as C:\work\Roads.txt.recent.
  std::wstring listFile() const { return descriptionPath() + L".recent"; }
};

TEST_F(RecentTest, MostUsedFirstAndTheFileInAscendingCounts) {
  // The three casings of Pipe count as one item used three times, so it precedes Valve with its
  // one use.
  for (const wchar_t* name : {L"Pipe", L"pipe", L"PIPE", L"Valve"}) recent_.recordUse(name);
  EXPECT_EQ(rootTexts(recent_.tree()), L"Pipe;Valve;");
  EXPECT_TRUE(recent_.saveRecent(listFile()));
  // The file holds the mark, then one "name<TAB>count" line per item in ascending counts, each
  // ending in CRLF. Counts are written as uses minus one: Valve 0, Pipe 2.
  EXPECT_EQ(sandbox_.readFile(listFile()), "\xEF\xBB\xBFValve\t0\r\nPipe\t2\r\n");
  // Equal counts: the one used last shows first; the text follows the described name.
  recent_.recordUse(L"tap");
  recent_.recordUse(L"sign");
  // Sign, Tap and Valve each have one use; sign was recorded last, so Sign precedes Tap, which
  // precedes Valve.
  EXPECT_EQ(rootTexts(recent_.tree()), L"Pipe;Sign;Tap;Valve;");
  // Names the description does not know, and classes, are dropped.
  recent_.recordUse(L"Nowhere");
  recent_.recordUse(L"Roads");
  // Four items remain: Pipe, Valve, Tap and Sign.
  EXPECT_EQ(recent_.items().size(), 4u);
}

TEST_F(RecentTest, ThirtyTwoShownAndAllSaved) {
  for (int i = 0; i < 40; ++i) {
    const std::wstring name = L"Obj" + std::to_wstring(i);
    // Forty drawable objects are described, and object i is used i+1 times, so Obj39, with 40
    // uses, ranks first.
    description_.objects[L"obj" + std::to_wstring(i)].drawable = true;
    description_.objects[L"obj" + std::to_wstring(i)].definition = ObjectDefinition(name, L"Line");
    description_.classRoot.objects.push_back(L"obj" + std::to_wstring(i));
  }
  gui_.refreshTree(&description_);
  for (int i = 0; i < 40; ++i)
    for (int n = 0; n <= i; ++n) recent_.recordUse(L"Obj" + std::to_wstring(i));
  // The tree shows only 32 items, while the saved file keeps all 40 lines.
  EXPECT_EQ(recent_.tree().GetCount(), 32u);
  EXPECT_EQ(recent_.tree().GetItemText(recent_.tree().GetRootItem()), L"Obj39");
  EXPECT_TRUE(recent_.saveRecent(listFile()));
  const std::string file = sandbox_.readFile(listFile());
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 40);
}

TEST_F(RecentTest, FileLinesAreReadTolerantly) {
  sandbox_.writeFile(listFile(),
                     "\xEF\xBB\xBFPipe\t5\r\n"
                     "Valve 3\r\n"     // a blank, no tab: skipped
                     "  Tap\t2  \r\n"  // blanks around: trimmed
                     "Sign\tmany\r\n"  // no number: 0
                     "Roads\t9\r\n"    // a class: dropped at refresh
                     "Stra\xC3\x9F"
                     "e\t99999999999999999999\n"  // out of range: held
                     "\t\t\n");
  recent_.loadRecent(listFile());
  // Five items are read: Pipe, Tap, Sign, Roads and Straße. The line without a tab and the line of
  // tabs only are skipped.
  ASSERT_EQ(recent_.items().size(), 5u);
  EXPECT_EQ(recent_.items()[1].text, L"Tap");
  EXPECT_EQ(recent_.items()[1].count, 2);
  EXPECT_EQ(recent_.items()[2].count, 0);
  EXPECT_EQ(recent_.items()[4].text, L"Straße");
  // A count too large for an int is held at 2147483647 instead of being dropped.
  EXPECT_EQ(recent_.items()[4].count, 2147483647);
  recent_.refresh();
  // After the refresh, Roads (a class) and Straße (not described here) are not shown, and the rest
  // are ordered by count: Pipe 5, Tap 2, Sign 0.
  EXPECT_EQ(rootTexts(recent_.tree()), L"Pipe;Tap;Sign;");
}

TEST_F(RecentTest, NonAsciiNamesRoundTripAndAFileThatCannotBeWritten) {
  description_.objects[L"straße"].drawable = true;
  description_.objects[L"straße"].definition = ObjectDefinition(L"Straße", L"Line");
  description_.classRoot.objects.push_back(L"straße");
  gui_.refreshTree(&description_);
  // Upper-case STRASSE does not match straße, while straße and Straße are one item used twice,
  // saved with count 1.
  recent_.recordUse(L"STRASSE");  // unknown: dropped
  recent_.recordUse(L"straße");
  recent_.recordUse(L"Straße");
  EXPECT_EQ(rootTexts(recent_.tree()), L"Straße;");
  EXPECT_TRUE(recent_.saveRecent(listFile()));
  EXPECT_EQ(sandbox_.readFile(listFile()),
            "\xEF\xBB\xBF"
            "Stra\xC3\x9F"
            "e\t1\r\n");
  recent_.loadRecent(listFile());
  ASSERT_EQ(recent_.items().size(), 1u);
  // The item's key is the described name in lower case.
  EXPECT_EQ(recent_.items()[0].key, L"straße");

  recent_.recordUse(L"Pipe");
  // Each of the two fault settings makes the save fail, and the faults are cleared after each
  // attempt.
  for (const host::win::FileFaults& fault :
       {host::win::FileFaults{true, false, false}, host::win::FileFaults{false, true, false}}) {
    host::win::setFileFaults(fault);
    EXPECT_FALSE(recent_.saveRecent(listFile()));
    host::win::setFileFaults({});
  }
  // After the failed saves no temporary file remains, the warning names the list file, and the
  // file keeps its earlier contents without Pipe.
  EXPECT_FALSE(sandbox_.exists(listFile() + L".tmp"));
  EXPECT_NE(transcript().find(L"warning: unable to open 'C:\\work\\Roads.txt.recent'"),
            std::wstring::npos);
  EXPECT_EQ(sandbox_.readFile(listFile()),
            "\xEF\xBB\xBF"
            "Stra\xC3\x9F"
            "e\t1\r\n");
}

// The mark written first keeps an item that begins with U+FEFF as it was.
TEST_F(RecentTest, AnItemBeginningWithTheMarkCharacterComesBack) {
  const std::wstring marked = L"\uFEFFPipe";
  description_.objects[L"\uFEFFpipe"].drawable = true;
  description_.objects[L"\uFEFFpipe"].definition = ObjectDefinition(marked, L"Line");
  description_.classRoot.objects.insert(description_.classRoot.objects.begin(), L"\uFEFFpipe");
  gui_.refreshTree(&description_);
  recent_.recordUse(marked);
  recent_.recordUse(L"Valve");
  recent_.recordUse(L"Valve");
  EXPECT_TRUE(recent_.saveRecent(listFile()));
  // The file's own mark comes first, then the item's. Pipe used once is saved as 0 and Valve used
  // twice as 1.
  EXPECT_EQ(sandbox_.readFile(listFile()), "\xEF\xBB\xBF\xEF\xBB\xBFPipe\t0\r\nValve\t1\r\n");
  recent_.loadRecent(listFile());
  ASSERT_EQ(recent_.items().size(), 2u);
  EXPECT_EQ(recent_.items()[0].text, marked);
}

// Something that is not a file where the list goes: nothing of it is deleted, the temporary
// does not stay behind, and the warning names the list file.
TEST_F(RecentTest, AFolderWhereTheListGoesStaysAndNoTemporaryRemains) {
  // A folder sits at the list's path, so the save has to fail without removing it.
  sandbox_.makeFolder(listFile());
  recent_.recordUse(L"Pipe");
  EXPECT_FALSE(recent_.saveRecent(listFile()));
  EXPECT_TRUE(sandbox_.exists(listFile()));
  EXPECT_FALSE(sandbox_.exists(listFile() + L".tmp"));
  EXPECT_NE(transcript().find(L"warning: unable to open 'C:\\work\\Roads.txt.recent'"),
            std::wstring::npos);
}

TEST_F(RecentTest, SavingIsGuardedByTheFileTheListWasReadFrom) {
  recent_.recordUse(L"Pipe");
  // A save is accepted only for the path the list was read from, compared without case.
  EXPECT_FALSE(recent_.saveRecent(L"C:\\work\\Other.txt.recent"));
  EXPECT_TRUE(recent_.saveRecent(L"C:\\WORK\\ROADS.TXT.RECENT"));
  // A page that never read a list refuses to save.
  GUIRecent fresh;  // never read: never writes
  fresh.linkClassification(&gui_);
  EXPECT_FALSE(fresh.saveRecent(listFile()));
}

TEST_F(RecentTest, AFailedDescriptionKeepsTheListAndTheFile) {
  sandbox_.writeFile(listFile(), "Valve\t1\nPipe\t4\n");
  // The file has no mark and bare line feeds. It is still read and both items are shown, Pipe
  // first with the higher count.
  readPaletteLists(&recent_, &favorites_, descriptionPath());
  EXPECT_EQ(rootTexts(recent_.tree()), L"Pipe;Valve;");
  Description failed;  // LOAD of a file that fails to read
  gui_.refreshTree(&failed);
  // An empty failed description does not trim the list; both items are kept.
  recent_.refresh();
  EXPECT_EQ(recent_.items().size(), 2u);
  savePaletteLists(&recent_, &favorites_, descriptionPath());  // unload or reload
  // The file keeps its original bytes, without the mark and with bare line feeds, so saving after
  // the failed description did not rewrite it.
  EXPECT_EQ(sandbox_.readFile(listFile()), "Valve\t1\nPipe\t4\n");
  gui_.refreshTree(&description_);
  recent_.refresh();
  EXPECT_EQ(rootTexts(recent_.tree()), L"Pipe;Valve;");
}

TEST_F(RecentTest, AnotherDescriptionWithoutAFileStartsEmpty) {
  recent_.recordUse(L"Pipe");
  Description other = sampleDescription(L"C:\\work\\Other.txt");
  gui_.refreshTree(&other);
  // Reading for a description without a list file clears the items left from Roads.
  readPaletteLists(&recent_, &favorites_, other.path);
  EXPECT_TRUE(recent_.items().empty());
  recent_.recordUse(L"Valve");
  savePaletteLists(&recent_, &favorites_, other.path);
  // Saving for the other description creates its own list file; Valve, used once, is saved as 0.
  EXPECT_EQ(sandbox_.readFile(L"C:\\work\\Other.txt.recent"), "\xEF\xBB\xBFValve\t0\r\n");
}

TEST_F(RecentTest, DoubleClickAndMenuSendTheItemStrings) {
  recent_.recordUse(L"Pipe");
  HTREEITEM pipe = recent_.tree().GetRootItem();
  // A double click during a command cancels it, then queues the draw.
  std::wstring queued;
  // The double click happens while a line command waits for input. The queued text is captured and
  // cleared inside the command.
  session_.user().line(L"_.line").act([&] {
    ASSERT_TRUE(ui::doubleClickTreeItem(&recent_.tree(), pipe));
    queued = session_.editor().input().bufferText();
    session_.editor().input().clear();
  });
  session_.run();
  EXPECT_EQ(queued, L"vemtrax_draw Pipe\n");
  EXPECT_NE(transcript().find(L"*Cancel*"), std::wstring::npos) << transcript();
  struct Case {
    UINT id;
    const wchar_t* text;
  } cases[] = {
      {32791, L"vemtrax_classify Pipe\n"},       {32835, L"vemtrax_restore Pipe\n"},
      {32792, L"vemtrax_remove Pipe\n"},         {32793, L"vemtrax_sel Pipe\n"},
      {32794, L"vemtrax_sel_ext Pipe\n1 0 1\n"}, {32797, L"vemtrax_sel_ext Pipe\n1 1 0\n"}};
  // For each menu id, choose() picks the entry in advance. The right click must show one menu
  // owned by the Recent page, and pumping must send exactly the item's command text.
  for (const Case& c : cases) {
    clearSent();
    // Focus is moved away first, so the check below proves the menu command gives focus back to
    // the frame.
    focusAway();
    ui::clearShownMenus();
    choose(c.id);
    ASSERT_TRUE(ui::rightClickTreeItem(&recent_.tree(), pipe));
    ASSERT_EQ(ui::shownMenus().size(), 1u);
    EXPECT_EQ(ui::shownMenus()[0].owner, recent_.GetSafeHwnd());
    pump();
    EXPECT_EQ(sent(), c.text);
    EXPECT_TRUE(frameHasFocus());
  }
  clearSent();
  // Add to Favorites puts Pipe into the favorites tree and sends no command text.
  choose(res::kAddToFavorites);
  ASSERT_TRUE(ui::rightClickTreeItem(&recent_.tree(), pipe));
  pump();
  EXPECT_EQ(rootTexts(favorites_.tree()), L"Pipe;");
  EXPECT_EQ(sent(), L"");
}

TEST_F(RecentTest, FileButtonOpensTheClassificationFileMenu) {
  clearSent();
  ui::clearShownMenus();
  choose(res::kLoadDescription);
  // The list-file button shows a menu owned by the classification page. Its Load Description entry
  // sends the load command.
  ASSERT_TRUE(ui::clickButton(recent_.GetDlgItem(res::kListFileButton)));
  ASSERT_EQ(ui::shownMenus().size(), 1u);
  EXPECT_EQ(ui::shownMenus()[0].owner, gui_.GetSafeHwnd());
  EXPECT_EQ(ui::shownMenus()[0].entries.at(0).text, L"Load Description");
  pump();
  EXPECT_EQ(sent(), L"vemtrax_load\n");
}

}  // namespace
