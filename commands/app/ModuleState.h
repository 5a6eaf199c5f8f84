#pragma once
// State the commands share for as long as the module is loaded.
#include "atlstr.h"

class Description;

// The description every open drawing works with; null until the first load. Owned: each
// load or reload replaces it, and the unload deletes it.
extern Description* g_currentDescription;
// The path of the description file last chosen; empty until then. Memory only.
extern CString g_descriptionPath;
