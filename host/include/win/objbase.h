#pragma once
// GUIDs in their registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
#include "windef.h"

typedef wchar_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

// S_OK, or CO_E_CLASSSTRING when the text is not a GUID in braces (the result is then zero).
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
HRESULT IIDFromString(LPCOLESTR text, IID* iid);
// Writes the registry form (39 characters with the terminator); returns that count, or 0 when
// the buffer is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);
