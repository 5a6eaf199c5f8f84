#pragma once
// One Object Data record in memory, and the column-list operations the whole store uses.
#include <string>
#include <vector>

#include "dbid.h"
#include "model/ODValue.h"

struct ODStoredTable;

// One row of a stored table as read from an entity: a copy; changing it changes the drawing
// only through ODRecordIterator::updateRecord.
struct ODRecord {
  std::wstring tableName;         // the table's key as stored
  std::vector<ODColumn> columns;  // in stored column order
};

// Whether two column names are equal once lowered (toLowerCopy of each).
bool sameColumnName(const std::wstring& a, const std::wstring& b);
// Index of the first column whose name equals the name ignoring case; -1 when none.
int findColumn(const std::vector<ODColumn>& columns, const std::wstring& name);
// Copies the column at the index: 0, or 11 when the index is out of range.
int getColumn(const std::vector<ODColumn>& columns, ODColumn& column, int index);
// Adds a column: index -1 appends, 0 to count - 1 inserts before that position. 20 when a
// column of the name exists (ignoring case), 11 for any other index, else 0.
int addColumn(std::vector<ODColumn>& columns, const ODColumn& column, int index);

// The record becomes an empty row of the table: its name and a copy of its columns with
// their defaults. Returns 0.
int initRecordFromStoredTable(const ODStoredTable& table, ODRecord& record);

// Appends the record to the entity (a record without columns becomes the table's defaults
// first): 0; 18 when the entity cannot be opened for writing; 3 when its extension
// dictionary cannot be opened or its entry of the table is not an XRecord; 11 when the record
// names another table or the stored records of the table are damaged (not whole records);
// 6 when the record's columns do not agree with the table's in number and types. Nothing is
// written unless 0 is returned.
int appendEntityRecord(const ODStoredTable& table, ODRecord& record, AcDbObjectId entity);

// The table name of every record the entity carries, one per record, in storage order.
std::vector<std::wstring> collectRecordTables(AcDbObjectId entity);
