// The classification commands' dialogs, installed for them when the module loads.
#include "commands/classify/ClassifyUi.h"
#include "gui/GUIClassify.h"
#include "gui/GUIOD.h"

namespace {

bool chooseClassifyOptions() {
  GUIClassify dialog(nullptr, nullptr);
  return dialog.DoModal() == IDOK;
}

bool chooseRemovedNames(std::vector<CString>& names) {
  GUIOD dialog(nullptr, nullptr);
  dialog.names = &names;
  return dialog.DoModal() == IDOK;
}

const bool g_installed = [] {
  ClassifyUi& ui = classifyUi();
  ui.chooseOptions = chooseClassifyOptions;
  ui.chooseNames = chooseRemovedNames;
  return true;
}();

}  // namespace
