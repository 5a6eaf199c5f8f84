// The palette that holds a page: the page made with the palette and kept filling it, the
// creation refused by the base, the placement answers and the focus rule.
#include <gtest/gtest.h>

#include "ResourceTable.h"
#include "aduipaletteset.h"
#include "afxframe.h"
#include "gui/GUIDefinePalette.h"
#include "gui/PropertiesIds.h"
#include "hosttest.h"
#include "ui_testing.h"

namespace {

// Each test builds a palette set under the host frame; a palette that is never added to the set is
// deleted by the test itself.
class PaletteHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set.Create(L"HOSTTEST", WS_OVERLAPPED | WS_DLGFRAME, CRect(0, 0, 250, 500), acedGetAcadFrame(),
               0);
  }
  host::testing::UiFixture ui{moduleResources()};
  host::testing::Session session;
  CAdUiPaletteSet set;
};

TEST_F(PaletteHostTest, ThePageFillsThePaletteFromCreationOnAndFollowsItsSize) {
  // The reactor count taken first shows that creating the page adds exactly one and destroying the
  // set takes it away again.
  const std::size_t reactors = acedEditor->reactors().size();
  auto* palette = new GUIDefinePalette;
  ASSERT_TRUE(palette->Create(WS_CHILD | WS_VISIBLE, L"Properties", &set, 0));
  set.AddPalette(palette);
  ASSERT_NE(palette->page.GetSafeHwnd(), nullptr);
  EXPECT_EQ(acedEditor->reactors().size(), reactors + 1);
  CRect paletteRect, pageRect;
  palette->GetWindowRect(&paletteRect);
  palette->page.GetWindowRect(&pageRect);
  EXPECT_EQ(pageRect, paletteRect);
  palette->MoveWindow(0, 0, 300, 420, TRUE);
  palette->page.GetWindowRect(&pageRect);
  EXPECT_EQ(pageRect.Width(), 300);
  EXPECT_EQ(pageRect.Height(), 420);
  set.DestroyWindow();
  EXPECT_EQ(acedEditor->reactors().size(), reactors);
}

TEST_F(PaletteHostTest, ARefusedCreationMakesNoPage) {
  auto* palette = new GUIDefinePalette;
  // The next creation is refused, so Create returns false and no page window is made.
  host::ui::refuseNextPaletteCreation();
  EXPECT_FALSE(palette->Create(WS_CHILD | WS_VISIBLE, L"Properties", &set, 0));
  EXPECT_EQ(palette->page.GetSafeHwnd(), nullptr);
  delete palette;
}

TEST_F(PaletteHostTest, PlacementIsAlwaysAcceptedAndTheFocusGoesBackOnlyWhileFloating) {
  auto* palette = new GUIDefinePalette;
  ASSERT_TRUE(palette->Create(WS_CHILD | WS_VISIBLE, L"Properties", &set, 0));
  set.AddPalette(palette);
  // Load and Save report success even while the base is set to answer FALSE.
  host::ui::setPaletteLoadSaveResult(FALSE);
  EXPECT_TRUE(palette->Load(nullptr));
  EXPECT_TRUE(palette->Save(nullptr));
  host::ui::setPaletteLoadSaveResult(TRUE);
  // Docked, the palette declines the framework's focus; floating, it accepts it.
  set.setDocked(AFX_IDW_DOCKBAR_LEFT);
  EXPECT_FALSE(palette->CanFrameworkTakeFocus());
  set.setFloating();
  EXPECT_TRUE(palette->CanFrameworkTakeFocus());
}

}  // namespace
