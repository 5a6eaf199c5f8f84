#include "commands/stat/StatReport.h"

#include <algorithm>
#include <vector>

#include "acmap.h"
#include "atlstr.h"
#include "common/FlatIndex.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODRecordIterator.h"
#include "model/Description.h"

namespace {

// How many of the entities walked carry the object, and how many of those hold a value its
// required fields do not accept.
struct Members {
  const ObjectDefinition* object = nullptr;
  int count = 0;
  int invalid = 0;
};

// Counts the objects the entity carries among those its records name, each once, with its
// validity; false when it carries none.
bool countCarried(EntityIdentity& identity, AcDbObjectId entity,
                  std::vector<const ObjectDefinition*>& tested, vtx::ByAddress<Members>& members) {
  bool any = false;
  tested.clear();
  identity.setEntity(entity);
  for (const ODRecord& record : identity.records()) {
    const ObjectDefinition* object = identity.objectForRecord(record);
    // Each object is asked once per entity; its other records would give the same answer.
    if (object == nullptr || std::find(tested.begin(), tested.end(), object) != tested.end())
      continue;
    tested.push_back(object);
    if (!identity.isOfObject(*object, false, false)) continue;
    any = true;
    Members& counted = members[members.findOrAdd(object).first];
    counted.object = object;
    ++counted.count;
    if (!identity.isOfObject(*object, true, true)) ++counted.invalid;
  }
  return any;
}

}  // namespace

std::wstring buildStatReport(const Description& description, const AcDbObjectId* odDictionaryId,
                             const std::vector<AcDbObjectId>& entities) {
  int unclassified = 0;
  EntityIdentity identity(description, odDictionaryId);
  vtx::ByAddress<Members> members;              // side by side, by the object's address
  std::vector<const ObjectDefinition*> tested;  // few per entity, the storage kept
  for (const AcDbObjectId& entity : entities)
    if (!countCarried(identity, entity, tested, members)) ++unclassified;

  std::vector<std::wstring> lines;
  int invalidTotal = 0;
  for (const Members& counted : members.values()) {
    invalidTotal += counted.invalid;
    CString line;
    line.Format(L"\t%s: %i (%i invalid)", counted.object->name.c_str(), counted.count,
                counted.invalid);
    lines.emplace_back(line.GetString());
  }
  std::sort(lines.begin(), lines.end());

  CString report;
  report.Format(L"Objects: %i (%i unclassified)\n", static_cast<int>(entities.size()),
                unclassified);
  CString classes;
  classes.Format(L"Classes: %i\n", static_cast<int>(members.size()));
  std::wstring text = std::wstring(report.GetString()) + classes.GetString();
  for (const std::wstring& line : lines) text += line + L"\n";
  if (!lines.empty()) text += L"\n";
  CString total;
  total.Format(L"Invalid definitions: %i\n", invalidTotal);
  return text + total.GetString();
}
