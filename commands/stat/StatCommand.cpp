// VEMTRAX_STAT: statistics of the selected entities' classification.
#include <utility>

#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "commands/select/Gather.h"
#include "commands/stat/StatReport.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "model/Description.h"

namespace {

// The viewer lives in a function-local static, so it exists on first use whatever the order of
// static initialisation; it stays empty until setStatReportViewer fills it.
TextViewer& statReportViewer() {
  static TextViewer viewer;
  return viewer;
}

constexpr int kReportWidth = 600;
constexpr int kReportHeight = 500;

}  // namespace

// The new viewer takes effect from the next VEMTRAX_STAT run and replaces any set before.
void setStatReportViewer(TextViewer viewer) { statReportViewer() = std::move(viewer); }

void cmdStat() {
  runCommand({}, g_currentDescription, [] {
    EntityIdList ids;
    // With nothing left after the filter the report shows zeros.
    if (!selectionReady(gatherNow(SelectionSource::ImpliedInteractiveOrModelSpace, ids),
                        WhenFilteredEmpty::Proceed))
      return;
    // The report is built before the viewer is tested, so with no viewer it is still built and
    // only the showing is skipped.
    const std::wstring report =
        buildStatReport(*g_currentDescription, getCurrentODDictionaryId(), ids);
    if (statReportViewer())
      statReportViewer()(L"VEMTRAX_STAT", report, kReportWidth, kReportHeight);
  });
}
