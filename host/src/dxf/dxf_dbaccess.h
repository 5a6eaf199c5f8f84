#pragma once
// The file layer's only door into the database's internals: reading a file builds a
// drawing as the host itself does (no document lock is involved, objects are reached
// directly), which the platform interface does not offer.
#include <cstdint>
#include <memory>
#include <vector>

#include "acadstrc.h"
#include "dbid.h"

class AcDbDatabase;
class AcDbObject;
class AcDbEntity;
class InternalWrite;

namespace dxf::dbaccess {

// Creates the symbol tables and the named-objects dictionary that an empty database lacks.
void ensureRoots(AcDbDatabase* db);
// The object of a live id without opening it, or nullptr.
AcDbObject* object(AcDbObjectId id);
template <class T>
T* objectAs(AcDbObjectId id) {
  return T::cast(object(id));
}
// Every object of the database in creation order (erased ones included).
std::vector<AcDbObjectId> allObjects(const AcDbDatabase* db);
// The next handle the database will give.
std::uint64_t nextHandle(const AcDbDatabase* db);
// Makes a new object resident with the given owner (kNull: none); it stays open for write.
Acad::ErrorStatus addObject(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id);

// Colour, layer, linetype, linetype scale, lineweight and visibility of one entity given to another.
void copyCommonProperties(const AcDbEntity& from, AcDbEntity& to);

// Write access to an object for a scope, whatever its opens.
class WriteScope {
 public:
  explicit WriteScope(AcDbObject* obj);
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

 private:
  std::unique_ptr<InternalWrite> scope_;
};

}  // namespace dxf::dbaccess
