#pragma once
// Test controls of the headless user interface (not platform names): a clean user-interface
// state per test, the module-resource table the test's dialogs and menus come from, and the
// user's actions (uidriver.h).
#include <string>
#include <vector>

#include "afxresource.h"
#include "uidriver.h"

namespace host::testing {

// Resets the user interface's recorded state (dialog scripts, popup menus, registered tools,
// saved placements, drag image, message boxes) at construction and destruction, and gives the
// test's dialogs and menus to the current resource handle while it lives.
class UiFixture {
 public:
  explicit UiFixture(HostResourceTable resources = {});
  ~UiFixture();
  UiFixture(const UiFixture&) = delete;
  UiFixture& operator=(const UiFixture&) = delete;

 private:
  HINSTANCE module_;
};

// A dialog template item in dialog units.
HostDialogItem dialogItem(UINT id, const wchar_t* className, const wchar_t* text, DWORD style, short x, short y,
                          short cx, short cy);

}  // namespace host::testing
