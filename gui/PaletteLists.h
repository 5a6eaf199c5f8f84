#pragma once
// The moments the Recent and Favorites lists meet their files, for the palette steps of the
// commands. Either page may be null (its palette does not exist).
#include <string>

class GUIFavorites;
class GUIRecent;

// Before a load or a reload replaces the description, and at unload: writes the Recent and
// then the Favorites list beside the description at that path, each only when it belongs to
// that description's file (see GUIRecent::saveRecent, GUIFavorites::saveFavorites).
void savePaletteLists(GUIRecent* recent, GUIFavorites* favorites,
                      const std::wstring& descriptionPath);
// After a load, and when the palette set is created while a description is loaded: reads both
// lists from beside the description. The Classification page must show that description
// already (GUI::refreshTree), since the lists are checked against it.
void readPaletteLists(GUIRecent* recent, GUIFavorites* favorites,
                      const std::wstring& descriptionPath);
