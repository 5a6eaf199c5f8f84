/*
 * Finds, in the host's working database, the ids of text styles, dimension styles, multileader
 * styles and other entries of dictionaries under the named-objects dictionary, and tells whether a
 * database holds a named block. Every container is opened for read by its id through a pointer
 * that closes it on return, so a failed open or a missing name yields a null id.
 */
#include "engine/applying/ApplyLookups.h"

#include "dbapserv.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbopen.h"
#include "dbtextstyletable.h"

namespace {

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

template <class Table>
AcDbObjectId recordIdIn(AcDbObjectId tableId, const std::wstring& name) {
  // Opening by id turns an unopenable table into a null id instead of an error.
  AcDbObjectPointer<Table> table(tableId, AcDb::kForRead);
  AcDbObjectId id;
  if (!table || table->getAt(name.c_str(), id, false) != Acad::eOk) return AcDbObjectId();
  return id;
}

AcDbObjectId entryIdIn(AcDbObjectId dictionaryId, const wchar_t* key) {
  AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
  AcDbObjectId id;
  if (!dictionary || dictionary->getAt(key, id) != Acad::eOk) return AcDbObjectId();
  return id;
}

}  // namespace

AcDbObjectId textStyleIdOf(const std::wstring& name) {
  AcDbDatabase* db = workingDatabase();
  // With no working database the lookup answers a null id without touching any table.
  return db ? recordIdIn<AcDbTextStyleTable>(db->textStyleTableId(), name) : AcDbObjectId();
}

AcDbObjectId dimensionStyleIdOf(const std::wstring& name) {
  AcDbDatabase* db = workingDatabase();
  return db ? recordIdIn<AcDbDimStyleTable>(db->dimStyleTableId(), name) : AcDbObjectId();
}

AcDbObjectId mleaderStyleIdOf(const std::wstring& name) {
  return namedDictionaryEntryId(L"ACAD_MLEADERSTYLE", name);
}

AcDbObjectId namedDictionaryEntryId(const wchar_t* dictionaryName, const std::wstring& key) {
  AcDbDatabase* db = workingDatabase();
  if (!db) return AcDbObjectId();
  // A missing sub-dictionary leaves a null id here, which then fails to open below and gives a
  // null result.
  const AcDbObjectId dictionaryId = entryIdIn(db->namedObjectsDictionaryId(), dictionaryName);
  return entryIdIn(dictionaryId, key.c_str());
}

// False for a null database as well as for a name the block table lacks or holds only as erased.
bool hasBlock(AcDbDatabase* database, const std::wstring& name) {
  return database && !recordIdIn<AcDbBlockTable>(database->blockTableId(), name).isNull();
}
