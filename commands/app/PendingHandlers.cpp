// Commands whose work is not built yet: each ends at once and prints nothing.
#include "commands/app/Commands.h"

void cmdClassify() {}
void cmdClassifyAuto() {}
void cmdGui() {}
void cmdProperties() {}
void cmdRestore() {}
void cmdRemove() {}
void cmdRemoveAll() {}
void cmdSel() {}
void cmdSelClass() {}
void cmdSelExt() {}
void cmdSelAll() {}
void cmdSelNull() {}
void cmdAssert() {}
void cmdSelClassified() {}
void cmdSelDuplicates() {}
void cmdDelDuplicates() {}
void cmdType() {}
void cmdAbout() {}
