#include "commands/select/RecordWalk.h"

#include "acedads.h"
#include "acmap.h"
#include "commands/select/SelectTexts.h"
#include "engine/applying/ApplyObject.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODRecordIterator.h"
#include "model/Description.h"
#include "model/TextUtil.h"

namespace {

// visit on one record; a value that does not convert makes the record one that does not pass.
bool visitGuarded(const ODRecord& record, const std::function<bool(const ODRecord&)>& visit) {
  try {
    return visit(record);
  } catch (AcMap::EErrCode) {
    return false;
  }
}

}  // namespace

bool anyRecord(AcDbObjectId entity, const std::function<bool(const ODRecord&)>& visit) {
  ODRecordIterator cursor;
  if (cursor.start(entity) != AcMap::kOk) return false;
  ODRecord record;
  for (; !cursor.done(); cursor.next()) {
    if (cursor.getRecord(record) != AcMap::kOk) continue;
    if (visitGuarded(record, visit)) return true;
  }
  return false;
}

bool anyRecord(EntityIdentity& identity, const std::function<bool(const ODRecord&)>& visit) {
  for (const ODRecord& record : identity.records())
    if (visitGuarded(record, visit)) return true;
  return false;
}

bool anyIdentifiedObject(const Description& description, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId entity,
                         const std::function<bool(const ObjectDefinition&)>& visit) {
  return anyRecord(entity, [&](const ODRecord& record) {
    const ObjectDefinition* object = findObjectForRecord(description, record, odDictionaryId);
    return object != nullptr && visit(*object);
  });
}

bool anyIdentifiedObject(EntityIdentity& identity,
                         const std::function<bool(const ObjectDefinition&)>& visit) {
  return anyRecord(identity, [&](const ODRecord& record) {
    const ObjectDefinition* object = identity.objectForRecord(record);
    return object != nullptr && visit(*object);
  });
}

const ObjectEntry* objectEntryOf(const Description& description, const ObjectDefinition& object) {
  const auto found = description.objects.find(toLowerCopy(object.name));
  return found == description.objects.end() ? nullptr : &found->second;
}

void keepIf(EntityIdList& ids, const std::function<bool(AcDbObjectId)>& keep) {
  // Asked first in the list's order, which is the order the entities and their records were
  // stored in, so a large selection is read front to back; the removals then leave the ids in
  // the order removeIdAt gives.
  std::vector<char> kept(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) kept[i] = keep(ids[i]) ? 1 : 0;
  keepFlagged(ids, kept);
}

const ObjectDefinition* loadedObjectNamed(const Description& description,
                                          const std::wstring& name) {
  const ObjectDefinition* object = description.findObject(name);
  if (object == nullptr) {
    acutPrintf(kObjectNotFound);
    return nullptr;
  }
  if (!loadObjectDependenciesByName(description, name)) {
    acutPrintf(kDependenciesNotLoaded);
    return nullptr;
  }
  return object;
}
