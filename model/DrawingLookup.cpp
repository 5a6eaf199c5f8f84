/*
 * Resolves names to object ids in a drawing. Symbol-table records and dictionary entries are both
 * found with getAt, after the table or dictionary is opened for read through AcDbObjectPointer,
 * which closes it when it goes out of scope. Any failure gives a null id. The working-database
 * variants pass workingDatabase() on, and a null database gives a null id without opening
 * anything.
 */
#include "model/DrawingLookup.h"

#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbsymtable.h"

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

AcDbObjectId recordIdIn(AcDbObjectId tableId, const std::wstring& name) {
  AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForRead);
  AcDbObjectId id;
  // The false argument leaves erased records out. A table that cannot be opened as a symbol table
  // gives a null id.
  if (!table || table->getAt(name.c_str(), id, false) != Acad::eOk) return AcDbObjectId();
  return id;
}

AcDbObjectId entryIdIn(AcDbObjectId dictionaryId, const std::wstring& key) {
  AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
  AcDbObjectId id;
  if (!dictionary || dictionary->getAt(key.c_str(), id) != Acad::eOk) return AcDbObjectId();
  return id;
}

AcDbObjectId namedDictionaryEntryId(AcDbDatabase* database, const wchar_t* dictionaryName,
                                    const std::wstring& key) {
  if (!database) return AcDbObjectId();
  // Two steps: the named-objects entry gives the sub-dictionary, and its entry gives the key. A
  // null id from the first step makes the second open fail, so the result is null.
  return entryIdIn(entryIdIn(database->namedObjectsDictionaryId(), dictionaryName), key);
}

AcDbObjectId blockIdIn(AcDbDatabase* database, const std::wstring& name) {
  return database ? recordIdIn(database->blockTableId(), name) : AcDbObjectId();
}

AcDbObjectId blockIdOf(const std::wstring& name) { return blockIdIn(workingDatabase(), name); }

AcDbObjectId modelSpaceBlockId(AcDbDatabase* database) {
  // Looked up by name in the block table, like any other block.
  return blockIdIn(database, L"*Model_Space");
}

AcDbObjectId paperSpaceBlockId(AcDbDatabase* database) {
  return blockIdIn(database, L"*Paper_Space");
}

AcDbObjectId textStyleIdOf(const std::wstring& name) {
  AcDbDatabase* database = workingDatabase();
  return database ? recordIdIn(database->textStyleTableId(), name) : AcDbObjectId();
}

AcDbObjectId dimensionStyleIdOf(const std::wstring& name) {
  AcDbDatabase* database = workingDatabase();
  return database ? recordIdIn(database->dimStyleTableId(), name) : AcDbObjectId();
}

AcDbObjectId mleaderStyleIdOf(const std::wstring& name) {
  return namedDictionaryEntryId(workingDatabase(), L"ACAD_MLEADERSTYLE", name);
}

AcDbObjectId mlineStyleIdOf(const std::wstring& name) {
  return namedDictionaryEntryId(workingDatabase(), L"ACAD_MLINESTYLE", name);
}
