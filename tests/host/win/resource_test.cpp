/*
 * Tests how string, dialog and menu resources are found: first in the current resource handle,
 * then in the chain of extension modules. ownResources registers this program's table under its
 * own module handle. Before each test the fixture registers a second table under the made-up
 * handle otherModule, and it removes that table afterwards. Tests put ownResources' module into
 * the chain with AfxInitExtensionModule and a new CDynLinkLibrary, and take it out again with
 * AfxTermExtensionModule.
 */
#include <gtest/gtest.h>

#include "afxwin_basics.h"
#include "win_testing.h"

namespace {

// This test program's own resources, attached to its module as a module's are.
const HostModuleResources ownResources(HostResourceTable{
    {{113, L"Error: no file loaded.\n"}, {120, L"Completed: %i\n"}},
    {{110, HostDialogTemplate{L"Names",
                              0,
                              0,
                              0,
                              0,
                              200,
                              120,
                              L"MS Shell Dlg",
                              8,
                              {HostDialogItem{1, L"BUTTON", L"OK", 0, 0, 10, 100, 50, 14}}}}},
    {{130, HostMenuTemplate{{HostMenuItem{0, L"Popup", 0, {HostMenuItem{501, L"Add", 0, {}}}}}}}},
});

// This handle serves only as the key for the table registered in SetUp.
const HINSTANCE otherModule = reinterpret_cast<HINSTANCE>(0x5000);

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Id 113 clashes with this program's own string, and 200 exists only here; the dialog and menu
    // tables are empty.
    hostAddModuleResources(otherModule,
                           HostResourceTable{{{113, L"other 113"}, {200, L"other only"}}, {}, {}});
  }
  void TearDown() override { hostRemoveModuleResources(otherModule); }

  host::testing::ScopedWinControls controls;  // resets the current resource handle
  const HINSTANCE self = ownResources.module();
};

TEST_F(ResourceTest, NothingIsFoundOutsideTheChain) {
  // The default current handle is hostOwnModuleHandle, not the module holding ownResources, so a
  // lookup by id alone finds nothing.
  EXPECT_EQ(AfxGetResourceHandle(), hostOwnModuleHandle());
  EXPECT_NE(self, hostOwnModuleHandle());
  CString s(L"previous");
  // A failed load also clears the text the string held before.
  EXPECT_FALSE(s.LoadString(113));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s.LoadString(self, 113));  // asked of the module directly
  EXPECT_EQ(s, L"Error: no file loaded.\n");
}

TEST_F(ResourceTest, ExtensionModuleJoinsAndLeavesTheChain) {
  AFX_EXTENSION_MODULE ext;
  ASSERT_TRUE(AfxInitExtensionModule(ext, self));
  new CDynLinkLibrary(ext);  // owned by the chain until the module terminates
  EXPECT_EQ(hostResourceChain(), std::vector<HINSTANCE>{self});
  CString s;
  EXPECT_TRUE(s.LoadString(113));
  EXPECT_EQ(s, L"Error: no file loaded.\n");
  // Format with an id loads string 120 and fills its %i with 7.
  s.Format(120u, 7);
  EXPECT_EQ(s, L"Completed: 7\n");
  HINSTANCE where = nullptr;
  // The dialog lookup reports, through where, the module that supplied the template.
  ASSERT_NE(hostFindDialogTemplate(110, &where), nullptr);
  EXPECT_EQ(where, self);
  EXPECT_EQ(hostFindDialogTemplate(110)->items.at(0).className, L"BUTTON");
  EXPECT_EQ(hostFindMenuTemplate(130)->items.at(0).children.at(0).id, 501u);
  AfxTermExtensionModule(ext);
  EXPECT_TRUE(hostResourceChain().empty());
  // With the chain empty again, id 113 is no longer found.
  EXPECT_FALSE(s.LoadString(113));
}

TEST_F(ResourceTest, CurrentHandleIsSearchedBeforeTheChain) {
  AFX_EXTENSION_MODULE ext;
  AfxInitExtensionModule(ext, self);
  new CDynLinkLibrary(ext);
  CString s;
  AfxSetResourceHandle(otherModule);
  EXPECT_EQ(AfxGetResourceHandle(), otherModule);
  // For 113, the current handle is searched first and wins over the chained module's own string.
  EXPECT_TRUE(s.LoadString(113));
  EXPECT_EQ(s, L"other 113");
  EXPECT_TRUE(s.LoadString(120));  // not in the current module: found in the chain
  EXPECT_EQ(s, L"Completed: %i\n");
  // Setting null restores the default handle.
  AfxSetResourceHandle(nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), hostOwnModuleHandle());
  EXPECT_TRUE(s.LoadString(113));
  EXPECT_EQ(s, L"Error: no file loaded.\n");
  EXPECT_FALSE(s.LoadString(200));  // the other module is neither current nor chained
  AfxTermExtensionModule(ext);
}

TEST(ModuleHandle, IsTheBaseOfTheLoadedObject) {
  static int inThisProgram = 0;
  // The static variable lies in this test program's loaded object, whose base is ownResources'
  // module, while AfxGetResourceHandle's code lies in the object whose handle is
  // hostOwnModuleHandle.
  EXPECT_EQ(hostModuleHandleFromAddress(&inThisProgram), ownResources.module());
  EXPECT_EQ(hostModuleHandleFromAddress(reinterpret_cast<const void*>(&AfxGetResourceHandle)),
            hostOwnModuleHandle());
  EXPECT_EQ(AfxGetInstanceHandle(), hostOwnModuleHandle());
}

}  // namespace
