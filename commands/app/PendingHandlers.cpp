// Commands whose work is not built yet: each ends at once and prints nothing.
#include "commands/app/Commands.h"

void cmdSort() {}
void cmdRound() {}
void cmdTemplate() {}
void cmdStat() {}
