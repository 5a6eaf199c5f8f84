// VEMTRAX_RESTORE, VEMTRAX_REMOVE and VEMTRAX_REMOVE_ALL: giving entities back the graphic
// properties of their object, and taking identifying records off them.
#include <climits>
#include <set>

#include "acedads.h"
#include "acmap.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/FrameTexts.h"
#include "commands/frame/Prompts.h"
#include "commands/frame/Report.h"
#include "commands/select/Gather.h"
#include "commands/select/RecordWalk.h"
#include "commands/select/SelectTexts.h"
#include "engine/applying/ApplyObject.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecordIterator.h"
#include "model/Description.h"

namespace {

constexpr const wchar_t* kRestoreModePrompt = L"Mode [0 (all)/1 (default)]<%i>: ";

// Priorities at or below this one never make an object the one restored.
constexpr std::int32_t kLowestRestorablePriority = -2147483647;

// The object of highest priority among those the entity's records identify; among equal
// priorities the one met first. Null when none has an entry above the lowest priority.
const ObjectEntry* restorableObject(const Description& description, const AcDbObjectId* dictionary,
                                    AcDbObjectId entity) {
  const ObjectEntry* best = nullptr;
  anyIdentifiedObject(description, dictionary, entity, [&](const ObjectDefinition& object) {
    const ObjectEntry* entry = objectEntryOf(description, object);
    if (entry != nullptr && entry->priority > kLowestRestorablePriority &&
        (best == nullptr || entry->priority > best->priority))
      best = entry;
    return false;
  });
  return best;
}

void restoreNamed(const Description& description, const std::wstring& name, EntityIdList& ids,
                  bool useDefaults) {
  if (loadedObjectNamed(description, name) == nullptr) return;
  if (!selectionReady(completeSelection(SelectionSource::ImpliedOrInteractive, ids),
                      WhenFilteredEmpty::NothingSelected))
    return;
  const AcDbObjectId* dictionary = getCurrentODDictionaryId();
  int restored = 0;
  for (AcDbObjectId& id : ids) {
    if (!isEntityOfObject(description, dictionary, id, name, false, false)) continue;
    if (applyObjectByName(description, name, dictionary, id, true, false, useDefaults)) ++restored;
  }
  reportCompleted(restored, static_cast<int>(ids.size()));
}

void restoreOwnObjects(const Description& description, EntityIdList& ids, bool useDefaults) {
  if (!selectionReady(completeSelection(SelectionSource::ImpliedInteractiveOrModelSpace, ids),
                      WhenFilteredEmpty::Proceed))
    return;
  const AcDbObjectId* dictionary = getCurrentODDictionaryId();
  int restored = 0;
  for (AcDbObjectId& id : ids) {
    const ObjectEntry* entry = restorableObject(description, dictionary, id);
    if (entry != nullptr &&
        applyObjectToEntity(entry->definition, dictionary, id, true, false, useDefaults))
      ++restored;
  }
  reportCompleted(restored, static_cast<int>(ids.size()));
}

}  // namespace

void cmdRestore() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    EntityIdList ids = collectImpliedSelection();
    std::wstring name;
    if (!askName(kObjectPrompt, name)) return;
    int mode = PromptDefaults::restoreMode ? 1 : 0;
    if (!askOption(kRestoreModePrompt, mode)) return;
    PromptDefaults::restoreMode = mode > 0;
    if (name.empty())
      restoreOwnObjects(description, ids, PromptDefaults::restoreMode);
    else
      restoreNamed(description, name, ids, PromptDefaults::restoreMode);
  });
}

void cmdRemove() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    EntityIdList ids = collectImpliedSelection();
    std::wstring name;
    if (!askName(kObjectPrompt, name)) return;
    // An empty answer would name the class tree's root: never take every object's records.
    // Any other name goes ahead unlooked-up: a name that is neither removes nothing.
    if (name.empty()) {
      acutPrintf(kObjectNotFound);
      return;
    }
    if (!selectionReady(completeSelection(SelectionSource::ImpliedOrInteractive, ids),
                        WhenFilteredEmpty::NothingSelected))
      return;
    const AcDbObjectId* dictionary = getCurrentODDictionaryId();
    int removed = 0;
    for (AcDbObjectId id : ids)
      if (removeObjectFromEntity(description, name, dictionary, id)) ++removed;
    reportCompleted(removed);
  });
}

void cmdRemoveAll() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    EntityIdList ids;
    if (!selectionReady(gatherNow(SelectionSource::ImpliedInteractiveOrModelSpace, ids),
                        WhenFilteredEmpty::Quiet))
      return;
    const AcDbObjectId* dictionary = getCurrentODDictionaryId();
    int removed = 0;
    ODRecordIterator cursor;
    ODRecord record;
    for (AcDbObjectId id : ids) {
      if (cursor.start(id) != AcMap::kOk) continue;
      while (!cursor.done()) {
        bool identifies = false;
        if (cursor.getRecord(record) == AcMap::kOk) {
          try {
            identifies = findObjectForRecord(description, record, dictionary) != nullptr;
          } catch (AcMap::EErrCode) {
            // A record whose values do not convert names no object: it stays.
          }
        }
        // A removal the store refuses is not counted, and the walk moves past that record.
        if (!identifies || cursor.removeRecord() != AcMap::kOk) {
          cursor.next();
          continue;
        }
        ++removed;
        if (cursor.atEnd()) cursor.next();
      }
    }
    reportCompleted(removed);
  });
}
