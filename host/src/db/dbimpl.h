#pragma once
// Internals of the database layer shared by its source files.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "acadstrc.h"
#include "dbdatabase.h"
#include "dbhandleindex.h"
#include "dbhost.h"
#include "dbobject.h"
#include "wcrt.h"

class AcDbDatabaseReactor;

// What an id points at. Stubs live for the whole session, so ids stay safe to use after
// their object or database is gone.
struct AcDbStub {
  // The value of the ids of the object the stub serves (0 while it serves none): a serial
  // number (1, 2, ... in creation order, never given twice) above the stub's slot in the
  // session's stub table. It names the id in entity names.
  Adesk::IntPtr key = 0;
  AcDbDatabase* db = nullptr;
  AcDbHandle handle;

  AcDbObject* object() const { return reinterpret_cast<AcDbObject*>(objectAndErased_ & ~kErased); }
  void setObject(AcDbObject* object) {
    objectAndErased_ = reinterpret_cast<std::uintptr_t>(object) | (objectAndErased_ & kErased);
  }
  // The object's isErased(), kept beside its id so that asking by id does not read the object.
  bool erased() const { return (objectAndErased_ & kErased) != 0; }
  void setErased(bool erased) { objectAndErased_ = (objectAndErased_ & ~kErased) | (erased ? kErased : 0); }

 private:
  // The object's address with erased() in its lowest bit, which an object's alignment keeps
  // clear: a session has a stub for every object, so the flag takes no word of its own.
  static constexpr std::uintptr_t kErased = 1;
  static_assert(alignof(AcDbObject) > kErased);
  std::uintptr_t objectAndErased_ = 0;
};

namespace dbimpl {
AcDbStub* newStub(AcDbDatabase* db, AcDbHandle handle);
// The stub that serves the id of that value, or nullptr (kNull, or its object's stub was
// released or serves another object since).
AcDbStub* stubFromKey(Adesk::IntPtr key);
// The stubs of a destroyed database (their objects deleted) serve later objects.
void releaseStubs(const std::vector<AcDbStub*>& stubs);
// The object of a live id (erased or not), or nullptr.
AcDbObject* objectOf(AcDbObjectId id);
// Whether the id has an object that is not erased, told from its stub alone.
bool isLiveAndUnerased(AcDbObjectId id);
template <class T>
T* objectAs(AcDbObjectId id) {
  return T::cast(objectOf(id));
}

// Case rule of names and keys (the host's one folding rule).
std::wstring fold(const ACHAR* text);
// A hash of the folded text, made without building it: keys equal under equalNoCase hash alike.
constexpr std::uint64_t kFoldedHashSeed = 1469598103934665603ull;  // FNV-1a
// The host's folding of one character, plain letters without a call.
inline wint_t foldChar(ACHAR c) {
  const auto w = static_cast<wint_t>(c);
  if (w < 0x80) return (w >= L'A' && w <= L'Z') ? w + 32 : w;
  return hostTowlower(w);
}
inline std::uint64_t foldedHashStep(std::uint64_t h, ACHAR c) {
  return (h ^ static_cast<std::uint64_t>(foldChar(c))) * 1099511628211ull;
}
inline std::uint64_t foldedHash(const ACHAR* text) {
  std::uint64_t h = kFoldedHashSeed;
  for (const ACHAR* p = text; p && *p; ++p) h = foldedHashStep(h, *p);
  return h;
}
inline std::uint64_t foldedHash(std::wstring_view text) {
  std::uint64_t h = kFoldedHashSeed;
  for (ACHAR c : text) h = foldedHashStep(h, c);
  return h;
}
bool equalNoCase(const ACHAR* a, const ACHAR* b);
bool equalNoCase(std::wstring_view a, std::wstring_view b);
bool lessNoCase(const std::wstring& a, const std::wstring& b);

std::wstring describe(const AcDbObject* obj);
// An entity whose layer is locked may not be opened for write.
bool onLockedLayer(const AcDbObject* obj);

// The registry of live databases and their storage (address reuse policy, C44).
void registerDatabase(AcDbDatabase* db);
void unregisterDatabase(AcDbDatabase* db);
void* allocateDatabase(size_t size);
void releaseDatabase(void* p, size_t size);
}  // namespace dbimpl

// Privileged access to an object's bookkeeping.
struct AcDbObjectAccess {
  static AcDbStub* stub(const AcDbObject* obj) { return obj->stub_; }
  static int readers(const AcDbObject* obj) { return obj->readers_; }
  static bool writer(const AcDbObject* obj) { return obj->writer_; }
  // Every change of an object's opens goes through here, so that its database counts its open
  // objects: the audit after each command then looks at no object when none is open.
  static void setOpens(AcDbObject* obj, int readers, bool writer);
  static bool everResident(const AcDbObject* obj) { return obj->everResident_; }
  // Whether the object changed since it was opened for write, the mark cleared.
  static bool takeModified(AcDbObject* obj) {
    const bool modified = obj->modifiedSinceOpen_;
    obj->modifiedSinceOpen_ = false;
    return modified;
  }
  static void setOwner(AcDbObject* obj, AcDbObjectId owner) { obj->ownerId_ = owner; }
  static void setExtensionDictionary(AcDbObject* obj, AcDbObjectId id) { obj->xdictId_ = id; }
  // Makes a new object resident under the stub; it stays open for write.
  static void makeResident(AcDbObject* obj, AcDbStub* stub);
  // Erases or un-erases without the open checks (host internal bookkeeping).
  static void setErased(AcDbObject* obj, bool erased);
  // What an object owns hard goes with it: its extension dictionary and a dictionary's
  // entries; un-erasing brings back what erasing took along.
  static void eraseOwned(AcDbObject* owner, bool erasing);
  // Called when the database deletes its objects.
  static void detach(AcDbObject* obj) { obj->stub_ = nullptr; }
};

// Grants the host's own code write access to an object for a scope, whatever its opens.
class InternalWrite : public AcDbHost::WriteScope {
 public:
  using AcDbHost::WriteScope::WriteScope;
};

struct AcDbDatabaseImpl {
  explicit AcDbDatabaseImpl(AcDbDatabase* self) : self(self) {}

  AcDbDatabase* self;
  std::vector<AcDbStub*> stubs;  // creation order
  StubsByHandle byHandle;
  Adesk::UInt64 nextHandle = 1;
  std::size_t openObjects = 0;  // resident objects open for read or write
  mutable std::vector<AcDbDatabaseReactor*> reactors;
  std::map<std::wstring, AcDbHost::SysVarValue, std::less<>> sysVars;  // by upper-case name
  // The entries of the variables every new entity reads, found once: the map's entries
  // never move and are never taken out.
  struct EntityVars {
    const AcDbHost::SysVarValue* layer = nullptr;
    const AcDbHost::SysVarValue* color = nullptr;
    const AcDbHost::SysVarValue* linetype = nullptr;
    const AcDbHost::SysVarValue* linetypeScale = nullptr;
    const AcDbHost::SysVarValue* lineWeight = nullptr;
  } entityVars;
  // DBMOD's entry: what it reads is `modified`.
  const AcDbHost::SysVarValue* modifiedVar = nullptr;
  std::wstring filename;
  bool modified = false;
  bool destroying = false;
  // How many times an object of the drawing was un-erased.
  std::uint64_t unerasures = 0;

  AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, dimStyleTable;
  AcDbObjectId namedObjects;

  // Makes the object resident, owned by `owner`, lets the owner list it (`listed`), then
  // fires objectAppended, so reactors find the object in its container.
  Acad::ErrorStatus addObject(AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id,
                              const std::function<void(AcDbObjectId)>& listed = {});
  // A new handle's stub (also used for placeholders of handles read from files).
  AcDbStub* stubForHandle(AcDbHandle handle, bool create);
  void markModified() { modified = true; }

  void fireAppended(const AcDbObject* obj);
  void fireErased(const AcDbObject* obj, bool erased);
  void fireModified(const AcDbObject* obj);
  void fireHeaderChanged(const ACHAR* name);

  // Drawing variables.
  void seedSysVars();
  const AcDbHost::SysVarValue* sysVar(const ACHAR* name) const;
  // The text of a text variable, or "" (valid until the variable is set again).
  const ACHAR* sysVarChars(const ACHAR* name) const;
  double sysVarReal(const ACHAR* name, double fallback) const;
  int sysVarInt(const ACHAR* name, int fallback) const;
  void storeSysVar(const ACHAR* name, const AcDbHost::SysVarValue& value);

  // Standard content of a new drawing.
  void buildDefaultDrawing();
  AcDbObjectId namedDictionaryEntry(const ACHAR* key) const;
};
