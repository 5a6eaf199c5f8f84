// Palette sets and palettes: synchronous creation of the palette's page, docking and placement,
// tools, showing, and destruction reaching every page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acuidialog.h"
#include "aduipaletteset.h"
#include "afxtreectrl.h"
#include "objbase.h"
#include "ui_testing.h"

namespace {

// Template id shared by Page and by the dialog registered in resources().
constexpr UINT kPage = 700;
std::vector<std::wstring> g_log;

// Page logs its sizes, initialization and destruction into g_log and always answers
// WM_ACAD_KEEPFOCUS with TRUE.
class Page : public CAcUiDialog {
 public:
  Page() : CAcUiDialog(kPage) {}
  void OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // Logged after the base handler; the first size arrives before OnInitDialog, as the first test
    // checks.
    g_log.push_back(L"page size " + std::to_wstring(cx) + L"x" + std::to_wstring(cy));
  }
  BOOL OnInitDialog() override {
    g_log.push_back(L"page init");
    return CAcUiDialog::OnInitDialog();
  }
  void OnDestroy() {
    g_log.push_back(L"page destroy");
    CAcUiDialog::OnDestroy();
  }
  LRESULT onKeepFocus(WPARAM, LPARAM) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CAcUiDialog)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, &Page::onKeepFocus)
END_MESSAGE_MAP()

class TestPalette : public CAdUiPalette {
 public:
  Page page;
  // Counts calls to Load, which restoring a saved placement triggers once.
  int loads = 0;
  int OnCreate(LPCREATESTRUCT cs) {
    // When the base refuses, -1 is returned before the page is made, so a refused palette has no
    // page.
    if (CAdUiPalette::OnCreate(cs) == -1) return -1;
    // The page is created and sized inside OnCreate, so it and its tree exist by the time the
    // palette's Create returns.
    page.Create(kPage, this);
    page.ShowWindow(SW_SHOW);
    CRect r;
    GetWindowRect(&r);
    // Places the page at the palette's top-left corner with the width and height of the palette's
    // window rectangle.
    page.MoveWindow(0, 0, r.Width(), r.Height(), TRUE);
    return 0;
  }
  BOOL Load(IUnknown* data) override {
    ++loads;
    return CAdUiPalette::Load(data);
  }
  // Only a floating set lets the framework take the focus; with no set the answer is FALSE.
  BOOL CanFrameworkTakeFocus() override { return GetPaletteSet() && GetPaletteSet()->IsFloating(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestPalette, CAdUiPalette)
  ON_WM_CREATE()
END_MESSAGE_MAP()

HostResourceTable resources() {
  // A 100 x 100 child dialog holding one tree view with id 102.
  HostDialogTemplate page;
  page.style = WS_CHILD;
  page.cx = 100;
  page.cy = 100;
  page.items.push_back(host::testing::dialogItem(102, WC_TREEVIEW, L"", 0, 7, 23, 80, 50));
  HostResourceTable t;
  t.dialogs[kPage] = page;
  return t;
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // Builds a set, gives it a tool id and registers it, creates the palette as the set's child,
  // then adds it, enables docking and restores its placement; RestoreControlBar decides from any
  // saved placement whether the set floats.
  CAdUiPaletteSet* makeSet(TestPalette*& palette) {
    // Heap-allocated; each test that calls makeSet deletes it, and deleting the set also deletes
    // the palette.
    auto* set = new CAdUiPaletteSet(0);
    EXPECT_TRUE(set->Create(L"TEST_SET", WS_OVERLAPPED | WS_DLGFRAME, CRect(0, 0, 250, 500),
                            acedGetAcadFrame(),
                            PSS_AUTO_ROLLUP | PSS_PROPERTIES_MENU | PSS_CLOSE_BUTTON | PSS_SNAP));
    CLSID id{};
    // The string is parsed into a CLSID, and the same id goes to the set and to the tool
    // registration.
    CLSIDFromString(L"{4E00EAC5-B698-445f-B8D0-5486239FAEC4}", &id);
    set->SetToolID(&id);
    // Registered by name; findPaletteSet later finds the set by that name regardless of case.
    AdUiRegisterTool(L"TEST_SET", L"TEST_SET", &id);
    palette = new TestPalette;
    EXPECT_TRUE(palette->Create(WS_CHILD | WS_VISIBLE, L"Tree", set));
    // The page and its tree exist as soon as Create returns.
    palette->page.SendDlgItemMessage(102, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    set->AddPalette(palette);
    set->EnableDocking(CBRS_ALIGN_ANY);
    // Without a saved placement the set stays docked on the left, so IsFloating is false until
    // setFloating.
    set->RestoreControlBar(AFX_IDW_DOCKBAR_LEFT, nullptr);
    return set;
  }
  host::testing::UiFixture ui{resources()};
};

TEST_F(PaletteTest, APaletteMakesItsPageWhileItIsCreatedAndTheSetDocksWithoutSavedPlacement) {
  TestPalette* palette = nullptr;
  CAdUiPaletteSet* set = makeSet(palette);
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log.front(), L"page size 150x163");  // WM_SIZE before OnInitDialog
  EXPECT_EQ(g_log[1], L"page init");
  EXPECT_EQ(g_log.back(), L"page size 250x500");
  EXPECT_NE(palette->page.GetDlgItem(102), nullptr);
  EXPECT_EQ(set->paletteSetStyle(), 46u);
  EXPECT_EQ(set->GetStyle() & WS_DLGFRAME, static_cast<DWORD>(WS_DLGFRAME));
  EXPECT_FALSE(set->IsFloating());
  // The set is docked, so the palette refuses the focus; after setFloating it accepts.
  EXPECT_FALSE(palette->CanFrameworkTakeFocus());
  set->setFloating();
  EXPECT_TRUE(palette->CanFrameworkTakeFocus());
  ASSERT_EQ(host::ui::registeredTools().size(), 1u);
  EXPECT_EQ(host::ui::registeredTools()[0].name, L"TEST_SET");
  EXPECT_EQ(host::ui::findPaletteSet(L"test_set"), set);
  // A created set stays hidden until the frame shows it as a control bar.
  EXPECT_FALSE(set->IsWindowVisible());
  acedGetAcadFrame()->ShowControlBar(set, TRUE, FALSE);
  EXPECT_TRUE(set->IsWindowVisible());
  EXPECT_EQ(host::ui::sendKeepFocus(&palette->page), TRUE);
  g_log.clear();
  // Destroying the set reaches the palette's page; Page is the only class here that logs its
  // destruction.
  set->DestroyWindow();
  EXPECT_EQ(g_log, std::vector<std::wstring>{L"page destroy"});
  EXPECT_EQ(palette->GetSafeHwnd(), nullptr);
  delete set;  // deletes the palette it holds
  // Deleting the set removes it from the lookup by name.
  EXPECT_EQ(host::ui::findPaletteSet(L"TEST_SET"), nullptr);
}

TEST_F(PaletteTest, ASavedPlacementIsRestoredAndLoadIsCalled) {
  // A placement saved under the set's name is read by RestoreControlBar in makeSet, which then
  // floats the set and calls Load once.
  host::ui::setSavedPlacement(L"TEST_SET", host::ui::SavedPlacement{true, 0, RECT{}});
  TestPalette* palette = nullptr;
  CAdUiPaletteSet* set = makeSet(palette);
  EXPECT_TRUE(set->IsFloating());
  EXPECT_EQ(palette->loads, 1);
  delete set;
}

TEST_F(PaletteTest, ACreationRefusedByTheDefaultHandlingMakesNoPage) {
  CAdUiPaletteSet set;
  set.Create(L"REFUSING", WS_OVERLAPPED, CRect(0, 0, 100, 100), acedGetAcadFrame());
  // Only the next palette creation is refused, and the base OnCreate returns -1 for it.
  host::ui::refuseNextPaletteCreation();
  TestPalette palette;
  EXPECT_FALSE(palette.Create(WS_CHILD | WS_VISIBLE, L"Refused", &set));
  // No page window exists, since OnCreate returned before creating it.
  EXPECT_EQ(palette.page.GetSafeHwnd(), nullptr);
  TestPalette next;  // only the next creation is refused
  EXPECT_TRUE(next.Create(WS_CHILD | WS_VISIBLE, L"Accepted", &set));
  // Makes Save report FALSE.
  host::ui::setPaletteLoadSaveResult(FALSE);
  EXPECT_FALSE(next.Save(nullptr));
}

}  // namespace
