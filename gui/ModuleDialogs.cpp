// The dialogs' templates attached to the module for as long as it is loaded.
#include "gui/DialogResources.h"

namespace {
const HostModuleResources g_dialogResources(dialogResources());
}  // namespace
