#pragma once
// The module's resources: the palette pages' templates, the menus they show and the strings
// they print. They are attached to the module when it is loaded; tests give the same table to
// their own resource handle.
#include "afxresource.h"

HostResourceTable pageResources();
