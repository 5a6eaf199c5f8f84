#pragma once
// Gathering the entities a command works on, and the filters that drop unusable ones.
// Every removal from an id list goes through removeIdAt, which moves the last id into the
// gap: filtering changes the order of the ids that remain.
#include <cstddef>
#include <vector>

#include "dbid.h"

using EntityIdList = std::vector<AcDbObjectId>;

// The implied (pick-first) selection in selection order; empty when there is none.
EntityIdList collectImpliedSelection();
// The host's own object selection, appended to ids; false only when the user cancelled
// (ids unchanged then). Selecting nothing appends nothing and returns true.
bool promptSelection(EntityIdList& ids);
// Every entity of model space of the working database that opens, in append order.
EntityIdList collectModelSpace();
// What filterByLayerState leaves of collectModelSpace, each entity opened once; anyOpened
// tells whether collectModelSpace would have found any entity.
EntityIdList collectUsableModelSpace(bool& anyOpened);

// Drops the entities on frozen, hidden, locked or off layers and those that do not open.
void filterByLayerState(EntityIdList& ids);
// Drops the entities that do not open for read.
void filterOpenable(EntityIdList& ids);
// Keeps the ids whose flag (kept[i] for ids[i]) is set, removing the others by removeIdAt
// in the list's order, so the ids that remain stand as a filter testing each in turn leaves
// them. kept is used up.
void keepFlagged(EntityIdList& ids, std::vector<char>& kept);
// Exchanges the id at the index with the last one and drops the last; a list of fewer than
// two ids is cleared whatever the index.
void removeIdAt(EntityIdList& ids, std::size_t index);

// The sources of the selecting commands: the implied selection first, then as named.
enum class SelectionSource {
  ImpliedOrModelSpace,
  ImpliedOrInteractive,
  ImpliedInteractiveOrModelSpace,
};
// Gathers from the source; false when the user cancelled the interactive selection.
bool gatherSelection(SelectionSource source, EntityIdList& ids);
