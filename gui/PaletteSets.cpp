/*
 * Creates, shows and destroys the GUI and Properties palette sets, and plugs these steps into the
 * commands' palette seams. The global pointers are shared by all steps: each stays null until its
 * set is first shown, and is nulled again at unload so a later show makes the set anew. The
 * Classification tree is always refreshed before the lists are read, since the lists are checked
 * against it. The lists are saved before a load or reload and at unload.
 */
#include "gui/PaletteSets.h"

#include "aduipaletteset.h"
#include "afxwin.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "commands/classify/ClassifyUi.h"
#include "commctrl.h"
#include "gui/GUIDefinePalette.h"
#include "gui/GUIPalettes.h"
#include "gui/GUITextBox.h"
#include "gui/GuiInstall.h"
#include "gui/ListFile.h"
#include "gui/PaletteLists.h"
#include "objbase.h"

CAdUiPaletteSet* g_guiPaletteSet = nullptr;
GUIPalette* g_classificationPalette = nullptr;
GUIRecentPalette* g_recentPalette = nullptr;
GUIFavoritesPalette* g_favoritesPalette = nullptr;
CAdUiPaletteSet* g_propertiesPaletteSet = nullptr;
GUIDefinePalette* g_propertiesPalette = nullptr;

// Ends with a line feed, so showAbout's text box shows the last line as well.
const wchar_t* const kAboutText =
    L"vemtrax\n"
    L"Draws, classifies and checks drawings against the classification of a description\n"
    L"file, and keeps typed Object Data records on the drawing's entities.\n"
    L"Made by the vemtrax developers; free to use, without warranty of any kind.\n"
    L"Version 1.0\n";

namespace {

const wchar_t* const kGuiSetName = L"VEMTRAX_GUI";
const wchar_t* const kGuiToolId = L"{4E00EAC5-B698-445f-B8D0-5486239FAEC4}";
const wchar_t* const kPropertiesSetName = L"VEMTRAX_PROPERTIES";
const wchar_t* const kPropertiesToolId = L"{81E9ECE7-E218-4800-B33B-DCF82C573ABB}";
constexpr DWORD kPaletteSetStyle =
    PSS_AUTO_ROLLUP | PSS_PROPERTIES_MENU | PSS_CLOSE_BUTTON | PSS_SNAP;

// A new palette set of the name, registered as a tool of that name.
CAdUiPaletteSet* createPaletteSet(const wchar_t* name, const wchar_t* toolId) {
  auto* set = new CAdUiPaletteSet(0);
  set->Create(name, WS_OVERLAPPED | WS_DLGFRAME, CRect(0, 0, 250, 500), acedGetAcadFrame(),
              kPaletteSetStyle);
  CLSID id{};
  CLSIDFromString(toolId, &id);
  set->SetToolID(&id);
  AdUiRegisterTool(name, name, &id);
  return set;
}

void dockAndRestore(CAdUiPaletteSet* set) {
  set->EnableDocking(CBRS_ALIGN_ANY);
  // The saved placement is restored, with the left dock bar as the one given.
  set->RestoreControlBar(AFX_IDW_DOCKBAR_LEFT, nullptr);
}

void showSet(CAdUiPaletteSet* set) {
  if (CMDIFrameWnd* frame = acedGetAcadFrame()) frame->ShowControlBar(set, TRUE, FALSE);
}

// These helpers do nothing while their palette is missing.
void setPropertiesDescription(Description* description) {
  if (g_propertiesPalette) g_propertiesPalette->page.setDescription(description);
}

void refreshClassification(Description* description) {
  if (g_classificationPalette) g_classificationPalette->page.refreshTree(description);
}

GUIRecent* recentPage() { return g_recentPalette ? &g_recentPalette->page : nullptr; }
GUIFavorites* favoritesPage() { return g_favoritesPalette ? &g_favoritesPalette->page : nullptr; }

// Adds a palette of the pages that list objects: its tree starts empty and it finds names and
// images through the Classification page.
template <class Palette>
Palette* addListPalette(const wchar_t* name) {
  // The Classification palette must already exist, since the page is linked to it. Deleting
  // TVI_ROOT removes every item of the tree.
  auto* palette = new Palette;
  palette->Create(WS_CHILD | WS_VISIBLE, name, g_guiPaletteSet, 0);
  if (CWnd* tree = palette->page.GetDlgItem(res::kTree))
    tree->SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  palette->page.linkClassification(&g_classificationPalette->page);
  g_guiPaletteSet->AddPalette(palette);
  return palette;
}

// The list palettes need the Classification page, which in turn is linked to Favorites only once
// that page exists.
void createGuiSet() {
  g_guiPaletteSet = createPaletteSet(kGuiSetName, kGuiToolId);
  g_classificationPalette = new GUIPalette;
  g_classificationPalette->Create(WS_CHILD | WS_VISIBLE, L"Classification", g_guiPaletteSet, 0);
  g_guiPaletteSet->AddPalette(g_classificationPalette);
  g_recentPalette = addListPalette<GUIRecentPalette>(L"Recent");
  g_favoritesPalette = addListPalette<GUIFavoritesPalette>(L"Favorites");
  g_classificationPalette->page.linkFavorites(&g_favoritesPalette->page);
  dockAndRestore(g_guiPaletteSet);
}

void showClassification() {
  // Only the first call creates the set; later calls refresh and show it.
  const bool created = !g_guiPaletteSet;
  if (created) createGuiSet();
  refreshClassification(g_currentDescription);
  // A set made while a description is loaded reads its lists at once, so that what the user
  // adds to them from now on is kept.
  if (created && g_currentDescription)
    readPaletteLists(recentPage(), favoritesPage(), std::wstring(g_descriptionPath));
  setPropertiesDescription(g_currentDescription);
  showSet(g_guiPaletteSet);
}

void showProperties() {
  if (!g_propertiesPaletteSet) {
    g_propertiesPaletteSet = createPaletteSet(kPropertiesSetName, kPropertiesToolId);
    g_propertiesPalette = new GUIDefinePalette;
    g_propertiesPalette->Create(WS_CHILD | WS_VISIBLE, L"Properties", g_propertiesPaletteSet, 0);
    g_propertiesPaletteSet->AddPalette(g_propertiesPalette);
    dockAndRestore(g_propertiesPaletteSet);
  }
  setPropertiesDescription(g_currentDescription);
  showSet(g_propertiesPaletteSet);
}

void showAbout() {
  GUITextBox box(nullptr, nullptr);
  box.caption = L"About";
  box.setTextLines(kAboutText);
  box.requestedWidth = 500;
  box.requestedHeight = 400;
  box.DoModal();
}

// The caller's pointer is nulled so a later show makes the set again.
void destroySet(CAdUiPaletteSet*& set) {
  if (!set) return;
  set->DestroyWindow();
  delete set;
  set = nullptr;
}

// Shared by load and reload; without a loaded description nothing is saved.
void saveListsBeforeReplace() {
  if (g_currentDescription)
    savePaletteLists(recentPage(), favoritesPage(), std::wstring(g_descriptionPath));
}

// Tree, then lists, then Properties, because the lists are checked against the tree.
void afterLoad() {
  refreshClassification(g_currentDescription);
  readPaletteLists(recentPage(), favoritesPage(), std::wstring(g_descriptionPath));
  setPropertiesDescription(g_currentDescription);
}

// A reload keeps the lists in memory without reading them again.
void afterReload() {
  refreshClassification(g_currentDescription);
  setPropertiesDescription(g_currentDescription);
}

void drawRequested(const std::wstring& typedName) {
  if (GUIRecent* recent = recentPage()) {
    recent->recordUse(typedName);
    recent->refresh();
  }
}

// Favorites is saved before Recent, and Recent is not refreshed first. The page pointers are
// nulled with their set, and the Properties set goes whether or not the GUI set existed.
void unload() {
  if (g_guiPaletteSet) {
    if (g_currentDescription) {
      const std::wstring path(g_descriptionPath);
      if (GUIFavorites* favorites = favoritesPage())
        favorites->saveFavorites(listFilePath(path, L".favorites"));
      if (GUIRecent* recent = recentPage()) recent->saveRecent(listFilePath(path, L".recent"));
    }
    destroySet(g_guiPaletteSet);
    g_classificationPalette = nullptr;
    g_recentPalette = nullptr;
    g_favoritesPalette = nullptr;
  }
  destroySet(g_propertiesPaletteSet);
  g_propertiesPalette = nullptr;
}

}  // namespace

// These are plain assignments, so installing twice leaves the same functions in place.
void installPaletteSteps() {
  PaletteUi& ui = paletteUi();
  ui.showClassification = showClassification;
  ui.showProperties = showProperties;
  ui.showAbout = showAbout;
  // Both pages drop the description first, so neither keeps pointing into it.
  ui.descriptionGoing = [] {
    refreshClassification(nullptr);
    setPropertiesDescription(nullptr);
  };
  ui.beforeLoad = saveListsBeforeReplace;
  ui.afterLoad = afterLoad;
  ui.beforeReload = saveListsBeforeReplace;
  ui.afterReload = afterReload;
  ui.drawRequested = drawRequested;
  ui.unload = unload;
  // Selects a classified object by name in Properties, when that palette exists.
  classifyUi().objectClassified = [](const std::wstring& name) {
    if (g_propertiesPalette) g_propertiesPalette->page.selectObjectByName(name.c_str());
  };
}
