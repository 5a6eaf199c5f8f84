#pragma once
// Object Data table definitions kept in the drawing: one XRecord per table under the
// named-objects entry "ODEMUDATA", holding a (name, typed default) pair of items per column.
// Every operation returns an AcMap::EErrCode value and prints nothing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acadstrc.h"
#include "adsdef.h"
#include "dbid.h"
#include "model/ODValue.h"

class AcDbDictionary;
struct ODTableDefinition;

// The name of the named-objects entry that holds the table definitions.
extern const wchar_t* const ODDictionaryName;

// The columns of a stored table, read-only: tables stored with the very same columns may hold
// one list between them. It reads as the std::vector it holds. Unlike the description's
// CompactList, whose count is not atomic, it may be shared between threads, as the store's
// tables are.
class SharedColumns {
 public:
  SharedColumns() = default;
  SharedColumns(std::vector<ODColumn> columns)  // NOLINT: reads as a vector
      : held_(std::make_shared<const std::vector<ODColumn>>(std::move(columns))) {}

  const std::vector<ODColumn>& vector() const { return held_ ? *held_ : none(); }
  operator const std::vector<ODColumn>&() const { return vector(); }  // NOLINT: reads as one

  bool empty() const { return vector().empty(); }
  std::size_t size() const { return vector().size(); }
  std::vector<ODColumn>::const_iterator begin() const { return vector().begin(); }
  std::vector<ODColumn>::const_iterator end() const { return vector().end(); }
  const ODColumn& operator[](std::size_t at) const { return vector()[at]; }

  bool sharesWith(const SharedColumns& other) const { return held_ == other.held_; }
  // The list itself, for a holder that outlives this one.
  const std::shared_ptr<const std::vector<ODColumn>>& held() const { return held_; }

 private:
  static const std::vector<ODColumn>& none();

  std::shared_ptr<const std::vector<ODColumn>> held_;
};

// A table definition as read from the drawing.
struct ODStoredTable {
  SharedColumns columns;  // in stored order, names distinct ignoring case
  AcDbObjectId id;        // the definition's XRecord
  std::wstring name;      // the key as stored (its case may differ from the asked name)
};

// The columns of a definition chain. This is the one rule by which the store counts a
// table's columns, for definitions and records alike: a text item followed by an item of
// one of the four value types forms a column; any other item is passed over and pairing
// starts again at the next one; a column whose name was met before (ignoring case) is left
// out, the first one of a name wins.
std::vector<ODColumn> columnsOfDefinition(const resbuf* chain);

// The columns of the stored definition of a table, read through the drawing's "ODEMUDATA"
// dictionary and shared with its store; null when the table is absent or is not an XRecord.
std::shared_ptr<const std::vector<ODColumn>> storedColumnsOf(AcDbObjectId odDictionaryId,
                                                             const std::wstring& tableName);

// Writes a new definition: 0; 20 when the name exists already (nothing written then);
// 3 when "ODEMUDATA" cannot be opened for writing; 6 when a column has no type. `written`,
// when given, gets the columns a read of the new definition gives (shared with those of the
// definition read or written before when identical); it is left alone on a failure.
int writeStoredTable(const AcDbObjectId* odDictionaryId, const std::wstring& tableName,
                     const std::vector<ODColumn>& columns, SharedColumns* written = nullptr);
// Makes sure the table is defined: 0 when it was, 2 when it was created, 1 when creating failed.
// A new definition has a typed-zero default per field; of fields whose names differ only in
// case the first one wins. `created` gets a new definition's columns, as writeStoredTable's
// `written`.
int ensureStoredTable(const ODTableDefinition& table, const AcDbObjectId* odDictionaryId,
                      SharedColumns* created = nullptr);
// The table's stored definition as the drawing's cache of definitions holds it, or null when
// there is no dictionary, the table is absent or its entry is not an XRecord.
std::shared_ptr<const ODStoredTable> sharedStoredTable(const AcDbObjectId* odDictionaryId,
                                                       const std::wstring& tableName);
// 0 with a copy of the definition in out, or 11 when sharedStoredTable gives none (out is
// left alone then).
int readStoredTable(const AcDbObjectId* odDictionaryId, std::unique_ptr<ODStoredTable>& out,
                    const std::wstring& tableName);
// True when the drawing has no definition of the table's name, or one whose columns agree
// with the table's fields in count, names (ignoring case) and types. A definition that
// exists but cannot be read does not match.
bool storedTableMatches(const ODTableDefinition& table, const AcDbObjectId* odDictionaryId);

// The "ODEMUDATA" entry of the open named-objects dictionary: eOk with its id when it is a
// dictionary, eKeyNotFound when there is none, the failure to open it as a dictionary when it
// is something else (id null then).
Acad::ErrorStatus odDictionaryIn(const AcDbDictionary& namedObjects, AcDbObjectId& id);
// The database's "ODEMUDATA" dictionary as it is, without creating it; null when absent or
// when the entry is not a dictionary.
AcDbObjectId findODDictionary(AcDbDatabase* database);

// The kind of listing that gives the table names.
constexpr int kListTables = 7;
// Appends the keys of "ODEMUDATA" in the dictionary's order when kind is kListTables; creates
// nothing; returns 0.
int listTableNames(AcDbDatabase* database, std::vector<std::wstring>& names, int kind);
