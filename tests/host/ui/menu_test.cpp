// Popup menus: loaded by the resource rule, the chosen entry posted to the owner after the
// handler returned, or returned with TPM_RETURNCMD; the command input answers in hostshell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acdocman.h"
#include "afxmenu.h"
#include "hosttest.h"
#include "hostui.h"
#include "ui_testing.h"

namespace {

// Handlers and showMenu append here, so the order of entries shows whether a command arrived
// before or after TrackPopupMenu returned.
std::vector<std::wstring> g_log;

// Owner tracks the first popup of menu 104; flags selects between posting and returning the chosen
// id, and returned keeps what TrackPopupMenu gave back.
class Owner : public CWnd {
 public:
  UINT flags = 0;
  UINT returned = 0;
  void showMenu() {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(104));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // With TPM_RETURNCMD this is the chosen id, or 0 when the menu is dismissed or the scripted id
    // is not an entry; without it the choice is posted to this window instead.
    returned = static_cast<UINT>(popup->TrackPopupMenu(flags, 10, 20, this));
    menu.DestroyMenu();
    // Logged last, so a command entry before this one would mean the command was delivered
    // synchronously.
    g_log.push_back(L"handler returned");
  }
  void onDefine() { g_log.push_back(L"define"); }
  void onRange(UINT id) { g_log.push_back(L"range " + std::to_wstring(id)); }
  DECLARE_MESSAGE_MAP()
};

// Define (32791) goes to onDefine, and Remove (32792) falls in the range handled by onRange.
BEGIN_MESSAGE_MAP(Owner, CWnd)
  ON_COMMAND(32791, &Owner::onDefine)
  ON_COMMAND_RANGE(32792, 32797, &Owner::onRange)
END_MESSAGE_MAP()

HostResourceTable resources() {
  // One popup, Object, holding Define, a separator (id 0 and empty text, which menuText shows as
  // ----) and Remove.
  HostMenuTemplate m;
  m.items.push_back(
      HostMenuItem{0,
                   L"Object",
                   0,
                   {HostMenuItem{32791, L"Define", 0, {}}, HostMenuItem{0, L"", 0, {}},
                    HostMenuItem{32792, L"Remove", 0, {}}}});
  HostResourceTable t;
  t.menus[104] = m;
  return t;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    owner.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0);
  }
  // Declared before owner, so the fixture is built before the window is created and destroyed
  // after it.
  host::testing::UiFixture ui{resources()};
  Owner owner;
};

TEST_F(MenuTest, TheChosenEntryIsPostedAndArrivesAfterTheHandler) {
  // The scripted choice answers the next popup that is shown.
  host::ui::chooseMenuItem(32791);
  owner.showMenu();
  // The posted command has not arrived yet; it is dispatched by the pump below.
  EXPECT_EQ(g_log, std::vector<std::wstring>{L"handler returned"});
  host::ui::pumpMessages();
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"handler returned", L"define"}));
  ASSERT_EQ(host::ui::shownMenus().size(), 1u);
  EXPECT_EQ(host::ui::shownMenus()[0].chosen, 32791u);
  EXPECT_EQ(host::ui::menuText(host::ui::shownMenus()[0].entries),
            L"32791 Define\n----\n32792 Remove\n");
}

TEST_F(MenuTest, WithReturnCommandTheEntryIsReturnedAndNotPosted) {
  owner.flags = TPM_RETURNCMD;
  host::ui::chooseMenuItem(32792);
  owner.showMenu();
  host::ui::pumpMessages();
  EXPECT_EQ(owner.returned, 32792u);
  // No range entry: with TPM_RETURNCMD, Remove was returned and never posted to onRange.
  EXPECT_EQ(g_log, std::vector<std::wstring>{L"handler returned"});
  owner.showMenu();  // nothing chosen: dismissed
  EXPECT_EQ(owner.returned, 0u);
  host::ui::chooseMenuItem(4242);  // not an entry of the menu
  owner.showMenu();
  EXPECT_EQ(owner.returned, 0u);
}

TEST_F(MenuTest, InHostshellTheCommandInputChoosesAnEntryByIdOrText) {
  host::testing::Session session;
  host::ui::setAnswersFromCommandInput(true);
  owner.flags = TPM_RETURNCMD;
  // The first line matches no entry and is rejected with a message; the second matches Remove by
  // its text despite the different case.
  session.user().type(L"nonsense\nremove\n");
  owner.showMenu();
  host::ui::setAnswersFromCommandInput(false);
  EXPECT_EQ(owner.returned, 32792u);
  EXPECT_NE(session.transcript().find(L"No such menu item."), std::wstring::npos);
}

TEST_F(MenuTest, MenusFollowTheResourceHandle) {
  CMenu menu;
  HINSTANCE mine = AfxGetResourceHandle();
  // With the host's own module as the resource handle, menu 104 from the fixture's table is not
  // found; restoring the saved handle finds it again.
  AfxSetResourceHandle(hostOwnModuleHandle());
  EXPECT_FALSE(menu.LoadMenu(104));
  AfxSetResourceHandle(mine);
  EXPECT_TRUE(menu.LoadMenu(104));
}

}  // namespace
