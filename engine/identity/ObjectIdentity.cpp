#include "engine/identity/ObjectIdentity.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "acmap.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/FieldChecks.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"

namespace {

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
  static const std::vector<ODColumn> none;
  const std::vector<ODColumn>& stored = keys->second.columns ? *keys->second.columns : none;
  for (const std::wstring& keyField : keys->second.keyFields)
    columns.push_back(findColumn(stored, keyField));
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
    // A text is looked up as it is held, other values as their text.
    const ObjectDefinition* object = value.type() == ODValueType::Character
                                         ? objectNamed(value.characterText())
                                         : objectNamed(value.asText());
    if (object != nullptr) return object;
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
  int tableNumber = -1;         // the table's name, numbered
  int storedNumber = -1;        // the stored table's name, numbered
  int keyColumn = -1;           // the key field's stored column
  bool anyRequired = false;     // whether a field is Required
  std::uint32_t keyOffset = 0;  // of keyValue's text in keyTexts_
  std::uint32_t keyLength = 0;
  ODValue keyValue;                               // the key field's default, expanded
  std::shared_ptr<const ODStoredTable> stored;    // null when the drawing has none readable
  std::vector<int> fieldColumns;                  // each field's stored column, -1 for none
  std::vector<ODFieldDefinition> expandedFields;  // each field, texts expanded for the object
};

// An object asked about in the run: where the facts of its tables lie in tableFacts_, and
// whether its tables agree with the stored ones.
struct EntityIdentity::ObjectFacts {
  const ObjectDefinition* object = nullptr;
  std::uint32_t firstTable = 0;
  std::uint32_t tableCount = 0;
  std::int8_t tablesMatch = -1;  // -1 until asked
  std::int8_t namesItself = -1;  // whether its name finds it; -1 until asked
};

// Table names numbered in any case. Records mostly spell a name as the one before did, which
// is told without folding case.
struct EntityIdentity::TableNames {
  std::unordered_map<std::wstring, int> bySpelling;
  std::unordered_map<std::wstring, int> byLowered;
  std::wstring lastSpelling;
  int lastNumber = -1;
};

// The objects of a list by the key text of their first table, per stored table and key column.
struct EntityIdentity::KeyIndex {
  struct Column {
    int keyColumn = -1;
    vtx::TextPositions texts;        // the key texts
    std::vector<std::size_t> keyed;  // the position in the list of each key text's object
    // Every object keyed in the column with its key value: a record's number or point is
    // compared with each, as the identity test compares them.
    std::vector<std::pair<std::size_t, ODValue>> all;
  };
  std::vector<std::vector<Column>> byTable;  // by the stored table's number

  // Lists the object at the position under its first table's key.
  void add(std::size_t position, const TableFacts& facts);
  // Adds the positions of the objects the record's key names.
  void addCandidates(const ODRecord& record, int tableNumber, std::vector<std::size_t>& out) const;
};

EntityIdentity::EntityIdentity(const Description& description, const AcDbObjectId* odDictionaryId)
    : description_(description),
      odDictionaryId_(odDictionaryId),
      tableNames_(std::make_unique<TableNames>()) {}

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
        if (count_ == records_.size()) {
          records_.emplace_back();
          recordTables_.push_back(-1);
          recordPlaces_.emplace_back();
        }
        if (cursor.getRecord(records_[count_]) != AcMap::kOk) continue;
        recordTables_[count_] = tableNumber(records_[count_].tableName);
        recordPlaces_[count_] = cursor.place();
        ++count_;
      }
    }
  }
  return {records_.data(), count_};
}

int EntityIdentity::updateRecord(std::size_t index, const ODRecord& record) {
  const ODRecordPlace& place = recordPlaces_[index];
  ResbufChain written;
  const int result = updateRecordAt(place, record, written);
  // The record reads back as the items written: each value converted to its item's code.
  if (result == AcMap::kOk)
    readRecordValues(advanceItems(written.get(), place.offset), records_[index]);
  return result;
}

int EntityIdentity::tableNumber(const std::wstring& name) {
  TableNames& names = *tableNames_;
  if (names.lastNumber >= 0 && name == names.lastSpelling) return names.lastNumber;
  auto spelt = names.bySpelling.find(name);
  if (spelt == names.bySpelling.end()) {
    const auto lowered =
        names.byLowered.emplace(toLowerCopy(name), static_cast<int>(names.byLowered.size()));
    spelt = names.bySpelling.emplace(name, lowered.first->second).first;
  }
  names.lastSpelling = name;
  names.lastNumber = spelt->second;
  return spelt->second;
}

std::uint32_t EntityIdentity::factsOf(const ObjectDefinition& object) {
  const auto [at, made] = objectFacts_.findOrAdd(&object);
  if (!made) return at;
  ObjectFacts facts;
  facts.object = &object;
  facts.firstTable = static_cast<std::uint32_t>(tableFacts_.size());
  facts.tableCount = static_cast<std::uint32_t>(object.tables.size());
  for (const ODTableDefinition& table : object.tables) {
    TableFacts& t = tableFacts_.emplace_back();
    t.tableNumber = tableNumber(table.name);
    const auto [keyField, keyText] = keyFieldText(table, object);
    t.keyValue = ODValue(keyText);
    t.keyOffset = static_cast<std::uint32_t>(keyTexts_.size());
    t.keyLength = static_cast<std::uint32_t>(keyText.size());
    keyTexts_ += keyText;
    t.stored = sharedStoredTable(odDictionaryId_, table.name);
    if (!t.stored) continue;
    t.storedNumber = tableNumber(t.stored->name);
    t.keyColumn = findColumn(t.stored->columns, keyField);
    for (const ODFieldDefinition& field : table.fields) {
      t.fieldColumns.push_back(findColumn(t.stored->columns, field.name));
      t.expandedFields.push_back(expandedForObject(field, object));
      if ((field.flags & FieldFlagRequired) != 0) t.anyRequired = true;
    }
  }
  objectFacts_[at] = facts;
  return at;
}

std::span<const EntityIdentity::TableFacts> EntityIdentity::tablesOf(std::uint32_t object) const {
  const ObjectFacts& facts = objectFacts_[object];
  return {tableFacts_.data() + facts.firstTable, facts.tableCount};
}

bool EntityIdentity::storedTablesMatch(std::uint32_t object) {
  ObjectFacts& facts = objectFacts_[object];
  if (facts.tablesMatch < 0) {
    bool match = true;
    for (const ODTableDefinition& table : facts.object->tables)
      if (!storedTableMatches(table, odDictionaryId_)) match = false;
    facts.tablesMatch = match ? 1 : 0;
  }
  return facts.tablesMatch == 1;
}

bool EntityIdentity::usesTable(std::uint32_t object, int number) const {
  const std::span<const TableFacts> tables = tablesOf(object);
  return std::any_of(tables.begin(), tables.end(),
                     [&](const TableFacts& t) { return t.tableNumber == number; });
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
  const std::uint64_t hash = vtx::hashOfText(name);
  const std::uint32_t known =
      names_.find(hash, [&](std::uint32_t at) { return names_.text(at) == name; });
  if (known != vtx::FlatPositions::kNone) return named_[known];
  names_.add(hash, name);
  named_.push_back(description_.findObject(name));
  return named_.back();
}

const ObjectDefinition* EntityIdentity::objectForRecord(const ODRecord& record) {
  const ObjectDefinition* object = objectByRecordKey(record);
  if (object == nullptr) return nullptr;
  const std::uint32_t facts = factsOf(*object);
  // A key naming an object of other tables does not make the record that object's.
  if (!usesTable(facts, tableNumber(record.tableName))) return nullptr;
  return storedTablesMatch(facts) ? object : nullptr;
}

// Whether the entity carries a record of the table whose key column holds the key text and,
// with checkValues, whose values the object accepts. Records are kept under the stored name,
// whose case may differ from the description's.
bool EntityIdentity::tableCarried(const TableFacts& facts, bool checkValues, bool requiredOnly) {
  if (facts.keyColumn < 0) return false;
  const std::span<const ODRecord> carried = records();
  for (std::size_t r = 0; r < carried.size(); ++r) {
    const ODRecord& record = carried[r];
    if (recordTables_[r] != facts.storedNumber) continue;
    if (!keyHeld(record, facts)) continue;
    // Only Required fields are asked, and the table has none.
    if (!checkValues || (requiredOnly && !facts.anyRequired)) return true;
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

// keyMatches, a text key read beside the others rather than from the value's own storage.
bool EntityIdentity::keyHeld(const ODRecord& record, const TableFacts& facts) const {
  if (static_cast<std::size_t>(facts.keyColumn) < record.columns.size()) {
    const ODValue& value = record.columns[facts.keyColumn].value();
    if (value.type() == ODValueType::Character)
      return value.characterText() ==
             std::wstring_view(keyTexts_).substr(facts.keyOffset, facts.keyLength);
  }
  return keyMatches(record, facts.keyColumn, facts.keyValue);
}

bool EntityIdentity::isOfObjectAt(std::uint32_t object, bool checkValues, bool requiredOnly) {
  const std::span<const TableFacts> tables = tablesOf(object);
  if (tables.empty()) return false;
  for (const TableFacts& facts : tables)
    if (!facts.stored || !tableCarried(facts, checkValues, requiredOnly)) return false;
  return true;
}

bool EntityIdentity::isOfObject(const ObjectDefinition& object, bool checkValues,
                                bool requiredOnly) {
  return isOfObjectAt(factsOf(object), checkValues, requiredOnly);
}

bool EntityIdentity::isOfObjectByName(const ObjectDefinition& object, bool checkValues,
                                      bool requiredOnly) {
  const std::uint32_t at = factsOf(object);
  std::int8_t& namesItself = objectFacts_[at].namesItself;
  if (namesItself < 0) namesItself = objectNamed(object.name) == &object ? 1 : 0;
  if (namesItself == 0) return isOfObject(object.name, checkValues, requiredOnly);
  return isOfObjectAt(at, checkValues, requiredOnly);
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

void EntityIdentity::KeyIndex::add(std::size_t position, const TableFacts& facts) {
  const auto table = static_cast<std::size_t>(facts.storedNumber);
  if (byTable.size() <= table) byTable.resize(table + 1);
  std::vector<Column>& columns = byTable[table];
  auto column = std::find_if(columns.begin(), columns.end(),
                             [&](const Column& c) { return c.keyColumn == facts.keyColumn; });
  if (column == columns.end()) {
    column = columns.insert(columns.end(), Column());
    column->keyColumn = facts.keyColumn;
  }
  const std::wstring text = facts.keyValue.asText();
  column->texts.add(vtx::hashOfText(text), text);
  column->keyed.push_back(position);
  column->all.emplace_back(position, facts.keyValue);
}

void EntityIdentity::KeyIndex::addCandidates(const ODRecord& record, int tableNumber,
                                             std::vector<std::size_t>& out) const {
  const auto table = static_cast<std::size_t>(tableNumber);
  if (table >= byTable.size()) return;
  for (const Column& column : byTable[table]) {
    if (static_cast<std::size_t>(column.keyColumn) >= record.columns.size()) continue;
    const ODValue& value = record.columns[column.keyColumn].value();
    if (value.type() == ODValueType::None) continue;
    if (value.type() != ODValueType::Character) {
      for (const auto& [position, key] : column.all)
        if (value.equals(key)) out.push_back(position);
      continue;
    }
    const std::wstring& text = value.characterText();
    column.texts.forEach(vtx::hashOfText(text), [&](std::uint32_t at) {
      if (column.texts.text(at) == text) out.push_back(column.keyed[at]);
    });
  }
}

const std::vector<std::size_t>& EntityIdentity::candidatesAmong(
    std::span<const ObjectDefinition* const> objects) {
  if (!keyIndex_) {
    keyIndex_ = std::make_unique<KeyIndex>();
    for (std::size_t position = 0; position < objects.size(); ++position) {
      const ObjectDefinition& object = *objects[position];
      // An object without tables, or whose first table cannot identify it, is carried by none.
      if (object.tables.empty()) continue;
      const TableFacts& facts = tablesOf(factsOf(object)).front();
      if (facts.stored && facts.keyColumn >= 0) keyIndex_->add(position, facts);
    }
  }
  candidates_.clear();
  const std::span<const ODRecord> carried = records();
  for (std::size_t r = 0; r < carried.size(); ++r)
    keyIndex_->addCandidates(carried[r], recordTables_[r], candidates_);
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
    const std::shared_ptr<const ODStoredTable> stored =
        sharedStoredTable(odDictionaryId, table.name);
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
  const std::shared_ptr<const ODStoredTable> stored = sharedStoredTable(odDictionaryId, table.name);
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
