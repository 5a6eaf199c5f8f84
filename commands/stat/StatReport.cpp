#include "commands/stat/StatReport.h"

#include <algorithm>
#include <map>
#include <set>

#include "acmap.h"
#include "atlstr.h"
#include "engine/ODRecordIterator.h"
#include "engine/ObjectIdentity.h"
#include "model/Description.h"

namespace {

// The objects the entity carries among those its records name; empty when it has no records.
std::vector<const ObjectDefinition*> objectsCarried(EntityIdentity& identity, AcDbObjectId entity) {
  std::vector<const ObjectDefinition*> carried;
  std::set<const ObjectDefinition*> tested;
  identity.setEntity(entity);
  for (const ODRecord& record : identity.records()) {
    const ObjectDefinition* object = identity.objectForRecord(record);
    // Each object is asked once per entity; its other records would give the same answer.
    if (object == nullptr || !tested.insert(object).second) continue;
    if (identity.isOfObject(*object, false, false)) carried.push_back(object);
  }
  return carried;
}

}  // namespace

std::wstring buildStatReport(const Description& description, const AcDbObjectId* odDictionaryId,
                             const std::vector<AcDbObjectId>& entities) {
  int unclassified = 0;
  EntityIdentity identity(description, odDictionaryId);
  std::map<const ObjectDefinition*, std::vector<AcDbObjectId>> members;
  for (const AcDbObjectId& entity : entities) {
    const auto carried = objectsCarried(identity, entity);
    if (carried.empty()) ++unclassified;
    for (const ObjectDefinition* object : carried) members[object].push_back(entity);
  }

  std::vector<std::wstring> lines;
  int invalidTotal = 0;
  for (const auto& [object, ids] : members) {
    // Named apart from the binding, which not every compiler lets a lambda capture.
    const ObjectDefinition& definition = *object;
    const int invalid =
        static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](AcDbObjectId id) {
          identity.setEntity(id);
          return !identity.isOfObject(definition, true, true);
        }));
    invalidTotal += invalid;
    CString line;
    line.Format(L"\t%s: %i (%i invalid)", object->name.c_str(), static_cast<int>(ids.size()),
                invalid);
    lines.emplace_back(line.GetString());
  }
  std::sort(lines.begin(), lines.end());

  CString report;
  report.Format(L"Objects: %i (%i unclassified)\n", static_cast<int>(entities.size()), unclassified);
  CString classes;
  classes.Format(L"Classes: %i\n", static_cast<int>(members.size()));
  std::wstring text = std::wstring(report.GetString()) + classes.GetString();
  for (const std::wstring& line : lines) text += line + L"\n";
  if (!lines.empty()) text += L"\n";
  CString total;
  total.Format(L"Invalid definitions: %i\n", invalidTotal);
  return text + total.GetString();
}
