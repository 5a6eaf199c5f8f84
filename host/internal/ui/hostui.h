#pragma once
// The host's user-interface session (its own API, not platform names): where modal dialogs,
// message boxes and popup menus take their answers, and the message pump.
#include <string>

#include "windef.h"

namespace host::ui {

// In hostshell, modal dialogs, message boxes and popup menus are answered from the command input
// (as file dialogs are with FILEDIA 0). Off in tests, where a driver answers them.
void setAnswersFromCommandInput(bool on);
bool answersFromCommandInput();

// Delivers the posted messages (each after PreTranslateMessage of its window and of the window's
// parents up to the top-level window); returns how many were delivered.
int pumpMessages();

// Whenever the command line is idle the host pumps the posted messages; then its frame takes the
// keyboard focus back unless the focused window or a parent answers WM_ACAD_KEEPFOCUS with TRUE.

// Asks one line on the command line; false when the input was cancelled or ran out.
bool askCommandLine(const std::wstring& prompt, std::wstring& answer);

}  // namespace host::ui
