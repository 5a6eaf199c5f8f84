// The classification commands' dialogs, installed for them when the module loads.
#include "commands/classify/ClassifyUi.h"
#include "gui/GUIClassify.h"
#include "gui/GUIOD.h"
#include "gui/GuiInstall.h"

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

}  // namespace

void installClassifyDialogs() {
  ClassifyUi& ui = classifyUi();
  ui.chooseOptions = chooseClassifyOptions;
  ui.chooseNames = chooseRemovedNames;
}
