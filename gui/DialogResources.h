#pragma once
// The dialog templates of the option, name-list and text dialogs (Tahoma 8, dialog units).
#include "afxresource.h"

HostResourceTable dialogResources();
