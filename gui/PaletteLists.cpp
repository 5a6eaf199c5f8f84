// Saving and reading the palette lists at the commands' palette steps.
#include "gui/PaletteLists.h"

#include "gui/GUIFavorites.h"
#include "gui/GUIRecent.h"
#include "gui/ListFile.h"

// Nothing is saved without a description path. Recent is refreshed before it is saved, while
// Favorites is saved as it stands.
void savePaletteLists(GUIRecent* recent, GUIFavorites* favorites,
                      const std::wstring& descriptionPath) {
  if (descriptionPath.empty()) return;
  if (recent) {
    recent->refresh();
    recent->saveRecent(listFilePath(descriptionPath, L".recent"));
  }
  if (favorites) favorites->saveFavorites(listFilePath(descriptionPath, L".favorites"));
}

// Unlike saving, an empty path is passed on, and listFilePath then gives an empty path. Recent is
// refreshed after loading so its page shows what was read.
void readPaletteLists(GUIRecent* recent, GUIFavorites* favorites,
                      const std::wstring& descriptionPath) {
  if (recent) {
    recent->loadRecent(listFilePath(descriptionPath, L".recent"));
    recent->refresh();
  }
  if (favorites) favorites->loadFavorites(listFilePath(descriptionPath, L".favorites"));
}
