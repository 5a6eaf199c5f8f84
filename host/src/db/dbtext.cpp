// Name comparison rules of the database.
#include <string>

#include "dbimpl.h"
#include "wcrt.h"

// Each character goes through foldChar; a null text gives an empty string.
std::wstring dbimpl::fold(const ACHAR* text) {
  std::wstring out;
  if (!text) return out;
  for (const ACHAR* p = text; *p; ++p) out.push_back(static_cast<wchar_t>(foldChar(*p)));
  return out;
}

// The same answer as _wcsicmp(a, b) == 0, with plain letters folded in place.
bool dbimpl::equalNoCase(const ACHAR* a, const ACHAR* b) {
  a = a ? a : L"";
  b = b ? b : L"";
  for (;; ++a, ++b) {
    // The end test comes after the compare, so strings of different lengths fail where one
    // string's terminator meets the other string's character.
    if (*a != *b && foldChar(*a) != foldChar(*b)) return false;
    if (!*a) return true;
  }
}

bool dbimpl::equalNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && foldChar(a[i]) != foldChar(b[i])) return false;
  return true;
}

bool dbimpl::lessNoCase(const std::wstring& a, const std::wstring& b) {
  int c = _wcsicmp(a.c_str(), b.c_str());
  // Ties under _wcsicmp fall back to the exact comparison, so "ABC" and "abc" get a fixed order
  // (ABC first) and are never treated as equal.
  return c != 0 ? c < 0 : a < b;
}

std::wstring dbimpl::describe(const AcDbObject* obj) {
  if (!obj) return L"(no object)";
  ACHAR handle[20] = L"";
  obj->objectId().handle().getIntoAsciiBuffer(handle, 20);
  std::wstring text = obj->isA()->name();
  if (obj->objectId().isNull()) return text + L" (in no database)";
  return text + L" " + handle;
}
