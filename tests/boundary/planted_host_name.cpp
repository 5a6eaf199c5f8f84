// Module code calling a platform name the host catalogue does not hold: the name check must
// refuse it.
#include "dbdatabase.h"

AcDbObjectId plantedPaperSpace(AcDbDatabase* database) { return database->paperSpaceId(); }
