#pragma once
// What the commands ask of the palettes, behind a seam: the commands know no palette class,
// and the module's entry point installs the palettes (gui/) when the module loads. Every step
// is optional; a missing one does nothing, so the commands work the same without palettes.
#include <functional>
#include <string>

struct PaletteUi {
  // VEMTRAX_GUI, VEMTRAX_PROPERTIES and VEMTRAX_ABOUT, inside the command frame.
  std::function<void()> showClassification;
  std::function<void()> showProperties;
  std::function<void()> showAbout;
  // Before a load or reload deletes the current description: no page may keep it.
  std::function<void()> descriptionGoing;
  // Before a load replaces the description: the old description's lists are written.
  std::function<void()> beforeLoad;
  // After a load made g_currentDescription from g_descriptionPath.
  std::function<void()> afterLoad;
  // Before a reload deletes the old description: the lists are written.
  std::function<void()> beforeReload;
  // After a reload made the new description.
  std::function<void()> afterReload;
  // After a draw request, with the object's name as the user typed it.
  std::function<void(const std::wstring& typedName)> drawRequested;
  // At unload, before the description is deleted: lists written, palette sets destroyed.
  std::function<void()> unload;
};

// The installed palettes.
PaletteUi& paletteUi();

// Runs a step when it is installed.
inline void runPaletteStep(const std::function<void()>& step) {
  if (step) step();
}
