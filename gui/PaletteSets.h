#pragma once
// The module's palette sets, created by their commands and destroyed at unload, and the steps
// by which the commands keep the palettes that exist in step with the description.
class CAdUiPaletteSet;
class GUIDefinePalette;
class GUIFavoritesPalette;
class GUIPalette;
class GUIRecentPalette;

// "VEMTRAX_GUI" and its palettes "Classification", "Recent" and "Favorites" (owned by the set);
// null until VEMTRAX_GUI first runs.
extern CAdUiPaletteSet* g_guiPaletteSet;
extern GUIPalette* g_classificationPalette;
extern GUIRecentPalette* g_recentPalette;
extern GUIFavoritesPalette* g_favoritesPalette;

// "VEMTRAX_PROPERTIES" and its palette "Properties"; null until VEMTRAX_PROPERTIES first runs.
extern CAdUiPaletteSet* g_propertiesPaletteSet;
extern GUIDefinePalette* g_propertiesPalette;

// The about text, as lines each ending with a line feed.
extern const wchar_t* const kAboutText;
