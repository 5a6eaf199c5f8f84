// VEMTRAX_LOAD and VEMTRAX_RELOAD: which description the module works with.
#include "acedads.h"
#include "acuifiledialog.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "commands/frame/CommandFrame.h"
#include "engine/drawing/CommandWatcher.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "model/Description.h"

namespace {

constexpr DWORD kHideReadOnlyOverwritePrompt = 6;

// Builds the description from the file with the drawing's Object Data store; a file that
// cannot be read gives an empty description.
void replaceDescription(const CString& path) {
  // A draw follows the old description's current object: it ends before that goes.
  g_commandWatcher.endDraw();
  runPaletteStep(paletteUi().descriptionGoing);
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
    acedSSSetFirst(nullptr, nullptr);
    // The old description's lists are written beside it before the new one takes its place.
    runPaletteStep(paletteUi().beforeLoad);
    g_descriptionPath = dialog.GetPathName();
    replaceDescription(g_descriptionPath);
    runPaletteStep(paletteUi().afterLoad);
  });
}

void cmdReload() {
  runCommand(withoutDescription(), g_currentDescription, [] {
    if (g_descriptionPath.IsEmpty()) return;
    acedSSSetFirst(nullptr, nullptr);
    runPaletteStep(paletteUi().beforeReload);
    replaceDescription(g_descriptionPath);
    runPaletteStep(paletteUi().afterReload);
  });
}
