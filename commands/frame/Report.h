#pragma once
// The results the commands print.
#include "commands/frame/Selection.h"

// The kept ids become the pick-first set, then "Selected: %i" with their number.
void reportSelection(const EntityIdList& ids);
// "Error: no objects selected.\n"
void reportNothingSelected();
// "Completed: %i\n", "Completed: %i/%i\n" and "Completed\n".
void reportCompleted(int count);
void reportCompleted(int done, int total);
void reportCompleted();
