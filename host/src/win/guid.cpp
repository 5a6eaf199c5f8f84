// GUIDs in their registry form.
#include <cwchar>
#include <initializer_list>

#include "objbase.h"
#include "wformat.h"

namespace {

// Reads exactly `digits` hex characters of either case; any other character, including the
// terminator, yields false. For example, "1aF" gives 0x1AF = 431.
bool hexValue(const wchar_t* s, int digits, unsigned long long& out) {
  out = 0;
  for (int i = 0; i < digits; ++i) {
    const wchar_t c = s[i];
    int v;
    if (c >= L'0' && c <= L'9')
      v = c - L'0';
    else if (c >= L'a' && c <= L'f')
      v = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F')
      v = c - L'A' + 10;
    else
      return false;
    out = out * 16 + static_cast<unsigned>(v);
  }
  return true;
}

bool parseGuid(LPCOLESTR text, GUID& g) {
  // {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}
  if (!text || std::wcslen(text) != 38 || text[0] != L'{' || text[37] != L'}') return false;
  // Length, braces and dashes are checked before any field is read, so the fixed offsets below
  // never run past the terminator.
  for (int i : {9, 14, 19, 24})
    if (text[i] != L'-') return false;
  unsigned long long v;
  if (!hexValue(text + 1, 8, v)) return false;
  g.Data1 = static_cast<std::uint32_t>(v);
  if (!hexValue(text + 10, 4, v)) return false;
  g.Data2 = static_cast<std::uint16_t>(v);
  if (!hexValue(text + 15, 4, v)) return false;
  g.Data3 = static_cast<std::uint16_t>(v);
  // Data4's first two bytes sit before the dash at 24 (20, 22), and the other six come after it
  // (25 to 35).
  const int offsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!hexValue(text + offsets[i], 2, v)) return false;
    g.Data4[i] = static_cast<std::uint8_t>(v);
  }
  return true;
}

}  // namespace

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!clsid) return E_INVALIDARG;
  GUID g{};
  // On failure the output is zeroed rather than left holding its old value.
  if (!parseGuid(text, g)) {
    *clsid = GUID{};
    return CO_E_CLASSSTRING;
  }
  *clsid = g;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) { return CLSIDFromString(text, iid); }

int StringFromGUID2(REFGUID g, LPOLESTR buffer, int size) {
  // 38 characters plus the terminator need 39 units; the return value counts the terminator.
  if (!buffer || size < 39) return 0;
  hostSwprintf(buffer, 39, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3, g.Data4[0],
               g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return 39;
}
