#pragma once
// The ids of the named styles an applied object gives entities, in the working database;
// null when the drawing lacks the name (lookups ignore case, as the host's do).
#include <string>

#include "dbid.h"

AcDbObjectId textStyleIdOf(const std::wstring& name);
AcDbObjectId dimensionStyleIdOf(const std::wstring& name);
// An entry of a dictionary of the named-objects dictionary ("ACAD_MLINESTYLE",
// "ACAD_MLEADERSTYLE").
AcDbObjectId namedDictionaryEntryId(const wchar_t* dictionaryName, const std::wstring& key);
