// Commands whose work is not built yet: each ends at once and prints nothing.
#include "commands/app/Commands.h"

void cmdDraw() {}
void cmdGui() {}
void cmdProperties() {}
void cmdSort() {}
void cmdRound() {}
void cmdTemplate() {}
void cmdStat() {}
void cmdAbout() {}
void cmdImplInsrt() {}
void cmdImplTxt() {}
void cmdImplMtxt() {}
