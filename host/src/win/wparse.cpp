// Number parsing of the runtime: leading decimal numbers only, "C" locale, saturating integers.
#include <climits>
#include <cstdlib>
#include <string>

#include "clocale_scope.h"
#include "wcrt.h"

namespace {

template <typename Char>
bool isBlank(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

template <typename Char>
bool isDigit(Char c) {
  return c >= '0' && c <= '9';
}

// Leading [blanks][sign]digits, saturated to [lo, hi].
template <typename Char>
long long parseInteger(const Char* s, long long lo, long long hi) {
  if (!s) return 0;
  while (isBlank(*s)) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  // Accumulate as a negative number so that the lowest value needs no special case.
  long long v = 0;
  for (; isDigit(*s); ++s) {
    const int d = static_cast<int>(*s - '0');
    if (v < (lo + d) / 10) return negative ? lo : hi;  // v * 10 - d would pass lo
    v = v * 10 - d;
  }
  if (!negative) return v < -hi ? hi : -v;
  return v;
}

// Copies the leading decimal number [sign]digits[.digits][(e|E)[sign]digits] as ASCII; empty
// when there is none.
template <typename Char>
std::string leadingDecimal(const Char* s) {
  std::string out;
  if (!s) return out;
  while (isBlank(*s)) ++s;
  if (*s == '+' || *s == '-') out += static_cast<char>(*s++);
  bool digits = false;
  for (; isDigit(*s); ++s, digits = true) out += static_cast<char>(*s);
  if (*s == '.') {
    out += '.';
    for (++s; isDigit(*s); ++s, digits = true) out += static_cast<char>(*s);
  }
  if (!digits) return {};
  if (*s == 'e' || *s == 'E') {
    const Char* e = s + 1;
    std::string exponent = "e";
    if (*e == '+' || *e == '-') exponent += static_cast<char>(*e++);
    if (isDigit(*e)) {
      for (; isDigit(*e); ++e) exponent += static_cast<char>(*e);
      out += exponent;
    }
  }
  return out;
}

template <typename Char>
double parseReal(const Char* s) {
  const std::string number = leadingDecimal(s);
  if (number.empty()) return 0.0;
  return strtod_l(number.c_str(), nullptr, host::win::cLocale());
}

}  // namespace

int _wtoi(const wchar_t* s) { return static_cast<int>(parseInteger(s, INT_MIN, INT_MAX)); }
long _wtol(const wchar_t* s) { return static_cast<long>(parseInteger(s, INT_MIN, INT_MAX)); }
long long _wtoi64(const wchar_t* s) { return parseInteger(s, LLONG_MIN, LLONG_MAX); }
double _wtof(const wchar_t* s) { return parseReal(s); }
int hostAtoi(const char* s) { return static_cast<int>(parseInteger(s, INT_MIN, INT_MAX)); }
double hostAtof(const char* s) { return parseReal(s); }

double hostWcstod(const wchar_t* s, wchar_t** end) { return wcstod_l(s, end, host::win::cLocale()); }

namespace {

// Rewrites a format with the runtime's scanf rules into the ISO form of this C library.
std::wstring isoScanFormat(const wchar_t* fmt) {
  std::wstring out;
  for (const wchar_t* p = fmt; *p;) {
    if (*p != L'%') {
      out += *p++;
      continue;
    }
    out += *p++;
    if (*p == L'%') {
      out += *p++;
      continue;
    }
    if (*p == L'*') out += *p++;
    while (isDigit(*p)) out += *p++;
    bool sized = false;
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
      out += L"ll";
      p += 3;
      sized = true;
    } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
      p += 3;
    }
    while (*p && std::wcschr(L"hlLjzt", *p)) {
      out += *p++;
      sized = true;
    }
    if (*p == L'w') {  // the runtime's "wide" size
      out += L'l';
      ++p;
      sized = true;
    }
    if (!sized && (*p == L's' || *p == L'c' || *p == L'[')) out += L'l';
    if (!sized && *p == L'S') {
      out += L's';
      ++p;
      continue;
    }
    if (!sized && *p == L'C') {
      out += L'c';
      ++p;
      continue;
    }
    if (*p == L'[') {  // copy the set, including a leading ']' or '^]'
      out += *p++;
      if (*p == L'^') out += *p++;
      if (*p == L']') out += *p++;
      while (*p && *p != L']') out += *p++;
    }
    if (*p) out += *p++;
  }
  return out;
}

}  // namespace

// The library's own wide scanf is reached through its v-form; the macro above only renames the
// host's entry points.
#undef vswscanf
int hostVswscanf(const wchar_t* text, const wchar_t* fmt, va_list args) {
  if (!text || !fmt) return -1;
  const std::wstring iso = isoScanFormat(fmt);
  host::win::CLocaleScope cLocale;
  return ::vswscanf(text, iso.c_str(), args);
}

int hostSwscanf(const wchar_t* text, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = hostVswscanf(text, fmt, ap);
  va_end(ap);
  return n;
}
