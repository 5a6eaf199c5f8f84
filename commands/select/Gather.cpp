/*
 * Turns a command's implied selection into a Gathered outcome: it falls back to a prompt or to
 * model space as the source allows, then filters by layer state. selectionReady then maps each
 * outcome to the command's message and whether it goes on.
 */
#include "commands/select/Gather.h"

#include "acedads.h"
#include "commands/frame/FrameTexts.h"
#include "commands/frame/Report.h"

Gathered completeSelection(SelectionSource source, EntityIdList& ids) {
  if (ids.empty()) {
    bool fromModelSpace = source == SelectionSource::ImpliedOrModelSpace;
    if (!fromModelSpace) {
      if (!promptSelection(ids)) return Gathered::Cancelled;
      // An empty prompt answer falls back to model space only for ImpliedInteractiveOrModelSpace;
      // ImpliedOrInteractive ends as Nothing at the check below.
      fromModelSpace = ids.empty() && source == SelectionSource::ImpliedInteractiveOrModelSpace;
    }
    if (fromModelSpace) {
      // Model space is filtered as it is read, so each entity is opened once.
      bool anyOpened = false;
      ids = collectUsableModelSpace(anyOpened);
      // When model space opened no entity, the result is Nothing rather than FilteredEmpty.
      if (!anyOpened) return Gathered::Nothing;
      return ids.empty() ? Gathered::FilteredEmpty : Gathered::Entities;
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

bool selectionReady(Gathered gathered, WhenFilteredEmpty whenFilteredEmpty) {
  switch (gathered) {
    case Gathered::Cancelled: return false;
    case Gathered::Nothing: reportNothingSelected(); return false;
    case Gathered::FilteredEmpty:
      switch (whenFilteredEmpty) {
        case WhenFilteredEmpty::NothingSelected: reportNothingSelected(); return false;
        case WhenFilteredEmpty::SelectedZero: acutPrintf(kSelectedFormat, 0); return false;
        case WhenFilteredEmpty::Quiet: return false;
        case WhenFilteredEmpty::Proceed: return true;
      }
      // Reached only when whenFilteredEmpty holds none of its four values.
      return false;
    case Gathered::Entities: break;
  }
  return true;
}
