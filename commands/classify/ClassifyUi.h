#pragma once
// What the classification commands ask of the user interface, behind a seam: the commands
// know no dialog class, and the module's entry point installs the dialogs (gui/) when it loads.
#include <functional>
#include <string>
#include <vector>

#include "atlstr.h"

// The options of the classification-parameters dialog: process-wide check states (0 or 1),
// all 1 when the module is loaded; only the dialog's OK writes them, and changeObject is
// never 1 while attachOD is 0.
struct ClassifyOptions {
  static inline int assignGraphicalProperties = 1;
  static inline int attachOD = 1;
  static inline int changeObject = 1;
};

struct ClassifyUi {
  // Shows the classification-parameters dialog; true when it ended with OK (the options are
  // stored then).
  std::function<bool()> chooseOptions;
  // Shows the names in a multiple-selection list; true when it ended with OK, the vector then
  // holding the names the user kept, in their order.
  std::function<bool(std::vector<CString>& names)> chooseNames;
  // Called after VEMTRAX_CLASSIFY classified entities, with the object's name as typed: the
  // properties palette shows that object when it exists.
  std::function<void(const std::wstring& objectName)> objectClassified;
};

// The installed interface; a missing dialog answers as a cancelled one.
ClassifyUi& classifyUi();
