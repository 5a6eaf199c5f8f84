#pragma once
// The database's connections to the layers above it (documents, editor, test controls).
// Not a platform interface: module code never uses it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "acadstrc.h"
#include "adsdef.h"
#include "dbid.h"

class AcDbDatabase;
class AcDbObject;

namespace AcDbHost {
// Asked before an object of a database is opened for write: false gives eLockViolation.
// The document layer installs it (a document's database needs its write lock); by default
// every write is allowed.
using WriteCheck = std::function<bool(const AcDbDatabase* db)>;
void setWriteCheck(WriteCheck check);
bool mayWrite(const AcDbDatabase* db);

// Told before an object of a watched database changes: before it gets write access (opened
// for write, upgraded to write, or given a WriteScope), and before it is erased or un-erased
// (`erasing`), which changes what other objects write of it (their reactors, extension
// dictionary or entries). What a layer keeps beside a drawing about its objects as they are
// now is taken then, not for every object up front. One watcher, set by the file layer; it
// decides when to stop watching.
using WriteWatcher = void (*)(const AcDbObject* obj, bool erasing);
void setWriteWatcher(WriteWatcher watcher);
void watchWrites(const AcDbDatabase* db, bool watch);
// Call the watcher when the object's database is watched: the opens and WriteScope tell of
// write access, the erasing of an erasure.
void willWrite(const AcDbObject* obj);
void willErase(const AcDbObject* obj);

// The current document's database (used by acdbEntLast). Installed by the document layer;
// by default the working database.
using CurrentDatabase = std::function<AcDbDatabase*()>;
void setCurrentDatabaseProvider(CurrentDatabase provider);
AcDbDatabase* currentDocumentDatabase();

// Misuse of the database (closing an object in no database, closing an object that is not
// open, deleting a resident object...) is reported here; by default to stderr. Every report
// is also kept for the test controls.
using MisuseReporter = std::function<void(const std::wstring& message)>;
void setMisuseReporter(MisuseReporter reporter);
void reportMisuse(const std::wstring& message);
std::vector<std::wstring> takeMisuseReports();

// Called at the start of a database's destruction, for what other layers keep beside it.
using DatabaseGone = std::function<void(const AcDbDatabase* db)>;
void addDatabaseGoneListener(DatabaseGone listener);

// Every database alive, in creation order.
std::vector<AcDbDatabase*> liveDatabases();
bool isLiveDatabase(const AcDbDatabase* db);

// The objects still open (of one database, or of all), for the audit after each command.
struct OpenObject {
  AcDbObjectId id;
  const ACHAR* className;
  int readers;
  bool writer;
};
std::vector<OpenObject> openObjects(const AcDbDatabase* db = nullptr);
// A readable line per open object, e.g. "AcDbLine 2A open for write".
std::vector<std::wstring> describeOpenObjects(const AcDbDatabase* db = nullptr);

// For the layers that build drawings as the host itself does (the file reader): no opens,
// no document lock.
// Creates the symbol tables and the named-objects dictionary that an empty database lacks.
void ensureStandardRoots(AcDbDatabase* db);
// The object of a live id (erased or not) without opening it, or nullptr.
AcDbObject* objectOf(AcDbObjectId id);
// Every live object of the database in creation order (erased ones included).
std::vector<AcDbObjectId> allObjects(const AcDbDatabase* db);
// The handle the next new object of the database will get.
Adesk::UInt64 nextHandle(const AcDbDatabase* db);
// The serial number of a non-null id (0 for kNull): never given twice in a session, and
// objects made one after another have consecutive ones. What indexes ids by number uses it:
// the id's whole value also holds the stub's place, which spreads poorly.
Adesk::UInt64 serialOf(AcDbObjectId id);
// Sizes the database's object list and handle index for `more` objects to come, so that a
// reader adding many objects does not grow them step by step.
void reserveObjects(AcDbDatabase* db, size_t more);
// Gives objects read from a file the handles the file gave them: `pairs` calls its argument
// once per (object, handle) pair, handles all different, in any order; an object named
// under two handles takes the lower. Objects the host made meanwhile move above them, and
// new objects get handles from `above` on, and above every handle in use. No list of the
// pairs is made: a large drawing's pairs are the reader's own index, walked in place.
using HandlePairs = std::function<void(const std::function<void(AcDbObjectId, Adesk::UInt64)>&)>;
void adoptFileHandles(AcDbDatabase* db, const HandlePairs& pairs, Adesk::UInt64 above);
// Makes a new object resident with the given owner (kNull: none), firing objectAppended;
// it stays open for write. Containers list their entries through their own calls.
Acad::ErrorStatus addObject(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id);
// Write access to an object for a scope, whatever its opens.
class WriteScope {
 public:
  explicit WriteScope(AcDbObject* obj);
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

 private:
  AcDbObject* obj_;
  bool wasWriter_;
};

// System variables. One value: its RT code and the field that code uses.
struct SysVarValue {
  short type = RTNONE;
  double real = 0;  // RTREAL and RTANG
  double point[3] = {0, 0, 0};
  Adesk::Int32 integer = 0;  // RTSHORT and RTLONG
  std::wstring text;
};
SysVarValue shortValue(int v);
SysVarValue realValue(double v);
SysVarValue textValue(std::wstring v);
// Conversions to and from result buffers (RTSTR text allocated by the host); false for a
// type a variable cannot have, or a text buffer without text.
bool toResbuf(const SysVarValue& value, resbuf& rb);
bool fromResbuf(const resbuf& rb, SysVarValue& value);
// The variables every drawing keeps, with the value a new drawing starts with. A user's
// value of a `ranged` one must lie in [min, max] (the editor checks; the database stores).
struct DrawingVar {
  const ACHAR* name;  // upper case
  SysVarValue initial;
  bool ranged = false;
  double min = 0, max = 0;
  bool readOnly = false;
};
const std::vector<DrawingVar>& drawingVars();

// Test switches.
// C44: while set, a new AcDbDatabase takes the address of the last destroyed one.
void setReuseDatabaseAddresses(bool reuse);
// The next getSortentsTable call fails (once).
void failNextGetSortentsTable();
bool consumeSortentsFailure();
}  // namespace AcDbHost
