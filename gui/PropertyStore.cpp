#include "gui/PropertyStore.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "acmap.h"
#include "common/FlatIndex.h"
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

namespace {

// Which records of a stored table belong to a key, the key's column and value read once.
class RecordKey {
 public:
  RecordKey(const ODStoredTable& stored, const TableKey& key) : column_(key.first) {
    if (key.first.empty() && key.second.empty()) {
      keyless_ = true;
      return;
    }
    const int storedColumn = findColumn(stored.columns, key.first);
    if (storedColumn < 0) return;
    stored_ = true;
    value_ = parseValue(stored.columns[storedColumn].type(), key.second);
  }

  bool heldBy(const ODRecord& record) const {
    if (keyless_) return true;
    if (!stored_) return false;
    const int recordColumn = findColumn(record.columns, column_);
    return recordColumn >= 0 && valuesMatch(record.columns[recordColumn].value(), value_);
  }

 private:
  bool keyless_ = false;
  bool stored_ = false;  // the stored table has the key column
  std::wstring column_;
  ODValue value_;
};

}  // namespace

bool recordHasKey(const ODStoredTable& stored, const ODRecord& record, const TableKey& key) {
  return RecordKey(stored, key).heldBy(record);
}

namespace {

// Adds the values of a record of the stored table that belongs to the key.
void addRecordValues(const ODStoredTable& stored, const ODRecord& record, TableValues& values) {
  for (const ODColumn& column : stored.columns) {
    ++values.count;
    const int at = findColumn(record.columns, column.name());
    values.values.emplace(toLowerCopy(column.name()),
                          at >= 0 ? record.columns[at].value() : ODValue());
  }
}

}  // namespace

TableValues collectTableValues(const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                               const std::wstring& tableName, const TableKey& key) {
  TableValues result;
  const std::shared_ptr<const ODStoredTable> stored = sharedStoredTable(odDictionaryId, tableName);
  if (!stored) return result;
  const RecordKey recordKey(*stored, key);
  ODRecordIterator records(stored->name);
  if (records.start(entity) != 0) return result;
  for (; !records.done(); records.next()) {
    ODRecord record;
    if (records.getRecord(record) == 0 && recordKey.heldBy(record))
      addRecordValues(*stored, record, result);
  }
  return result;
}

namespace {

// What the collection needs of one table of one object, worked out once: its stored definition
// (null when the drawing has none readable, found through the drawing's cache of definitions), the
// key of the object's records, and where its merged values are kept (tables of one name, in any
// case, share them).
struct TableReading {
  std::shared_ptr<const ODStoredTable> stored;
  std::optional<RecordKey> key;  // when stored
  std::size_t merged = 0;
  // Once the merged values are taken, each stored column's kept value (null when an earlier
  // column has its name in any case, or the kept values lack it): later entities are merged
  // into these in place. A map's elements stay where they are while it lives and moves.
  std::vector<ODValue*> kept;
  bool keptFound = false;
  std::vector<char> seen;  // per stored column, while one entity is merged
};

// An object the selection carries, with its entities' count and its tables' merged values.
struct ObjectGroup {
  const ObjectDefinition* object = nullptr;
  long long count = 0;
  std::vector<TableReading> readings;
  std::vector<std::wstring> names;  // of the merged values, lower-cased
  std::vector<TableValues> merged;
};

// The groups of the objects a selection carries, side by side in the order first met.
class ObjectGroups {
 public:
  explicit ObjectGroups(const AcDbObjectId* odDictionaryId) : odDictionaryId_(odDictionaryId) {}

  ObjectGroup& of(const ObjectDefinition& object) {
    const auto [at, made] = groups_.findOrAdd(&object);
    ObjectGroup& group = groups_[at];
    if (!made) return group;
    group.object = &object;
    for (const ODTableDefinition& table : object.tables) {
      const std::wstring lowerName = toLowerCopy(table.name);
      TableReading reading;
      reading.stored = sharedStoredTable(odDictionaryId_, table.name);
      if (reading.stored) reading.key.emplace(*reading.stored, keyFieldText(table, object));
      reading.merged = static_cast<std::size_t>(
          std::find(group.names.begin(), group.names.end(), lowerName) - group.names.begin());
      if (reading.merged == group.names.size()) group.names.push_back(lowerName);
      group.readings.push_back(std::move(reading));
    }
    group.merged.resize(group.names.size());
    return group;
  }

  SelectionObjects take() {
    SelectionObjects result;
    for (ObjectGroup& group : groups_.values()) {
      result.objects.push_back(group.object);
      result.counts.push_back(group.count);
      std::map<std::wstring, TableValues>& merged = result.merged[group.object];
      for (std::size_t i = 0; i < group.names.size(); ++i)
        merged[group.names[i]] = std::move(group.merged[i]);
    }
    return result;
  }

 private:
  const AcDbObjectId* odDictionaryId_;
  vtx::ByAddress<ObjectGroup> groups_;  // in the order first met
};

// Whether the record is one of the table's that belongs to the object's key (the table's
// entries are told from others in any case).
bool readsRecord(const TableReading& reading, const ODRecord& record) {
  return equalsNoCase(record.tableName, reading.stored->name) && reading.key->heldBy(record);
}

// Points each stored column at its kept value, as mergeTableValues finds them.
void findKeptValues(TableReading& reading, TableValues& kept) {
  const std::vector<ODColumn>& columns = reading.stored->columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const bool named = findColumn(columns, columns[i].name()) != static_cast<int>(i);
    const auto value = named ? kept.values.end() : kept.values.find(toLowerCopy(columns[i].name()));
    reading.kept.push_back(value == kept.values.end() ? nullptr : &value->second);
  }
  reading.seen.resize(columns.size());
  reading.keptFound = true;
}

// mergeTableValues of the entity's values of the table (the first read per name) into those
// kept, without collecting them: every kept value they disagree on turns VARYING.
void mergeInPlace(TableReading& reading, TableValues& kept, std::span<const ODRecord> records) {
  if (!reading.keptFound) findKeptValues(reading, kept);
  std::fill(reading.seen.begin(), reading.seen.end(), 0);
  const std::vector<ODColumn>& columns = reading.stored->columns;
  static const ODValue kNone;
  for (const ODRecord& record : records) {
    if (!readsRecord(reading, record)) continue;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      ODValue* value = reading.kept[i];
      if (value == nullptr || reading.seen[i] != 0) continue;
      reading.seen[i] = 1;
      const int at = findColumn(record.columns, columns[i].name());
      if (!valuesMatch(*value, at >= 0 ? record.columns[at].value() : kNone)) setVarying(*value);
    }
  }
}

// Merges the entity's values of each of the group's tables, from the records the identity has
// read: those a walk of each table would read. Until a table's values are taken, the entity's
// are collected and merged whole.
void mergeCarriedValues(ObjectGroup& group, std::span<const ODRecord> records) {
  for (TableReading& reading : group.readings) {
    // No values, which merge into none.
    if (!reading.stored) continue;
    TableValues& kept = group.merged[reading.merged];
    if (kept.count != 0) {
      mergeInPlace(reading, kept, records);
      continue;
    }
    TableValues values;
    for (const ODRecord& record : records)
      if (readsRecord(reading, record)) addRecordValues(*reading.stored, record, values);
    mergeTableValues(kept, values);
  }
}

}  // namespace

SelectionObjects collectSelectionObjects(const Description& description,
                                         const AcDbObjectId* odDictionaryId,
                                         const std::vector<AcDbObjectId>& entities) {
  // One identity for the whole selection: each entity's records are read once, and what the
  // tests need of an object is worked out once.
  EntityIdentity identity(description, odDictionaryId);
  ObjectGroups groups(odDictionaryId);
  std::vector<const ObjectDefinition*> carried;  // by the entity, each once
  for (AcDbObjectId entity : entities) {
    identity.setEntity(entity);
    carried.clear();
    for (const ODRecord& record : identity.records()) {
      const ObjectDefinition* object = identity.objectForRecord(record);
      if (!object || std::find(carried.begin(), carried.end(), object) != carried.end()) continue;
      if (!identity.isOfObjectByName(*object, false, false)) continue;
      carried.push_back(object);
      ObjectGroup& group = groups.of(*object);
      ++group.count;
      mergeCarriedValues(group, identity.records());
    }
  }
  return groups.take();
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
