#include "ent_textcodes.h"
#include "wcrt.h"

#include <cwctype>

namespace ent_detail {

namespace {

bool isArgumentCode(wchar_t c) {
  switch (c) {
    case L'A':
    case L'C':
    case L'c':
    case L'F':
    case L'f':
    case L'H':
    case L'Q':
    case L'T':
    case L'W':
    case L'p': return true;
    default: return false;
  }
}

bool isSwitchCode(wchar_t c) {
  switch (c) {
    case L'L':
    case L'l':
    case L'O':
    case L'o':
    case L'K':
    case L'k': return true;
    default: return false;
  }
}

// Index just past the ';' that ends an argument starting at i (or the end of the text).
size_t skipArgument(const std::wstring& s, size_t i) {
  const size_t semi = s.find(L';', i);
  return semi == std::wstring::npos ? s.size() : semi + 1;
}

// "\U+XXXX": four hexadecimal digits after the "+". Returns the index after the code, or 0
// when the code is malformed.
size_t readUnicode(const std::wstring& s, size_t i, std::wstring& out) {
  if (i + 5 > s.size()) return 0;
  if (s[i] != L'+') return 0;
  unsigned value = 0;
  for (size_t k = i + 1; k < i + 5; ++k) {
    if (k >= s.size() || !std::iswxdigit(s[k])) return 0;
    const wchar_t c = static_cast<wchar_t>(hostTowlower(s[k]));
    value = value * 16 + static_cast<unsigned>(c <= L'9' ? c - L'0' : c - L'a' + 10);
  }
  out += static_cast<wchar_t>(value);
  return i + 5;
}

// "\Sa^b;" (also "/" and "#" as separators): the two halves joined by "/".
size_t readStack(const std::wstring& s, size_t i, std::wstring& out) {
  const size_t end = skipArgument(s, i);
  const size_t stop = end > i && end <= s.size() && s[end - 1] == L';' ? end - 1 : end;
  for (size_t k = i; k < stop; ++k) {
    const wchar_t c = s[k];
    if (c == L'\\' && k + 1 < stop) {
      out += s[++k];
    } else {
      out += (c == L'^' || c == L'#') ? L'/' : c;
    }
  }
  return end;
}

// "%%d", "%%p", "%%c": returns the sign, or 0 when the text at i is no such code.
wchar_t percentCode(const std::wstring& s, size_t i) {
  if (i + 2 >= s.size() || s[i] != L'%' || s[i + 1] != L'%') return 0;
  switch (hostTowlower(s[i + 2])) {
    case L'd': return L'\u00B0';
    case L'p': return L'\u00B1';
    case L'c': return L'\u2300';
    default: return 0;
  }
}

}  // namespace

std::wstring mtextPlainText(const std::wstring& s) {
  std::wstring out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const wchar_t c = s[i];
    if (c == L'{' || c == L'}') {
      ++i;
      continue;
    }
    if (const wchar_t sign = percentCode(s, i)) {
      out += sign;
      i += 3;
      continue;
    }
    if (c != L'\\' || i + 1 >= s.size()) {
      out += c;
      ++i;
      continue;
    }
    const wchar_t code = s[i + 1];
    i += 2;
    if (code == L'P' || code == L'N') {
      out += L'\n';
    } else if (code == L'~') {
      out += L'\u00A0';
    } else if (code == L'\\' || code == L'{' || code == L'}') {
      out += code;
    } else if (code == L'U') {
      const size_t next = readUnicode(s, i, out);
      if (next == 0)
        out += code;
      else
        i = next;
    } else if (code == L'S') {
      i = readStack(s, i, out);
    } else if (isArgumentCode(code)) {
      i = skipArgument(s, i);
    } else if (!isSwitchCode(code)) {
      out += code;  // an unknown code keeps its character
    }
  }
  return out;
}

}  // namespace ent_detail
