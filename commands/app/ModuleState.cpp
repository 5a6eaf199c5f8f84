/*
 * Defines the two globals the commands share; both start empty.
 */
#include "commands/app/ModuleState.h"

Description* g_currentDescription = nullptr;
CString g_descriptionPath;
