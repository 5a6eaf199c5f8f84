/*
 * Walks an id list by a signed index, skipping null ids, ids without a live object and, when
 * asked, erased ids. An index outside 0 to size-1 means the cursor is done. cursorStart places the
 * cursor on the first or last usable id, and cursorStep moves one place and then skips in the same
 * direction.
 */
#include "dbidcursor.h"

namespace dbimpl {
namespace {

// Moves on from the position to the first id that is alive (and not erased, if asked).
void skipDead(const IdList* list, long& index, bool forward, bool skipDeleted) {
  if (!list) return;
  const long size = static_cast<long>(list->size());
  // Stops at the first usable id, or runs off an end and leaves the index at -1 or size, which
  // cursorDone treats as finished.
  while (index >= 0 && index < size) {
    const AcDbObjectId id = (*list)[static_cast<size_t>(index)];
    if (!id.isNull() && id.isValid() && !(skipDeleted && id.isErased())) return;
    index += forward ? 1 : -1;
  }
}

}  // namespace

void cursorStart(const IdList* list, long& index, bool atBeginning, bool skipDeleted) {
  // An empty list read backwards gives 0 - 1 = -1, which is already done.
  index = atBeginning || !list ? 0 : static_cast<long>(list->size()) - 1;
  skipDead(list, index, atBeginning, skipDeleted);
}

bool cursorDone(const IdList* list, long index) {
  return !list || index < 0 || index >= static_cast<long>(list->size());
}

void cursorStep(const IdList* list, long& index, bool forward, bool skipDeleted) {
  if (cursorDone(list, index)) return;
  index += forward ? 1 : -1;
  skipDead(list, index, forward, skipDeleted);
}

AcDbObjectId cursorCurrent(const IdList* list, long index) {
  return cursorDone(list, index) ? AcDbObjectId::kNull : (*list)[static_cast<size_t>(index)];
}

// Matches the first equal entry even if it is dead or erased, because no skipping is done here.
Acad::ErrorStatus cursorSeek(const IdList* list, long& index, AcDbObjectId id) {
  if (!list) return Acad::eInvalidIndex;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i] == id) {
      index = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

}  // namespace dbimpl
