/*
 * Symbol table records validate their names and hand them out in three forms. Renaming a record
 * keeps its owning table's name index in step.
 */
#include "dbsymrecord.h"

#include <cwchar>
#include <string>
#include <utility>

#include "dbblockrecord.h"
#include "dbfiler.h"
#include "dbimpl.h"
#include "dbsymtable.h"

ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

bool AcDbSymbolTableRecord::isValidName(const ACHAR* name, bool blockName) {
  if (!name || !*name) return false;
  if (blockName && name[0] == L'*' && name[1]) ++name;
  size_t length = std::wcslen(name);
  if (length > 255) return false;
  return std::wcspbrk(name, L"<>/\\\":;?*|,=`") == nullptr;
}

bool AcDbSymbolTableRecord::acceptsName(const ACHAR* name) const {
  return isValidName(name, isKindOf(AcDbBlockTableRecord::desc()));
}

// The copy from acutNewString belongs to the caller; any failure gives eOutOfMemory with name left
// null.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
  name = nullptr;
  return acutNewString(name_.c_str(), name) == RTNORM ? Acad::eOk : Acad::eOutOfMemory;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
  name = name_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(AcString& name) const {
  name = name_.c_str();
  return Acad::eOk;
}

// Checks run in this order: write open, name validity, then a live record of the same name (case
// ignored) in the owning table. Renaming to the record's own name is allowed. Only after these
// checks is the change recorded.
Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!acceptsName(name)) return Acad::eInvalidInput;
  auto* table = dbimpl::objectAs<AcDbSymbolTable>(ownerId());
  if (table) {
    AcDbObjectId other = table->findRecord(name, false);
    if (!other.isNull() && other != objectId()) return Acad::eDuplicateRecordName;
  }
  assertWriteEnabled();
  // The name is changed before the table is told, because recordRenamed reads the new name from
  // the record.
  const std::wstring oldName = std::exchange(name_, name);
  if (table) table->recordRenamed(objectId(), oldName.c_str());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTableRecord");
  return filer->filerStatus();
}
