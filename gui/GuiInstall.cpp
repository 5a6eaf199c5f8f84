/*
 * Installs the three user interface parts, each through its own installer, one after another.
 */
#include "gui/GuiInstall.h"

void installGui() {
  installPaletteSteps();
  installClassifyDialogs();
  installStatWindow();
}
