// VEMTRAX_SORT: the draw order of model space by the priority of the objects entities carry.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "acdocman.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "commands/select/Gather.h"
#include "commands/sort/DrawOrder.h"
#include "commands/sort/SortCommand.h"
#include "dbblockrecord.h"
#include "dbopen.h"
#include "dbsortents.h"
#include "engine/drawing/DocumentLock.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "model/Description.h"
#include "model/DrawingLookup.h"
#include "model/HostServices.h"

namespace {

// An entity that carries no object is drawn below every classified one.
constexpr std::int32_t kUnclassifiedPriority = INT32_MIN;

}  // namespace

PriorityCandidates priorityCandidates(const Description& description) {
  std::vector<const ObjectEntry*> entries;
  for (const auto& [name, entry] : description.objects)
    if (!entry.definition.tables.empty()) entries.push_back(&entry);
  // Highest first; among equal priorities any order gives the same result.
  std::stable_sort(entries.begin(), entries.end(), [](const ObjectEntry* a, const ObjectEntry* b) {
    return a->priority > b->priority;
  });
  PriorityCandidates candidates;
  for (const ObjectEntry* entry : entries) {
    candidates.objects.push_back(&entry->definition);
    candidates.priorities.push_back(entry->priority);
  }
  return candidates;
}

std::int32_t entityPriority(EntityIdentity& identity, const PriorityCandidates& candidates,
                            AcDbObjectId entity) {
  identity.setEntity(entity);
  for (std::size_t position : identity.candidatesAmong(candidates.objects)) {
    const std::int32_t priority = candidates.priorities[position];
    // The lowest value is what an entity without objects gets already.
    if (priority == kUnclassifiedPriority) break;
    if (identity.isOfObject(*candidates.objects[position], false, false)) return priority;
  }
  return kUnclassifiedPriority;
}

namespace {

// Opens model space and its sort table, locks the document and writes the order; false
// (nothing locked, nothing changed) when model space or its sort table cannot be had.
bool writeDrawOrder(const Description& description, const EntityIdList& ids) {
  // Declared first so that it is released last, after the objects are closed.
  std::optional<DocumentLock> lock;
  AcDbObjectPointer<AcDbBlockTableRecord> space(modelSpaceBlockId(), AcDb::kForWrite);
  if (!space) return false;
  AcDbSortentsTable* opened = nullptr;
  if (space->getSortentsTable(opened, AcDb::kForWrite, true) != Acad::eOk) return false;
  AcDbObjectPointer<AcDbSortentsTable> sortents;
  sortents.acquire(opened);
  lock.emplace(acDocManager->mdiActiveDocument());

  EntityIdentity identity(description, getCurrentODDictionaryId());
  const PriorityCandidates candidates = priorityCandidates(description);
  std::vector<std::int32_t> priorities;
  priorities.reserve(ids.size());
  for (const AcDbObjectId& id : ids) priorities.push_back(entityPriority(identity, candidates, id));
  AcDbObjectIdArray order;
  for (std::size_t position : exchangeSortOrder(priorities)) order.append(ids[position]);
  sortents->setRelativeDrawOrder(order);
  return true;
}

}  // namespace

void cmdSort() {
  runCommand({}, g_currentDescription, [] {
    EntityIdList ids;
    if (!selectionReady(gatherNow(SelectionSource::ImpliedInteractiveOrModelSpace, ids),
                        WhenFilteredEmpty::Quiet))
      return;
    ensureSortentsAll();
    if (!writeDrawOrder(*g_currentDescription, ids)) return;
    acDocManager->sendStringToExecute(acDocManager->curDocument(), L"_.regen\n", true, false,
                                      false);
  });
}
