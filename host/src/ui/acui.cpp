/*
 * Holds one process-wide flag: InitAcUiDLL sets it, acUiInitialised reports it, and nothing here
 * clears it.
 */
#include "acui.h"

namespace {
bool g_initialised = false;
}

void InitAcUiDLL() { g_initialised = true; }

bool acUiInitialised() { return g_initialised; }
