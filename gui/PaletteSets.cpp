#include "gui/PaletteSets.h"

#include "aduipaletteset.h"
#include "afxframe.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "commands/classify/ClassifyUi.h"
#include "gui/GUIDefinePalette.h"
#include "gui/GUITextBox.h"
#include "objbase.h"

CAdUiPaletteSet* g_propertiesPaletteSet = nullptr;
GUIDefinePalette* g_propertiesPalette = nullptr;

const wchar_t* const kAboutText =
    L"vemtrax\n"
    L"Draws, classifies and checks drawings against the classification of a description\n"
    L"file, and keeps typed Object Data records on the drawing's entities.\n"
    L"Made by the vemtrax developers; free to use, without warranty of any kind.\n"
    L"Version 1.0\n";

namespace {

const wchar_t* const kPropertiesSetName = L"VEMTRAX_PROPERTIES";
const wchar_t* const kPropertiesToolId = L"{81E9ECE7-E218-4800-B33B-DCF82C573ABB}";
constexpr DWORD kPaletteSetStyle = PSS_AUTO_ROLLUP | PSS_PROPERTIES_MENU | PSS_CLOSE_BUTTON | PSS_SNAP;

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
  set->RestoreControlBar(AFX_IDW_DOCKBAR_LEFT, nullptr);
}

void showSet(CAdUiPaletteSet* set) {
  if (CMDIFrameWnd* frame = acedGetAcadFrame()) frame->ShowControlBar(set, TRUE, FALSE);
}

void setPropertiesDescription(Description* description) {
  if (g_propertiesPalette) g_propertiesPalette->page.setDescription(description);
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

void destroySet(CAdUiPaletteSet*& set) {
  if (!set) return;
  set->DestroyWindow();
  delete set;
  set = nullptr;
}

void unload() {
  destroySet(g_propertiesPaletteSet);
  g_propertiesPalette = nullptr;
}

const bool g_installed = [] {
  PaletteUi& ui = paletteUi();
  ui.showProperties = showProperties;
  ui.showAbout = showAbout;
  ui.descriptionGoing = [] { setPropertiesDescription(nullptr); };
  ui.afterLoad = [] { setPropertiesDescription(g_currentDescription); };
  ui.afterReload = [] { setPropertiesDescription(g_currentDescription); };
  ui.unload = unload;
  classifyUi().objectClassified = [](const std::wstring& name) {
    if (g_propertiesPalette) g_propertiesPalette->page.selectObjectByName(name.c_str());
  };
  return true;
}();

}  // namespace
