// The dialogs' templates attached to the module for as long as it is loaded.
#include "gui/DialogResources.h"

void attachDialogResources() { static const HostModuleResources attached(dialogResources()); }
