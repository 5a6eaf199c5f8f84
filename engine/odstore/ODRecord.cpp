/*
 * Provides column-list helpers keyed by case-insensitive name, and two record operations on
 * entities. appendEntityRecord checks the record against the stored table and builds the new items
 * before it opens anything. It then opens, in turn, the entity, its extension dictionary and the
 * table's XRecord, and writes back one chain: the old items followed by the new ones.
 * collectRecordTables walks an ODRecordIterator from start to done.
 */
#include "engine/odstore/ODRecord.h"

#include <algorithm>
#include <cwctype>

#include "acmap.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "engine/odstore/ResbufChain.h"
#include "model/TextUtil.h"

bool sameColumnName(const std::wstring& a, const std::wstring& b) { return equalsLowered(a, b); }

// A linear scan where the first match wins: with columns "A", "b", a search for "B" gives 1.
int findColumn(const std::vector<ODColumn>& columns, const std::wstring& name) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (sameColumnName(columns[i].name(), name)) return static_cast<int>(i);
  return -1;
}

int getColumn(const std::vector<ODColumn>& columns, ODColumn& column, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= columns.size()) return AcMap::kErrNotFound;
  column = columns[static_cast<std::size_t>(index)];
  return AcMap::kOk;
}

int addColumn(std::vector<ODColumn>& columns, const ODColumn& column, int index) {
  // The name is checked before the index, so a duplicate name at a bad index gives kErrNameExists.
  if (findColumn(columns, column.name()) >= 0) return AcMap::kErrNameExists;
  if (index == -1) {
    columns.push_back(column);
    return AcMap::kOk;
  }
  // An index equal to the count is refused; only -1 appends. With three columns, 2 inserts before
  // the last one and 3 gives kErrNotFound.
  if (index < -1 || static_cast<std::size_t>(index) >= columns.size()) return AcMap::kErrNotFound;
  columns.insert(columns.begin() + index, column);
  return AcMap::kOk;
}

int initRecordFromStoredTable(const ODStoredTable& table, ODRecord& record) {
  record.tableName = table.name;
  record.columns = table.columns;
  return AcMap::kOk;
}

namespace {

bool recordFitsTable(const ODStoredTable& table, const ODRecord& record) {
  if (record.columns.size() != table.columns.size()) return false;
  for (std::size_t i = 0; i < record.columns.size(); ++i)
    if (record.columns[i].type() != table.columns[i].type()) return false;
  return true;
}

}  // namespace

int appendEntityRecord(const ODStoredTable& table, ODRecord& record, AcDbObjectId entity) {
  // A record without columns takes the table's name here, so it passes the name check below. The
  // caller's record stays filled even when a later step fails.
  if (record.columns.empty()) initRecordFromStoredTable(table, record);
  // Refusing a table without columns also keeps the modulo below from dividing by zero.
  if (table.columns.empty() || !equalsNoCase(record.tableName, table.name))
    return AcMap::kErrNotFound;
  if (!recordFitsTable(table, record)) return AcMap::kErrTypeMismatch;

  ResbufChainBuilder added;
  for (const ODColumn& column : record.columns) added.append(newValueItem(column.value()));

  AcDbObjectId extensionDictionary;
  {
    AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForWrite);
    if (!object) return AcMap::kErrEntityOpen;
    if (object->extensionDictionary().isNull()) object->createExtensionDictionary();
    extensionDictionary = object->extensionDictionary();
  }

  // Declared outside the block so the XRecord stays open for write after the dictionary closes.
  AcDbObjectPointer<AcDbXrecord> xrecord;
  {
    AcDbObjectPointer<AcDbDictionary> dict(extensionDictionary, AcDb::kForWrite);
    if (!dict) return AcMap::kErrOpenFailed;
    AcDbObjectId id;
    if (dict->getAt(table.name.c_str(), id) == Acad::eOk) {
      // Another application's object under the same key is never replaced.
      if (xrecord.open(id, AcDb::kForWrite) != Acad::eOk) return AcMap::kErrOpenFailed;
    } else {
      AcDbXrecord* fresh = new AcDbXrecord;
      // From here xrecord owns the new object, which setAt then adds under the table's key.
      xrecord.acquire(fresh);
      if (dict->setAt(table.name.c_str(), xrecord.object(), id) != Acad::eOk)
        return AcMap::kErrOpenFailed;
    }
  }

  ResbufChain old = chainOf(*xrecord);
  // The old items must form whole records: with three columns, 6 items (two records) or 0 pass, 7
  // is refused.
  if (chainLength(old.get()) % table.columns.size() != 0) return AcMap::kErrNotFound;
  ResbufChainBuilder builder;
  // The old items go first, so the new record lands last, at offset old length.
  builder.takeRest(old);
  ResbufChain tail = added.release();
  builder.takeRest(tail);
  ResbufChain chain = builder.release();
  xrecord->setFromRbChain(*chain);
  return AcMap::kOk;
}

std::vector<std::wstring> collectRecordTables(AcDbObjectId entity) {
  std::vector<std::wstring> names;
  ODRecordIterator it;
  // A failed start, such as an entity without an extension dictionary, gives an empty list.
  if (it.start(entity) != AcMap::kOk) return names;
  // One record is reused for every read.
  ODRecord record;
  for (; !it.done(); it.next())
    if (it.getRecord(record) == AcMap::kOk) names.push_back(record.tableName);
  return names;
}
