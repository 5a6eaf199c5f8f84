/*
 * Sets up UI tests. UiFixture clears the host's dialog, menu, tool, placement, drag-image and
 * message-box state when it is created and again when it is destroyed. It registers the test's
 * resources under a handle made from the address of a static, and puts the previous resource
 * handle back afterwards. dialogItem builds dialog items that are always child and visible.
 */
#include "ui_testing.h"

#include "aduipaletteset.h"
#include "afximagelist.h"
#include "afxmenu.h"
#include "hostcontrols.h"
#include "hostui.h"

namespace host::testing {
namespace {
// Run at both ends of a fixture, so no UI state passes from one test to the next.
void resetUi() {
  host::ui::resetDialogScripts();
  host::ui::clearShownMenus();
  host::ui::clearRegisteredTools();
  host::ui::clearSavedPlacements();
  host::ui::dragImageState() = host::ui::DragImageState{};
  host::ui::setPaletteLoadSaveResult(TRUE);
  host::ui::pumpMessages();
  host::win::queueMessageBoxAnswers({});
  host::win::clearMessageBoxLog();
}
}  // namespace

namespace {
int g_testModule;  // its address is the handle of the test's resources
}

// module_ keeps the resource handle that was current, to be restored in the destructor.
UiFixture::UiFixture(HostResourceTable resources) : module_(AfxGetResourceHandle()) {
  resetUi();
  HINSTANCE mine = reinterpret_cast<HINSTANCE>(&g_testModule);
  hostAddModuleResources(mine, std::move(resources));
  AfxSetResourceHandle(mine);
}

UiFixture::~UiFixture() {
  resetUi();
  AfxSetResourceHandle(module_);
  // The test's resources are removed only after the previous handle has been restored.
  hostRemoveModuleResources(reinterpret_cast<HINSTANCE>(&g_testModule));
}

HostDialogItem dialogItem(UINT id, const wchar_t* className, const wchar_t* text, DWORD style, short x, short y,
                          short cx, short cy) {
  // WS_CHILD and WS_VISIBLE are added to whatever style is given.
  return hostDialogItem(id, className, text, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy);
}

}  // namespace host::testing
