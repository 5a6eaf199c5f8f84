// VEMTRAX_SEL_DUPLICATES and VEMTRAX_DEL_DUPLICATES: entities that carry an object's records
// more than once, found and made the pick-first set, or cleaned down to one record per table.
#include <algorithm>
#include <set>
#include <span>
#include <utility>
#include <vector>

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
#include "engine/drawing/DrawingUtils.h"
#include "engine/drawing/ListUtils.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/Description.h"
#include "model/TextUtil.h"

namespace {

constexpr const wchar_t* kDeleteModePrompt = L"Mode (First, Last)<First>: ";

// How often each object was identified on the entity at hand; few objects per entity, so a
// list reused from entity to entity.
using ObjectCounts = std::vector<std::pair<const ObjectDefinition*, std::size_t>>;

// The first object the records of the identity's entity identify more often than the object
// has tables; null when there is none.
const ObjectDefinition* duplicatedObject(EntityIdentity& identity, ObjectCounts& counts) {
  counts.clear();
  const ObjectDefinition* duplicated = nullptr;
  anyIdentifiedObject(identity, [&](const ObjectDefinition& object) {
    auto at = std::find_if(counts.begin(), counts.end(),
                           [&](const auto& count) { return count.first == &object; });
    if (at == counts.end()) at = counts.insert(counts.end(), {&object, 0});
    if (++at->second > object.tables.size()) duplicated = &object;
    return duplicated != nullptr;
  });
  return duplicated;
}

// Some table name occurs more than once (ignoring case).
bool anyRepeatedName(std::vector<std::wstring> names) {
  for (std::wstring& name : names) name = toLowerCopy(name);
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

enum class KeepRecord { Last, First };

// Numbers (from 0, in storage order) of the entity's records of the stored table whose key
// field holds the key text (compared lower-cased). A record without the column, or whose key
// value is no text, does not match.
std::vector<int> matchingRecords(const ODStoredTable& table, AcDbObjectId entity,
                                 const std::wstring& keyField, const std::wstring& keyText) {
  std::vector<int> numbers;
  const auto cursor = createODRecordIteratorForTable(table);
  if (cursor->start(entity) != AcMap::kOk) return numbers;
  ODRecord record;
  for (int number = 0; !cursor->done(); cursor->next(), ++number) {
    if (cursor->getRecord(record) != AcMap::kOk) continue;
    const int column = findColumn(record.columns, keyField);
    if (column < 0) continue;
    try {
      if (toLowerCopy(record.columns[column].value().asText()) == keyText)
        numbers.push_back(number);
    } catch (AcMap::EErrCode) {
      // A key value of no type names nothing.
    }
  }
  return numbers;
}

// Removes the records of those numbers in one walk; the numbers are ascending. The number of
// records removed.
int removeRecords(const ODStoredTable& table, AcDbObjectId entity, std::vector<int> numbers) {
  const auto cursor = createODRecordIteratorForTable(table);
  if (cursor->start(entity) != AcMap::kOk) return 0;
  int removed = 0;
  int number = 0;
  auto next = numbers.begin();
  while (!cursor->done() && next != numbers.end()) {
    if (number != *next) {
      cursor->next();
      ++number;
      continue;
    }
    ++next;
    ++number;
    if (cursor->removeRecord() != AcMap::kOk) {
      cursor->next();
      continue;
    }
    ++removed;
    if (cursor->atEnd()) cursor->next();
  }
  return removed;
}

// Leaves one record of each duplicated table of each object the entity carries (among the
// description's objects, in the order describedObjects lists them). True when a record was
// removed.
bool removeDuplicates(const Description& description, EntityIdentity& identity,
                      std::span<const ObjectDefinition* const> objects, AcDbObjectId entity,
                      KeepRecord keep) {
  const std::vector<std::wstring> tables = collectRecordTables(entity);
  if (!anyRepeatedName(tables)) return false;
  const AcDbObjectId* dictionary = identity.odDictionaryId();
  bool changed = false;
  identity.setEntity(entity);
  forEachCarriedObject(identity, objects, [&](std::size_t position) {
    const ObjectDefinition& object = *objects[position];
    bool removed = false;
    for (const ODTableDefinition& table : object.tables) {
      if (!hasDuplicateName(tables, table.name)) continue;
      const auto [keyField, keyText] = description.objectKeyField(object.name, table.name);
      std::unique_ptr<ODStoredTable> stored;
      if (readStoredTable(dictionary, stored, table.name) != AcMap::kOk || !stored) continue;
      std::vector<int> numbers = matchingRecords(*stored, entity, keyField, toLowerCopy(keyText));
      if (numbers.size() < 2) continue;
      if (keep == KeepRecord::Last)
        numbers.pop_back();
      else
        numbers.erase(numbers.begin());
      if (removeRecords(*stored, entity, numbers) > 0) removed = true;
    }
    changed = changed || removed;
    return removed;
  });
  return changed;
}

// "f", "fi"... keep the last record (the first ones go); "l", "la"... keep the first.
bool readDeleteMode(std::wstring answer, KeepRecord& keep) {
  answer = toLowerCopy(answer);
  if (answer.empty()) answer = L"first";
  if (std::wstring(L"first").starts_with(answer)) {
    keep = KeepRecord::Last;
    return true;
  }
  if (std::wstring(L"last").starts_with(answer)) {
    keep = KeepRecord::First;
    return true;
  }
  return false;
}

}  // namespace

void cmdSelDuplicates() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    EntityIdList ids;
    if (!selectionReady(gatherNow(SelectionSource::ImpliedInteractiveOrModelSpace, ids),
                        WhenFilteredEmpty::SelectedZero))
      return;
    EntityIdentity identity(description, getCurrentODDictionaryId());
    ObjectCounts counts;
    EntityIdList duplicates;
    std::set<std::wstring> names;
    for (AcDbObjectId id : ids) {
      identity.setEntity(id);
      const ObjectDefinition* object = duplicatedObject(identity, counts);
      if (object == nullptr) continue;
      duplicates.push_back(id);
      names.insert(object->name);
    }
    std::wstring line = L"Selected: " + std::to_wstring(duplicates.size()) + L" (";
    for (const std::wstring& name : names) line += L"'" + name + L"' ";
    line += L")\n";
    acutPrintf(L"%s", line.c_str());
    reportSelection(duplicates);
  });
}

void cmdDelDuplicates() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    EntityIdList ids;
    const Gathered gathered = gatherNow(SelectionSource::ImpliedInteractiveOrModelSpace, ids);
    if (gathered == Gathered::Cancelled) return;
    if (gathered != Gathered::Entities) {
      reportCompleted(0);
      return;
    }
    std::wstring answer;
    if (!askName(kDeleteModePrompt, answer)) return;
    KeepRecord keep = KeepRecord::Last;
    if (!readDeleteMode(answer, keep)) return;
    EntityIdentity identity(description, getCurrentODDictionaryId());
    const std::vector<const ObjectDefinition*> objects = describedObjects(description);
    EntityIdList changed;
    for (AcDbObjectId id : ids)
      if (removeDuplicates(description, identity, objects, id, keep)) changed.push_back(id);
    setPickfirst(changed);
    reportCompleted(static_cast<int>(changed.size()));
  });
}
