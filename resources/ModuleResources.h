#pragma once
// The module's resources: the palette pages' templates, the menus they show and the strings
// they print. The module's entry point attaches them when the module is loaded; tests give the
// same table to their own resource handle.
#include "afxresource.h"

HostResourceTable pageResources();
// Attaches the table to the module for as long as it is loaded; attaching again changes nothing.
void attachPageResources();
