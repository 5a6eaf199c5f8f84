#include "gui/PropertyStore.h"

#include <memory>

#include "acmap.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/NumberText.h"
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
  TableValues result;
  std::unique_ptr<ODStoredTable> stored;
  if (readStoredTable(odDictionaryId, stored, tableName) != 0 || !stored) return result;
  ODRecordIterator records(stored->name);
  if (records.start(entity) != 0) return result;
  for (; !records.done(); records.next()) {
    ODRecord record;
    if (records.getRecord(record) != 0 || !recordHasKey(*stored, record, key)) continue;
    for (const ODColumn& column : stored->columns) {
      ++result.count;
      const int at = findColumn(record.columns, column.name());
      result.values.emplace(toLowerCopy(column.name()),
                            at >= 0 ? record.columns[at].value() : ODValue());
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
