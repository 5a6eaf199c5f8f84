#pragma once
// The palettes of the "VEMTRAX_GUI" set: the Classification, Recent and Favorites pages, each
// in a palette of its own.
#include "gui/GUI.h"
#include "gui/GUIFavorites.h"
#include "gui/GUIRecent.h"
#include "gui/PageHostPalette.h"
#include "resources/ResourceIds.h"

class GUIPalette : public PageHostPalette {
 public:
  GUIPalette() : PageHostPalette(page, res::kClassificationPage) {}
  GUI page;
};

class GUIRecentPalette : public PageHostPalette {
 public:
  GUIRecentPalette() : PageHostPalette(page, res::kRecentPage) {}
  GUIRecent page;
};

class GUIFavoritesPalette : public PageHostPalette {
 public:
  GUIFavoritesPalette() : PageHostPalette(page, res::kFavoritesPage) {}
  GUIFavorites page;
};
