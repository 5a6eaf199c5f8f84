#pragma once
// Gathering the entities of a command whose implied selection may have been taken before its
// prompts, with the outcome each command reports in its own way.
#include "commands/frame/Selection.h"

enum class Gathered {
  Cancelled,      // the interactive selection was cancelled: end silently
  Nothing,        // no entity was gathered
  FilteredEmpty,  // entities were gathered, the layer and openability filter left none
  Entities,       // ids holds the entities to work on
};

// Completes a selection whose implied part is already in ids (empty when there was none):
// the source's fallbacks, then filterByLayerState. Prints nothing.
Gathered completeSelection(SelectionSource source, EntityIdList& ids);
// The same, taking the implied selection now.
Gathered gatherNow(SelectionSource source, EntityIdList& ids);
