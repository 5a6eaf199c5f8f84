#pragma once
// A position in an owner's list of ids (a table's records, a block's entities). The list is
// looked up afresh at each call, so a cursor survives changes of its owner between steps.
#include <vector>

#include "acadstrc.h"
#include "dbid.h"

namespace dbimpl {

using IdList = std::vector<AcDbObjectId>;

void cursorStart(const IdList* list, long& index, bool atBeginning, bool skipDeleted);
bool cursorDone(const IdList* list, long index);
void cursorStep(const IdList* list, long& index, bool forward, bool skipDeleted);
// The id at the position, or kNull when the cursor is done.
AcDbObjectId cursorCurrent(const IdList* list, long index);
// eOk and the position of id, or eKeyNotFound (eInvalidIndex without a list).
Acad::ErrorStatus cursorSeek(const IdList* list, long& index, AcDbObjectId id);

}  // namespace dbimpl
