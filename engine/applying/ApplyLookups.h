#pragma once
// The ids of named records: the styles an object gives entities and the blocks it inserts;
// null (false) when the drawing lacks the name or its table cannot be opened. Look-ups
// ignore case and erased records, as the host's do.
#include <string>

#include "dbid.h"

class AcDbDatabase;

// In the working database.
AcDbObjectId textStyleIdOf(const std::wstring& name);
AcDbObjectId dimensionStyleIdOf(const std::wstring& name);
AcDbObjectId mleaderStyleIdOf(const std::wstring& name);
// An entry of a dictionary of the named-objects dictionary ("ACAD_MLINESTYLE",
// "ACAD_MLEADERSTYLE") in the working database; null when either is not a dictionary.
AcDbObjectId namedDictionaryEntryId(const wchar_t* dictionaryName, const std::wstring& key);

// The database has a block of that name.
bool hasBlock(AcDbDatabase* database, const std::wstring& name);
