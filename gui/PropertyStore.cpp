#include "gui/PropertyStore.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "acmap.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/Description.h"
#include "model/NumberText.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"

bool operator==(const TableValues& a, const TableValues& b) {
  if (a.count != b.count) return false;
  for (const auto& [name, value] : a.values) {
    auto found = b.values.find(name);
    if (found == b.values.end() || !valuesMatch(value, found->second)) return false;
  }
  return true;
}

bool recordHasKey(const ODStoredTable& stored, const ODRecord& record, const TableKey& key) {
  if (key.first.empty() && key.second.empty()) return true;
  const int storedColumn = findColumn(stored.columns, key.first);
  if (storedColumn < 0) return false;
  const int recordColumn = findColumn(record.columns, key.first);
  if (recordColumn < 0) return false;
  const ODValue keyValue = parseValue(stored.columns[storedColumn].type(), key.second);
  return valuesMatch(record.columns[recordColumn].value(), keyValue);
}

TableValues collectTableValues(const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                               const std::wstring& tableName, const TableKey& key) {
  std::unique_ptr<ODStoredTable> stored;
  if (readStoredTable(odDictionaryId, stored, tableName) != 0 || !stored) return {};
  return collectTableValues(*stored, entity, key);
}

TableValues collectTableValues(const ODStoredTable& stored, AcDbObjectId entity,
                               const TableKey& key) {
  TableValues result;
  ODRecordIterator records(stored.name);
  if (records.start(entity) != 0) return result;
  for (; !records.done(); records.next()) {
    ODRecord record;
    if (records.getRecord(record) != 0 || !recordHasKey(stored, record, key)) continue;
    for (const ODColumn& column : stored.columns) {
      ++result.count;
      const int at = findColumn(record.columns, column.name());
      result.values.emplace(toLowerCopy(column.name()),
                            at >= 0 ? record.columns[at].value() : ODValue());
    }
  }
  return result;
}

namespace {

// What the collection needs of one table of one object, worked out once: its stored definition
// (null when the drawing has none readable), its name as the merged values are kept under it,
// and the key of the object's records.
struct TableReading {
  std::shared_ptr<const ODStoredTable> stored;
  std::wstring lowerName;
  TableKey key;
};

}  // namespace

SelectionObjects collectSelectionObjects(const Description& description,
                                         const AcDbObjectId* odDictionaryId,
                                         const std::vector<AcDbObjectId>& entities) {
  SelectionObjects result;
  // One identity for the whole selection: each entity's records are read once, and what the
  // tests need of an object is worked out once.
  EntityIdentity identity(description, odDictionaryId);
  std::unordered_map<const ObjectDefinition*, std::vector<TableReading>> readings;
  std::unordered_map<std::wstring, std::shared_ptr<const ODStoredTable>> storedByName;
  auto readingsOf = [&](const ObjectDefinition& object) -> const std::vector<TableReading>& {
    auto [known, made] = readings.try_emplace(&object);
    if (!made) return known->second;
    for (const ODTableDefinition& table : object.tables) {
      TableReading reading;
      reading.lowerName = toLowerCopy(table.name);
      auto [stored, read] = storedByName.try_emplace(reading.lowerName);
      if (read) {
        std::unique_ptr<ODStoredTable> fresh;
        if (readStoredTable(odDictionaryId, fresh, table.name) == 0)
          stored->second = std::move(fresh);
      }
      reading.stored = stored->second;
      reading.key = keyFieldText(table, object);
      known->second.push_back(std::move(reading));
    }
    return known->second;
  };
  std::unordered_map<const ObjectDefinition*, std::size_t> positions;  // in result.objects
  std::vector<const ObjectDefinition*> carried;                        // by the entity, each once
  for (AcDbObjectId entity : entities) {
    identity.setEntity(entity);
    carried.clear();
    for (const ODRecord& record : identity.records()) {
      const ObjectDefinition* object = identity.objectForRecord(record);
      if (!object || std::find(carried.begin(), carried.end(), object) != carried.end()) continue;
      if (!identity.isOfObject(object->name, false, false)) continue;
      carried.push_back(object);
      const auto [at, first] = positions.try_emplace(object, result.objects.size());
      if (first) {
        result.objects.push_back(object);
        result.counts.push_back(0);
      }
      ++result.counts[at->second];
      std::map<std::wstring, TableValues>& merged = result.merged[object];
      for (const TableReading& reading : readingsOf(*object))
        mergeTableValues(merged[reading.lowerName],
                         reading.stored ? collectTableValues(*reading.stored, entity, reading.key)
                                        : TableValues());
    }
  }
  return result;
}

void mergeTableValues(TableValues& kept, const TableValues& incoming) {
  if (kept.count == 0) {
    kept = incoming;
    return;
  }
  if (incoming == kept) return;
  for (auto& [name, value] : kept.values) {
    auto found = incoming.values.find(name);
    if (found != incoming.values.end() && !valuesMatch(value, found->second)) setVarying(value);
  }
}

namespace {

// A sign or a point alone ("-", ".", "-.") passes the character test but is no number.
bool hasNumberDigits(const std::wstring& text) {
  return isNumericText(text) && text.find_first_of(L"0123456789") != std::wstring::npos;
}

}  // namespace

bool isWritableText(ODValueType type, const std::wstring& text) {
  switch (type) {
    case ODValueType::Character: return true;
    case ODValueType::Integer:
      return hasNumberDigits(text) && text.find(L'.') == std::wstring::npos;
    case ODValueType::Real: return hasNumberDigits(text);
    case ODValueType::Point: {
      double xyz[3];
      return scanPointText(text, xyz) == 3;
    }
    case ODValueType::None: break;
  }
  return false;
}

bool setFieldValue(const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                   const std::wstring& tableName, const std::wstring& fieldName,
                   const std::wstring& text, const TableKey& key) {
  std::unique_ptr<ODStoredTable> stored;
  if (readStoredTable(odDictionaryId, stored, tableName) != 0 || !stored) return false;
  const int storedField = findColumn(stored->columns, fieldName);
  if (storedField < 0) return false;
  const ODValueType type = stored->columns[storedField].type();
  if (!isWritableText(type, text)) return false;
  ODRecordIterator records(stored->name);
  if (records.start(entity) != 0) return false;
  for (; !records.done(); records.next()) {
    ODRecord record;
    if (records.getRecord(record) != 0 || !recordHasKey(*stored, record, key)) continue;
    const int field = findColumn(record.columns, fieldName);
    if (field < 0) continue;
    try {
      record.columns[field].value().assign(parseValue(type, text));
    } catch (AcMap::EErrCode) {
      return false;
    }
    try {
      return records.updateRecord(record) == 0;
    } catch (AcMap::EErrCode) {
      return false;
    }
  }
  return false;
}
