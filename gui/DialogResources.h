#pragma once
// The dialog templates of the option, name-list and text dialogs (Tahoma 8, dialog units).
#include "afxresource.h"

HostResourceTable dialogResources();
// Attaches them to the module for as long as it is loaded; attaching again changes nothing.
void attachDialogResources();
