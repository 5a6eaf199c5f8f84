#pragma once
// The "Properties" palette: the Properties page in a palette.
#include "gui/GUIDefine.h"
#include "gui/PageHostPalette.h"
#include "gui/PropertiesIds.h"

class GUIDefinePalette : public PageHostPalette {
 public:
  GUIDefinePalette() : PageHostPalette(page, kPropertiesPage) {}
  GUIDefine page;
};
