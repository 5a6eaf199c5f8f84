#include "gui/GuiInstall.h"

#include "gui/DialogResources.h"
#include "gui/PropertiesIds.h"

void installGui() {
  installPaletteSteps();
  installClassifyDialogs();
  installStatWindow();
}

void attachGuiResources() {
  attachDialogResources();
  attachPropertiesResources();
}
