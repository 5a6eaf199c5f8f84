#pragma once
// What the file layer needs beyond the platform interface: reading a file builds a drawing
// as the host itself does (no document lock is involved, objects are reached directly).
// All of it is the database's host-internal door (dbhost.h); these names keep the file
// layer's code short.
#include "dbhost.h"
#include "ent_properties.h"

namespace dxf::dbaccess {

// Creates the symbol tables and the named-objects dictionary that an empty database lacks.
inline void ensureRoots(AcDbDatabase* db) { AcDbHost::ensureStandardRoots(db); }
// The object of a live id without opening it, or nullptr.
inline AcDbObject* object(AcDbObjectId id) { return AcDbHost::objectOf(id); }
template <class T>
T* objectAs(AcDbObjectId id) {
  return T::cast(object(id));
}
using AcDbEntHost::copyCommonProperties;
using AcDbHost::addObject;
using AcDbHost::allObjects;
using AcDbHost::nextHandle;
using AcDbHost::reserveObjects;
using AcDbHost::WriteScope;

}  // namespace dxf::dbaccess
