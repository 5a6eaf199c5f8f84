// VEMTRAX_LOAD and VEMTRAX_RELOAD: which description the module works with.
#include "acedads.h"
#include "acuifiledialog.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "engine/CommandWatcher.h"
#include "engine/EngineReaderDrawing.h"
#include "model/Description.h"

namespace {

constexpr DWORD kHideReadOnlyOverwritePrompt = 6;

// Builds the description from the file with the drawing's Object Data store; a file that
// cannot be read gives an empty description.
void replaceDescription(const CString& path) {
  // A draw follows the old description's current object: it ends before that goes.
  g_commandWatcher.endDraw();
  delete g_currentDescription;
  g_currentDescription = nullptr;
  EngineReaderDrawing drawing;
  g_currentDescription = new Description(std::wstring(path), drawing);
}

FrameOptions withoutDescription() {
  FrameOptions options;
  options.needsDescription = false;
  return options;
}

}  // namespace

void cmdLoad() {
  runCommand(withoutDescription(), g_currentDescription, [] {
    CAcUiFileDialog dialog(TRUE, nullptr, g_descriptionPath, kHideReadOnlyOverwritePrompt,
                           L"Text files (*.txt)|*.txt||", nullptr);
    if (dialog.DoModal() != IDOK) return;
    g_descriptionPath = dialog.GetPathName();
    acedSSSetFirst(nullptr, nullptr);
    // The old description's lists are not saved by a load.
    replaceDescription(g_descriptionPath);
  });
}

void cmdReload() {
  runCommand(withoutDescription(), g_currentDescription, [] {
    if (g_descriptionPath.IsEmpty()) return;
    acedSSSetFirst(nullptr, nullptr);
    replaceDescription(g_descriptionPath);
  });
}
