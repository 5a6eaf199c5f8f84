/*
 * Looks up, by name, the ids of text styles, dimension styles and entries of dictionaries kept in
 * the named-objects dictionary of the host's working database. Each lookup opens its table or
 * dictionary for read and returns a null id when the database, container or name is missing.
 */
#include "engine/ApplyLookups.h"

#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbopen.h"
#include "dbtextstyletable.h"

namespace {

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

template <class Table>
AcDbObjectId recordIdIn(Table* table, const std::wstring& name) {
  // Taking over the already opened table makes the pointer close it on every return, including the
  // failed lookup.
  AcDbObjectPointer<Table> held;
  held.acquire(table);
  AcDbObjectId id;
  // Passing false leaves erased records out, so an erased style yields a null id.
  if (held->getAt(name.c_str(), id, false) != Acad::eOk) return AcDbObjectId();
  return id;
}

}  // namespace

AcDbObjectId textStyleIdOf(const std::wstring& name) {
  AcDbDatabase* db = workingDatabase();
  AcDbTextStyleTable* table = nullptr;
  if (!db || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  return recordIdIn(table, name);
}

AcDbObjectId dimensionStyleIdOf(const std::wstring& name) {
  AcDbDatabase* db = workingDatabase();
  AcDbDimStyleTable* table = nullptr;
  if (!db || db->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  return recordIdIn(table, name);
}

AcDbObjectId namedDictionaryEntryId(const wchar_t* dictionaryName, const std::wstring& key) {
  AcDbDatabase* db = workingDatabase();
  AcDbDictionary* named = nullptr;
  if (!db || db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbObjectPointer<AcDbDictionary> heldNamed;
  // Held so the named-objects dictionary is closed whichever return is taken below.
  heldNamed.acquire(named);
  AcDbObjectId dictionaryId;
  if (heldNamed->getAt(dictionaryName, dictionaryId) != Acad::eOk) return AcDbObjectId();
  // The sub-dictionary is opened by id; when it cannot be opened the pointer tests false and a
  // null id is returned.
  AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
  AcDbObjectId id;
  if (!dictionary || dictionary->getAt(key.c_str(), id) != Acad::eOk) return AcDbObjectId();
  return id;
}
