// Name comparison rules of the database.
#include <string>

#include "dbimpl.h"
#include "wcrt.h"

std::wstring dbimpl::fold(const ACHAR* text) {
  std::wstring out;
  if (!text) return out;
  for (const ACHAR* p = text; *p; ++p) out.push_back(static_cast<wchar_t>(hostTowlower(static_cast<wint_t>(*p))));
  return out;
}

bool dbimpl::equalNoCase(const ACHAR* a, const ACHAR* b) {
  return _wcsicmp(a ? a : L"", b ? b : L"") == 0;
}

bool dbimpl::lessNoCase(const std::wstring& a, const std::wstring& b) {
  int c = _wcsicmp(a.c_str(), b.c_str());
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
