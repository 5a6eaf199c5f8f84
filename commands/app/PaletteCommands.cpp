// VEMTRAX_GUI, VEMTRAX_PROPERTIES and VEMTRAX_ABOUT: the palettes do the work; without
// palettes installed the commands end at once.
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "commands/frame/CommandFrame.h"

PaletteUi& paletteUi() {
  static PaletteUi ui;
  return ui;
}

namespace {

void runPaletteCommand(const std::function<void()>& step) {
  FrameOptions options;
  options.needsDescription = false;
  runCommand(options, g_currentDescription, [&] { runPaletteStep(step); });
}

}  // namespace

void cmdGui() { runPaletteCommand(paletteUi().showClassification); }
void cmdProperties() { runPaletteCommand(paletteUi().showProperties); }
void cmdAbout() { runPaletteCommand(paletteUi().showAbout); }
