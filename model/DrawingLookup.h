#pragma once
// Names looked up in a drawing: the records of its symbol tables and the entries of its
// dictionaries. Look-ups ignore case and erased records, as the host's do; the answer is null
// (false) when the drawing lacks the name, or when the table or dictionary cannot be opened
// or is not one. Every part of the module finds its records by name here.
#include <string>

#include "dbid.h"

class AcDbDatabase;

// The host's working database; null while there is none.
AcDbDatabase* workingDatabase();

// The record of the name in the symbol table.
AcDbObjectId recordIdIn(AcDbObjectId tableId, const std::wstring& name);
// The entry of the key in the dictionary.
AcDbObjectId entryIdIn(AcDbObjectId dictionaryId, const std::wstring& key);
// An entry of a dictionary of the named-objects dictionary ("ACAD_MLINESTYLE",
// "ACAD_MLEADERSTYLE").
AcDbObjectId namedDictionaryEntryId(AcDbDatabase* database, const wchar_t* dictionaryName,
                                    const std::wstring& key);
// The block of the name in the database.
AcDbObjectId blockIdIn(AcDbDatabase* database, const std::wstring& name);

// The layout blocks, by their names: model space and the current paper space.
AcDbObjectId modelSpaceBlockId(AcDbDatabase* database = workingDatabase());
AcDbObjectId paperSpaceBlockId(AcDbDatabase* database = workingDatabase());

// In the working database.
AcDbObjectId blockIdOf(const std::wstring& name);
AcDbObjectId textStyleIdOf(const std::wstring& name);
AcDbObjectId dimensionStyleIdOf(const std::wstring& name);
AcDbObjectId mleaderStyleIdOf(const std::wstring& name);
AcDbObjectId mlineStyleIdOf(const std::wstring& name);
