#pragma once
// The process-wide cache of each database's "ODEMUDATA" dictionary id, guarded by the
// module's one mutex. Callers fetch the id once at the start of their work and pass the
// pointer to every store operation.
//
// An entry lives as long as its database: when a database is destroyed its entries are
// retired (their ids become null), so no id of a database that no longer exists is handed
// out, also when a later database gets the same address. Pointers handed out stay valid
// until the module is unloaded.
#include "dbid.h"

class AcDbDatabase;

// Points dictionaryId at the cached id of the database's "ODEMUDATA" dictionary, creating
// dictionary and entry on first use (under a lock of the database's own document when it
// has one). Returns 1; 0 when the dictionary neither exists nor could be created (the
// entry is an object of another kind, the lock or the write was refused), in which case
// nothing is cached and dictionaryId points at a null id.
int getODDictionaryId(AcDbDatabase* database, AcDbObjectId*& dictionaryId);

// Points database at the cache entry of the host's current working database (null when
// there is none), adding the entry on first use. Returns 1.
int getWorkingDatabaseEntry(AcDbDatabase**& database);

// The cached "ODEMUDATA" id of the current working database (a null id when it has none
// and none could be created); never a null pointer.
AcDbObjectId* getCurrentODDictionaryId();
