#pragma once
// The stored table definitions and "ODEMUDATA" ids the store has read, kept per database so
// that walking many entities reads each definition once. An entry is dropped as soon as the
// drawing changes what it was read from: the named-objects dictionary, the "ODEMUDATA"
// dictionary or any object it owns is appended, modified or erased, or the database goes.
// Every answer is the one a fresh read of the drawing would give.
#include <memory>
#include <string>

#include "dbid.h"

class AcDbDatabase;
struct ODStoredTable;

// What the "ODEMUDATA" dictionary holds under a key.
struct StoredTableLookup {
  bool exists = false;                         // the key names an entry
  std::shared_ptr<const ODStoredTable> table;  // its definition; null when not an XRecord
};

// The entry of the table in the given "ODEMUDATA" dictionary (the key compared as the
// dictionary compares it); nothing when the dictionary cannot be opened.
StoredTableLookup lookUpStoredTable(AcDbObjectId odDictionaryId, const std::wstring& tableName);

// The database's "ODEMUDATA" dictionary as it is, without creating it; null when absent.
AcDbObjectId cachedODDictionary(AcDbDatabase* database);
