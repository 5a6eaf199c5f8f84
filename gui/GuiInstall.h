#pragma once
// The module's user interface put behind the commands' seams: the palette sets' steps, the
// classification commands' dialogs and VEMTRAX_STAT's text window. The module's entry point
// installs it when the module loads; installing it again changes nothing.
void installGui();

// The parts, each installed by the file of what it installs.
void installPaletteSteps();
void installClassifyDialogs();
void installStatWindow();
