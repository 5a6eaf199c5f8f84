#include "engine/odstore/ODStoredTable.h"

#include "dbdatabase.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODStoredTableCache.h"
#include "engine/odstore/ResbufChain.h"
#include "model/ODDefinitions.h"
#include "model/TextUtil.h"

const wchar_t* const ODDictionaryName = L"ODEMUDATA";

namespace {

bool hasColumnNamed(const std::vector<ODColumn>& columns, const std::wstring& name) {
  return findColumn(columns, name) >= 0;
}

}  // namespace

const std::vector<ODColumn>& SharedColumns::none() {
  static const std::vector<ODColumn> none;
  return none;
}

std::vector<ODColumn> columnsOfDefinition(const resbuf* chain) {
  std::vector<ODColumn> columns;
  columns.reserve(chainLength(chain) / 2);
  const resbuf* item = chain;
  while (item && item->rbnext) {
    const resbuf* value = item->rbnext;
    const ODValueType type = valueTypeOfRestype(value->restype);
    if (item->restype != kTextRestype || type == ODValueType::None) {
      item = item->rbnext;
      continue;
    }
    std::wstring name = item->resval.rstring ? item->resval.rstring : L"";
    if (!hasColumnNamed(columns, name))
      columns.emplace_back(std::move(name), type).value() = valueOfItem(*value);
    item = value->rbnext;
  }
  return columns;
}

std::shared_ptr<const std::vector<ODColumn>> storedColumnsOf(AcDbObjectId odDictionaryId,
                                                             const std::wstring& tableName) {
  std::shared_ptr<const ODStoredTable> table = lookUpStoredTable(odDictionaryId, tableName).table;
  if (!table) return nullptr;
  // The columns live as long as the table read, which the store never changes once read.
  const std::vector<ODColumn>* columns = &table->columns.vector();
  return {std::move(table), columns};
}

namespace {

// The items of a definition, a name and a value per column, borrowing the columns' texts:
// the XRecord packs them without a chain of separately allocated items made first. Empty when
// a column has no type.
std::vector<resbuf> definitionItems(const std::vector<ODColumn>& columns) {
  std::vector<resbuf> items(2 * columns.size());
  std::wstring unconverted;  // a value of its own type needs no conversion
  for (std::size_t at = 0; at < columns.size(); ++at) {
    resbuf& name = items[2 * at];
    resbuf& value = items[2 * at + 1];
    name.restype = kTextRestype;
    name.resval.rstring = const_cast<ACHAR*>(columns[at].name().c_str());
    const ODValue& held = columns[at].value();
    if (!setBorrowedItem(value, restypeOf(held.type()), held, unconverted)) return {};
    name.rbnext = &value;
    if (at + 1 < columns.size()) value.rbnext = &items[2 * at + 2];
  }
  return items;
}

}  // namespace

int writeStoredTable(const AcDbObjectId* odDictionaryId, const std::wstring& tableName,
                     const std::vector<ODColumn>& columns, SharedColumns* written) {
  const std::vector<resbuf> items = definitionItems(columns);
  if (items.size() != 2 * columns.size()) return AcMap::kErrTypeMismatch;
  const resbuf* chain = items.empty() ? nullptr : items.data();

  if (!odDictionaryId) return AcMap::kErrOpenFailed;
  AcDbObjectPointer<AcDbDictionary> dict(*odDictionaryId, AcDb::kForWrite);
  if (!dict) return AcMap::kErrOpenFailed;
  if (dict->has(tableName.c_str())) return AcMap::kErrNameExists;

  AcDbObjectPointer<AcDbXrecord> record;
  AcDbXrecord* fresh = new AcDbXrecord;
  record.acquire(fresh);
  AcDbObjectId id;
  if (dict->setAt(tableName.c_str(), record.object(), id) != Acad::eOk)
    return AcMap::kErrOpenFailed;
  dict.close();
  // A new XRecord open for write takes any chain; should it refuse, the caller is told.
  if (chain != nullptr && record->setFromRbChain(*chain) != Acad::eOk) return AcMap::kErrOpenFailed;
  record.close();
  // The columns are read by the same rule as a read of the XRecord would read them. The
  // store's cache is not told of the new definition: the first lookup of the table reads it,
  // and a description of many tables does not keep a cached answer for each.
  if (written != nullptr)
    *written = sharedWithRecentColumns(*odDictionaryId, columnsOfDefinition(chain));
  return AcMap::kOk;
}

int ensureStoredTable(const ODTableDefinition& table, const AcDbObjectId* odDictionaryId,
                      SharedColumns* created) {
  if (odDictionaryId && lookUpStoredTable(*odDictionaryId, table.name).exists) return 0;
  std::vector<ODColumn> columns;
  columns.reserve(table.fields.size());
  for (const ODFieldDefinition& field : table.fields) {
    if (hasColumnNamed(columns, field.name)) continue;
    columns.emplace_back(field.name, valueTypeOf(field.type));
  }
  return writeStoredTable(odDictionaryId, table.name, columns, created) != AcMap::kOk ? 1 : 2;
}

int readStoredTable(const AcDbObjectId* odDictionaryId, std::unique_ptr<ODStoredTable>& out,
                    const std::wstring& tableName) {
  const std::shared_ptr<const ODStoredTable> table = sharedStoredTable(odDictionaryId, tableName);
  if (!table) return AcMap::kErrNotFound;
  out = std::make_unique<ODStoredTable>(*table);
  return AcMap::kOk;
}

std::shared_ptr<const ODStoredTable> sharedStoredTable(const AcDbObjectId* odDictionaryId,
                                                       const std::wstring& tableName) {
  if (!odDictionaryId) return nullptr;
  return lookUpStoredTable(*odDictionaryId, tableName).table;
}

bool storedTableMatches(const ODTableDefinition& table, const AcDbObjectId* odDictionaryId) {
  if (!odDictionaryId) return true;
  const StoredTableLookup lookup = lookUpStoredTable(*odDictionaryId, table.name);
  if (!lookup.exists) return true;
  if (!lookup.table) return false;
  const std::vector<ODColumn>& columns = lookup.table->columns;
  if (columns.size() != table.fields.size()) return false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ODFieldDefinition& field = table.fields[i];
    if (!sameColumnName(field.name, columns[i].name())) return false;
    if (valueTypeOf(field.type) != columns[i].type()) return false;
  }
  return true;
}

Acad::ErrorStatus odDictionaryIn(const AcDbDictionary& namedObjects, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  AcDbObjectId entry;
  const Acad::ErrorStatus found = namedObjects.getAt(ODDictionaryName, entry);
  if (found != Acad::eOk) return found;
  // Only a dictionary can hold the tables.
  AcDbObjectPointer<AcDbDictionary> dictionary(entry, AcDb::kForRead);
  if (!dictionary) return dictionary.openStatus();
  id = entry;
  return Acad::eOk;
}

AcDbObjectId findODDictionary(AcDbDatabase* database) {
  if (!database) return AcDbObjectId();
  AcDbObjectPointer<AcDbDictionary> namedObjects(database->namedObjectsDictionaryId(),
                                                 AcDb::kForRead);
  AcDbObjectId id;
  if (!namedObjects || odDictionaryIn(*namedObjects, id) != Acad::eOk) return AcDbObjectId();
  return id;
}

int listTableNames(AcDbDatabase* database, std::vector<std::wstring>& names, int kind) {
  const AcDbObjectId id = findODDictionary(database);
  if (id.isNull() || kind != kListTables) return AcMap::kOk;
  AcDbObjectPointer<AcDbDictionary> dict(id, AcDb::kForRead);
  if (!dict) return AcMap::kOk;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next()) names.emplace_back(it->name());
  return AcMap::kOk;
}
