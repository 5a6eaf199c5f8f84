// VEMTRAX_ROUND: the real values of the selected entities' records rounded to the precision
// the description shows.
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/Report.h"
#include "commands/round/RoundValues.h"
#include "commands/select/Gather.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "model/Description.h"

void cmdRound() {
  runCommand({}, g_currentDescription, [] {
    EntityIdList ids;
    if (!selectionReady(gatherNow(SelectionSource::ImpliedInteractiveOrModelSpace, ids),
                        WhenFilteredEmpty::NothingSelected))
      return;
    RecordRounding rounding(*g_currentDescription, getCurrentODDictionaryId());
    for (const AcDbObjectId& id : ids) rounding.round(id);
    reportCompleted();
  });
}
