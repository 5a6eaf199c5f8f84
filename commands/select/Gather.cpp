#include "commands/select/Gather.h"

Gathered completeSelection(SelectionSource source, EntityIdList& ids) {
  if (ids.empty()) {
    if (source == SelectionSource::ImpliedOrModelSpace) {
      ids = collectModelSpace();
    } else {
      if (!promptSelection(ids)) return Gathered::Cancelled;
      if (ids.empty() && source == SelectionSource::ImpliedInteractiveOrModelSpace)
        ids = collectModelSpace();
    }
  }
  if (ids.empty()) return Gathered::Nothing;
  filterByLayerState(ids);
  return ids.empty() ? Gathered::FilteredEmpty : Gathered::Entities;
}

Gathered gatherNow(SelectionSource source, EntityIdList& ids) {
  ids = collectImpliedSelection();
  return completeSelection(source, ids);
}
