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

// What a command does when the filter left none of the gathered entities.
enum class WhenFilteredEmpty {
  NothingSelected,  // the same message as when nothing was gathered
  SelectedZero,     // "Selected: 0", the pick-first set left as it was
  Quiet,            // ends without a message
  Proceed,          // goes on with the empty list (a report of zeros)
};

// The commands' ending of a gathering: a cancelled selection ends silently, nothing gathered
// reports that nothing was selected, an emptied selection is handled as whenFilteredEmpty says.
// True when the command goes on with ids.
bool selectionReady(Gathered gathered, WhenFilteredEmpty whenFilteredEmpty);
