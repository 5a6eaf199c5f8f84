#pragma once
// The stored table definitions and "ODEMUDATA" ids the store has read, kept per database so
// that walking many entities reads each definition once. Only keys that name an entry are
// remembered, and only what a change can make stale is dropped: a changed or erased entry
// object drops its own answers; a change of the dictionary's keys (the dictionary changed, an
// object added to it, an entry erased or unerased) has each answer's key read again before
// it is given, and the definition is read again only when the key now names another object
// or spelling. The "ODEMUDATA" id is read again when the named-objects or "ODEMUDATA"
// dictionary changes; all goes with the database. Every answer is the one a fresh read of
// the drawing would give.
#include <memory>
#include <string>
#include <vector>

#include "dbid.h"
#include "engine/odstore/ODStoredTable.h"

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

// The columns as the list of the definition read or written last in the dictionary's database
// when the two are identical; else as a list of their own, which becomes that one. A list of
// their own without a database.
SharedColumns sharedWithRecentColumns(AcDbObjectId odDictionaryId, std::vector<ODColumn> columns);

// The database's "ODEMUDATA" dictionary as it is, without creating it; null when absent.
AcDbObjectId cachedODDictionary(AcDbDatabase* database);
