#include "engine/identity/ObjectIdentity.h"

#include <algorithm>
#include <memory>

#include "acmap.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "engine/odstore/ODStoredTableCache.h"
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
bool keyMatches(const ODRecord& record, int keyColumn, const ODValue& key) {
  if (keyColumn < 0 || static_cast<std::size_t>(keyColumn) >= record.columns.size()) return false;
  const ODValue& value = record.columns[keyColumn].value();
  return value.type() != ODValueType::None && value.equals(key);
}

bool keyMatches(const ODRecord& record, int keyColumn, const std::wstring& keyText) {
  return keyMatches(record, keyColumn, ODValue(keyText));
}

// Table names compare in any case; records mostly carry the name as it is spelt, which is
// told without folding case.
bool sameTableName(const std::wstring& a, const std::wstring& b) {
  return a == b || equalsNoCase(a, b);
}

// Whether the record's value in the column is acceptable for the field, whose texts are
// expanded for the object already.
bool fieldValueAccepted(const ODFieldDefinition& field, int column, const ODRecord& record) {
  if (column < 0 || static_cast<std::size_t>(column) >= record.columns.size()) return false;
  const ODValue& value = record.columns[column].value();
  if ((field.flags & FieldFlagNotEmpty) != 0 && formatValue(value).empty()) return false;
  if (field.mode == FieldModeDefault) return true;
  return expandedFieldAcceptsValue(field, value);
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

// The columns of the key fields of the table (any case), in the order its keys are listed;
// -1 for a key field without a column, none for a table no object keys.
std::vector<int> keyColumnsOf(const Description& description, const std::wstring& tableName) {
  std::vector<int> columns;
  const auto keys = description.tableKeys.find(toLowerCopy(tableName));
  if (keys == description.tableKeys.end()) return columns;
  for (const std::wstring& keyField : keys->second.keyFields)
    columns.push_back(findColumn(keys->second.columns, keyField));
  return columns;
}

// The object named by the first key column of the record whose value names one, each key
// text looked up by objectNamed.
template <typename ObjectNamed>
const ObjectDefinition* objectNamedByKeyColumns(const std::vector<int>& keyColumns,
                                                const ODRecord& record, ObjectNamed objectNamed) {
  for (const int column : keyColumns) {
    if (column < 0 || static_cast<std::size_t>(column) >= record.columns.size()) continue;
    const ODValue& value = record.columns[column].value();
    if (value.type() == ODValueType::None) continue;
    if (const ObjectDefinition* object = objectNamed(value.asText())) return object;
  }
  return nullptr;
}

// The object named by the first key field of the record's table whose value names one.
const ObjectDefinition* objectNamedByKey(const Description& description, const ODRecord& record) {
  return objectNamedByKeyColumns(
      keyColumnsOf(description, record.tableName), record,
      [&](const std::wstring& text) { return description.findObject(text); });
}

bool usesTable(const ObjectDefinition& object, const std::wstring& tableName) {
  return std::any_of(object.tables.begin(), object.tables.end(),
                     [&](const ODTableDefinition& t) { return sameTableName(t.name, tableName); });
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

// What the identity tests need of one table of one object, worked out once per run.
struct EntityIdentity::TableFacts {
  ODValue keyValue;                               // the key field's default, expanded
  std::shared_ptr<const ODStoredTable> stored;    // null when the drawing has none readable
  int keyColumn = -1;                             // the key field's stored column
  std::vector<int> fieldColumns;                  // each field's stored column, -1 for none
  std::vector<ODFieldDefinition> expandedFields;  // each field, texts expanded for the object
};

// The objects of a list by the key text of their first table, per stored table and key column.
struct EntityIdentity::KeyIndex {
  struct Column {
    int keyColumn = -1;
    std::unordered_map<std::wstring, std::vector<std::size_t>> byText;
    // Every object keyed in the column with its key value: a record's number or point is
    // compared with each, as the identity test compares them.
    std::vector<std::pair<std::size_t, ODValue>> all;
  };
  std::unordered_map<std::wstring, std::vector<Column>> byTable;  // lower-cased stored name
};

EntityIdentity::EntityIdentity(const Description& description, const AcDbObjectId* odDictionaryId)
    : description_(description), odDictionaryId_(odDictionaryId) {}

EntityIdentity::~EntityIdentity() = default;

void EntityIdentity::setEntity(AcDbObjectId entity) {
  opened_.close();
  openTried_ = false;
  entity_ = entity;
  read_ = false;
  count_ = 0;
}

const AcDbEntity* EntityIdentity::openedEntity() {
  if (!openTried_) {
    openTried_ = true;
    opened_.open(entity_, AcDb::kForRead);
  }
  return opened_.object();
}

std::span<const ODRecord> EntityIdentity::records() {
  if (!read_) {
    read_ = true;
    count_ = 0;
    if (!cursor_) cursor_ = std::make_unique<ODRecordIterator>();
    ODRecordIterator& cursor = *cursor_;
    // An entity held open already is not opened again.
    const int started = opened_ ? cursor.start(*opened_.object()) : cursor.start(entity_);
    if (started == AcMap::kOk) {
      for (; !cursor.done(); cursor.next()) {
        // Records are read over those of the entity before, so their columns' storage is
        // used again.
        if (count_ == records_.size()) records_.emplace_back();
        if (cursor.getRecord(records_[count_]) == AcMap::kOk) ++count_;
      }
    }
  }
  return {records_.data(), count_};
}

const EntityIdentity::TableFacts& EntityIdentity::factsOf(const ObjectDefinition& object,
                                                          const ODTableDefinition& table) {
  std::unique_ptr<TableFacts>& slot = facts_[&table];
  if (slot) return *slot;
  slot = std::make_unique<TableFacts>();
  TableFacts& facts = *slot;
  const auto [keyField, keyText] = keyFieldText(table, object);
  facts.keyValue = ODValue(keyText);
  facts.stored = storedTable(odDictionaryId_, table.name);
  if (!facts.stored) return facts;
  facts.keyColumn = findColumn(facts.stored->columns, keyField);
  for (const ODFieldDefinition& field : table.fields) {
    facts.fieldColumns.push_back(findColumn(facts.stored->columns, field.name));
    facts.expandedFields.push_back(expandedForObject(field, object));
  }
  return facts;
}

bool EntityIdentity::storedTablesMatch(const ObjectDefinition& object) {
  const auto known = tablesMatch_.find(&object);
  if (known != tablesMatch_.end()) return known->second;
  bool match = true;
  for (const ODTableDefinition& table : object.tables)
    if (!storedTableMatches(table, odDictionaryId_)) match = false;
  tablesMatch_.emplace(&object, match);
  return match;
}

const ObjectDefinition* EntityIdentity::objectByRecordKey(const ODRecord& record) {
  auto columns = keyColumns_.find(record.tableName);
  if (columns == keyColumns_.end())
    columns =
        keyColumns_.emplace(record.tableName, keyColumnsOf(description_, record.tableName)).first;
  return objectNamedByKeyColumns(columns->second, record,
                                 [&](const std::wstring& text) { return objectNamed(text); });
}

const ObjectDefinition* EntityIdentity::objectNamed(const std::wstring& name) {
  auto known = objectsByName_.find(name);
  if (known == objectsByName_.end())
    known = objectsByName_.emplace(name, description_.findObject(name)).first;
  return known->second;
}

const ObjectDefinition* EntityIdentity::objectForRecord(const ODRecord& record) {
  const ObjectDefinition* object = objectByRecordKey(record);
  // A key naming an object of other tables does not make the record that object's.
  if (object == nullptr || !usesTable(*object, record.tableName)) return nullptr;
  return storedTablesMatch(*object) ? object : nullptr;
}

// Whether the entity carries a record of the table whose key column holds the key text and,
// with checkValues, whose values the object accepts. Records are kept under the stored name,
// whose case may differ from the description's.
bool EntityIdentity::tableCarried(const TableFacts& facts, bool checkValues, bool requiredOnly) {
  if (facts.keyColumn < 0) return false;
  const ODStoredTable& stored = *facts.stored;
  for (const ODRecord& record : records()) {
    if (!sameTableName(stored.name, record.tableName)) continue;
    if (!keyMatches(record, facts.keyColumn, facts.keyValue)) continue;
    if (!checkValues) return true;
    bool accepted = true;
    for (std::size_t i = 0; accepted && i < facts.expandedFields.size(); ++i) {
      const ODFieldDefinition& field = facts.expandedFields[i];
      if (requiredOnly && (field.flags & FieldFlagRequired) == 0) continue;
      accepted = fieldValueAccepted(field, facts.fieldColumns[i], record);
    }
    if (accepted) return true;
  }
  return false;
}

bool EntityIdentity::isOfObject(const ObjectDefinition& object, bool checkValues,
                                bool requiredOnly) {
  if (object.tables.empty()) return false;
  for (const ODTableDefinition& table : object.tables) {
    const TableFacts& facts = factsOf(object, table);
    if (!facts.stored || !tableCarried(facts, checkValues, requiredOnly)) return false;
  }
  return true;
}

bool EntityIdentity::isOfObject(const std::wstring& name, bool checkValues, bool requiredOnly) {
  const ObjectDefinition* object = objectNamed(name);
  if (object == nullptr) return isOfClassNode(classNamed(description_, name), requiredOnly);
  return isOfObject(*object, checkValues, requiredOnly);
}

bool EntityIdentity::isOfClassNode(const ClassNode* node, bool check) {
  if (node == nullptr) return false;
  for (const std::wstring& objectName : node->objects) {
    // Only objects are asked, so a class cannot be asked here again.
    const ObjectDefinition* object = objectNamed(objectName);
    if (object != nullptr && isOfObject(*object, false, check)) return true;
  }
  for (const ClassNode& child : node->children)
    if (isOfClassNode(&child, check)) return true;
  return false;
}

const std::vector<std::size_t>& EntityIdentity::candidatesAmong(
    std::span<const ObjectDefinition* const> objects) {
  if (!keyIndex_) {
    keyIndex_ = std::make_unique<KeyIndex>();
    for (std::size_t position = 0; position < objects.size(); ++position) {
      const ObjectDefinition& object = *objects[position];
      // An object without tables, or whose first table cannot identify it, is carried by none.
      if (object.tables.empty()) continue;
      const TableFacts& facts = factsOf(object, object.tables.front());
      if (!facts.stored || facts.keyColumn < 0) continue;
      std::vector<KeyIndex::Column>& columns = keyIndex_->byTable[toLowerCopy(facts.stored->name)];
      auto column = std::find_if(columns.begin(), columns.end(),
                                 [&](const auto& c) { return c.keyColumn == facts.keyColumn; });
      if (column == columns.end())
        column = columns.insert(columns.end(), {facts.keyColumn, {}, {}});
      column->byText[facts.keyValue.asText()].push_back(position);
      column->all.emplace_back(position, facts.keyValue);
    }
  }
  candidates_.clear();
  for (const ODRecord& record : records()) {
    const auto table = keyIndex_->byTable.find(toLowerCopy(record.tableName));
    if (table == keyIndex_->byTable.end()) continue;
    for (const KeyIndex::Column& column : table->second) {
      if (static_cast<std::size_t>(column.keyColumn) >= record.columns.size()) continue;
      const ODValue& value = record.columns[column.keyColumn].value();
      if (value.type() == ODValueType::None) continue;
      if (value.type() == ODValueType::Character) {
        const auto found = column.byText.find(value.asText());
        if (found != column.byText.end())
          candidates_.insert(candidates_.end(), found->second.begin(), found->second.end());
        continue;
      }
      for (const auto& [position, key] : column.all)
        if (value.equals(key)) candidates_.push_back(position);
    }
  }
  std::sort(candidates_.begin(), candidates_.end());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  return candidates_;
}

std::vector<const ObjectDefinition*> describedObjects(const Description& description) {
  std::vector<const ObjectDefinition*> objects;
  objects.reserve(description.objects.size());
  for (const auto& [name, entry] : description.objects) objects.push_back(&entry.definition);
  return objects;
}

void forEachCarriedObject(EntityIdentity& identity,
                          std::span<const ObjectDefinition* const> objects,
                          const std::function<bool(std::size_t)>& visit) {
  std::size_t next = 0;
  for (;;) {
    const std::vector<std::size_t>& candidates = identity.candidatesAmong(objects);
    auto at = std::lower_bound(candidates.begin(), candidates.end(), next);
    at = std::find_if(at, candidates.end(), [&](std::size_t position) {
      return identity.isOfObject(*objects[position], false, false);
    });
    if (at == candidates.end()) return;
    const std::size_t position = *at;
    next = position + 1;
    if (visit(position)) identity.setEntity(identity.entity());
  }
}

bool isEntityOfObject(const Description& description, const AcDbObjectId* odDictionaryId,
                      AcDbObjectId entity, const std::wstring& name, bool checkValues,
                      bool requiredOnly) {
  EntityIdentity identity(description, odDictionaryId);
  identity.setEntity(entity);
  return identity.isOfObject(name, checkValues, requiredOnly);
}

bool isEntityOfClassNode(const Description& description, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId entity, const ClassNode* node, bool check) {
  EntityIdentity identity(description, odDictionaryId);
  identity.setEntity(entity);
  return identity.isOfClassNode(node, check);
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
      const ODValue value =
          parseValue(valueTypeOf(field.type), expandVariables(object, field.defaultValue));
      record.columns[column].value().assign(value);
    }
  } catch (AcMap::EErrCode) {
    // A stored column of another kind than the field (a point for a number) takes no default.
    return false;
  }
  return appendEntityRecord(*stored, record, entity) == AcMap::kOk;
}
