#include "engine/ObjectIdentity.h"

#include <algorithm>
#include <memory>

#include "acmap.h"
#include "engine/ODRecordIterator.h"
#include "engine/ODStoredTable.h"
#include "engine/ODStoredTableCache.h"
#include "model/FieldChecks.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"

namespace {

// A table's stored definition, or null when the drawing has none that can be read.
std::shared_ptr<const ODStoredTable> storedTable(const AcDbObjectId* odDictionaryId,
                                                 const std::wstring& tableName) {
  if (!odDictionaryId) return nullptr;
  return lookUpStoredTable(*odDictionaryId, tableName).table;
}

// Whether the record's key column holds the key text. A value of no type would equal every
// text, so a damaged or short record identifies nothing.
bool keyMatches(const ODRecord& record, int keyColumn, const std::wstring& keyText) {
  if (keyColumn < 0 || static_cast<std::size_t>(keyColumn) >= record.columns.size()) return false;
  const ODValue& value = record.columns[keyColumn].value();
  return value.type() != ODValueType::None && value.equals(ODValue(keyText));
}

// Whether the record's value for the field is acceptable for the object.
bool fieldValueAccepted(const ODFieldDefinition& field, const ODStoredTable& stored,
                        const ODRecord& record, const ObjectDefinition& object) {
  const int column = findColumn(stored.columns, field.name);
  if (column < 0 || static_cast<std::size_t>(column) >= record.columns.size()) return false;
  const ODValue& value = record.columns[column].value();
  if ((field.flags & FieldFlagNotEmpty) != 0 && formatValue(value).empty()) return false;
  if (field.mode == FieldModeDefault) return true;
  return fieldAcceptsValue(field, object, value);
}

bool recordValuesAccepted(const ODTableDefinition& table, const ODStoredTable& stored,
                          const ODRecord& record, const ObjectDefinition& object,
                          bool requiredOnly) {
  return std::all_of(table.fields.begin(), table.fields.end(), [&](const ODFieldDefinition& f) {
    if (requiredOnly && (f.flags & FieldFlagRequired) == 0) return true;
    return fieldValueAccepted(f, stored, record, object);
  });
}

// Walks the entity's records of the stored table up to the first one whose key column holds
// the key text and that passes the check; true with the cursor on it.
template <typename Check>
bool seekIdentifyingRecord(ODRecordIterator& cursor, AcDbObjectId entity,
                           const ODStoredTable& stored, const std::wstring& keyField,
                           const std::wstring& keyText, Check check) {
  const int keyColumn = findColumn(stored.columns, keyField);
  if (keyColumn < 0) return false;
  if (cursor.start(entity) != AcMap::kOk) return false;
  ODRecord record;
  for (; !cursor.done(); cursor.next()) {
    if (cursor.getRecord(record) != AcMap::kOk) continue;
    if (keyMatches(record, keyColumn, keyText) && check(record)) return true;
  }
  return false;
}

// The object named by the first key field of the record's table whose value names one.
const ObjectDefinition* objectNamedByKey(const Description& description, const ODRecord& record) {
  const auto keys = description.tableKeys.find(toLowerCopy(record.tableName));
  if (keys == description.tableKeys.end()) return nullptr;
  for (const std::wstring& keyField : keys->second.keyFields) {
    const int column = findColumn(keys->second.columns, keyField);
    if (column < 0 || static_cast<std::size_t>(column) >= record.columns.size()) continue;
    const ODValue& value = record.columns[column].value();
    if (value.type() == ODValueType::None) continue;
    if (const ObjectDefinition* object = description.findObject(value.asText())) return object;
  }
  return nullptr;
}

bool usesTable(const ObjectDefinition& object, const std::wstring& tableName) {
  return std::any_of(object.tables.begin(), object.tables.end(),
                     [&](const ODTableDefinition& t) { return equalsNoCase(t.name, tableName); });
}

const ClassNode* classNamed(const Description& description, const std::wstring& name) {
  return description.findClassNode(toLowerCopy(name), description.classRoot);
}

}  // namespace

const ObjectDefinition* findObjectByRecordKey(const Description& description,
                                              const ODRecord& record) {
  return objectNamedByKey(description, record);
}

const ObjectDefinition* findObjectForRecord(const Description& description, const ODRecord& record,
                                            const AcDbObjectId* odDictionaryId) {
  const ObjectDefinition* object = objectNamedByKey(description, record);
  // A key naming an object of other tables does not make the record that object's.
  if (object == nullptr || !usesTable(*object, record.tableName)) return nullptr;
  for (const ODTableDefinition& table : object->tables)
    if (!storedTableMatches(table, odDictionaryId)) return nullptr;
  return object;
}

bool isEntityOfObject(const Description& description, const AcDbObjectId* odDictionaryId,
                      AcDbObjectId entity, const std::wstring& name, bool checkValues,
                      bool requiredOnly) {
  const ObjectDefinition* object = description.findObject(name);
  if (object == nullptr)
    return isEntityOfClassNode(description, odDictionaryId, entity, classNamed(description, name),
                               requiredOnly);
  if (object->tables.empty()) return false;
  for (const ODTableDefinition& table : object->tables) {
    const auto [keyField, keyText] = keyFieldText(table, *object);
    // Records are kept under the stored name, whose case may differ from the description's;
    // the cursor visits that table's records alone, so an entity without any is one walk of
    // its extension dictionary.
    const std::shared_ptr<const ODStoredTable> stored = storedTable(odDictionaryId, table.name);
    if (!stored) return false;
    const auto cursor = createODRecordIteratorForTable(*stored);
    const bool found = seekIdentifyingRecord(
        *cursor, entity, *stored, keyField, keyText, [&](const ODRecord& record) {
          return !checkValues || recordValuesAccepted(table, *stored, record, *object, requiredOnly);
        });
    if (!found) return false;
  }
  return true;
}

bool isEntityOfClassNode(const Description& description, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId entity, const ClassNode* node, bool check) {
  if (node == nullptr) return false;
  for (const std::wstring& objectName : node->objects) {
    // Only names of objects are passed on, so a class cannot be asked here again.
    if (description.findObject(objectName) == nullptr) continue;
    if (isEntityOfObject(description, odDictionaryId, entity, objectName, false, check))
      return true;
  }
  for (const ClassNode& child : node->children)
    if (isEntityOfClassNode(description, odDictionaryId, entity, &child, check)) return true;
  return false;
}

bool isEntityOfClass(const Description& description, const AcDbObjectId* odDictionaryId,
                     AcDbObjectId entity, const std::wstring& className, bool check) {
  return isEntityOfClassNode(description, odDictionaryId, entity,
                             classNamed(description, className), check);
}

bool removeObjectFromEntity(const Description& description, const std::wstring& name,
                            const AcDbObjectId* odDictionaryId, AcDbObjectId entity) {
  const ObjectDefinition* object = description.findObject(name);
  if (object == nullptr)
    return removeClassObjectsFromEntity(description, odDictionaryId, entity,
                                        classNamed(description, name));
  if (!isEntityOfObject(description, odDictionaryId, entity, name, false, false)) return false;
  for (const ODTableDefinition& table : object->tables) {
    const auto [keyField, keyText] = keyFieldText(table, *object);
    const std::shared_ptr<const ODStoredTable> stored = storedTable(odDictionaryId, table.name);
    if (!stored) return false;
    const auto cursor = createODRecordIteratorForTable(*stored);
    if (!seekIdentifyingRecord(*cursor, entity, *stored, keyField, keyText,
                               [](const ODRecord&) { return true; }))
      return false;
    if (cursor->removeRecord() != AcMap::kOk) return false;
  }
  return true;
}

bool removeClassObjectsFromEntity(const Description& description,
                                  const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                                  const ClassNode* node) {
  if (node == nullptr) return false;
  bool removed = false;
  for (const std::wstring& objectName : node->objects) {
    // Only names of objects are passed on, so a class's objects are never read as a class.
    if (description.findObject(objectName) == nullptr) continue;
    removed = removeObjectFromEntity(description, objectName, odDictionaryId, entity) || removed;
  }
  return removed;
}

bool attachDefaultRecord(const ODTableDefinition& table, AcDbObjectId entity,
                         const ObjectDefinition& object, const AcDbObjectId* odDictionaryId) {
  if (ensureStoredTable(table, odDictionaryId) == 1) return false;
  const std::shared_ptr<const ODStoredTable> stored = storedTable(odDictionaryId, table.name);
  if (!stored) return false;
  ODRecord record;
  initRecordFromStoredTable(*stored, record);
  try {
    for (const ODFieldDefinition& field : table.fields) {
      const int column = findColumn(stored->columns, field.name);
      if (column < 0) continue;
      const ODValue value = parseValue(valueTypeOf(field.type), expandVariables(object, field.defaultValue));
      record.columns[column].value().assign(value);
    }
  } catch (AcMap::EErrCode) {
    // A stored column of another kind than the field (a point for a number) takes no default.
    return false;
  }
  return appendEntityRecord(*stored, record, entity) == AcMap::kOk;
}
