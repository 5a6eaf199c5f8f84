#pragma once
// The host's user-interface library, as a module starts it before using its dialogs and
// palettes.

// Initialises the library for the calling module; calling it again changes nothing.
void InitAcUiDLL();
// Whether some module has initialised the library (a test control).
bool acUiInitialised();
