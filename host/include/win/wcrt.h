#pragma once
// The Windows C runtime's text functions: number parsing, case-insensitive comparison and case
// conversion, bounded copies.
//
// Case rule: one case-folding function for the whole host, the Unicode simple case mapping,
// independent of the locale (hostTowlower/hostTowupper). Module files reach it through towlower
// and towupper (crtcompat.h), so the module's own lower-casing, _wcsicmp, _wcslwr and CString
// all agree.
//
// Numbers: _wtoi/_wtol/_wtoi64/_wtof read a leading decimal number only (blanks, sign, digits;
// for _wtof also '.', and an exponent); no hex, octal, inf or nan; nothing readable gives 0.
// Integers saturate on overflow. Parsing always uses the "C" locale.
#include <cstdarg>
#include <cstddef>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

#include "windef.h"

typedef int errno_t;
typedef long long __time64_t;
#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<std::size_t>(-1))
#endif
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

template <typename T, std::size_t N>
constexpr std::size_t hostCountOf(T (&)[N]) {
  return N;
}
#define _countof(a) hostCountOf(a)

// The folding rule.
wint_t hostTowlower(wint_t c);
wint_t hostTowupper(wint_t c);

int _wtoi(const wchar_t* s);
long _wtol(const wchar_t* s);  // saturates to the 32-bit range, the width of long on Windows
long long _wtoi64(const wchar_t* s);
double _wtof(const wchar_t* s);
int hostAtoi(const char* s);  // the narrow forms of the same rules
double hostAtof(const char* s);

// wcstod in the "C" locale (it keeps the library's full syntax).
double hostWcstod(const wchar_t* s, wchar_t** end);

// swscanf with the runtime's rules: %s, %c and %[ store wide text, %S and %C narrow text;
// numbers in the "C" locale.
int hostSwscanf(const wchar_t* text, const wchar_t* fmt, ...);
int hostVswscanf(const wchar_t* text, const wchar_t* fmt, va_list args);

int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t n);
wchar_t* _wcslwr(wchar_t* s);
wchar_t* _wcsupr(wchar_t* s);
errno_t _wcslwr_s(wchar_t* s, std::size_t size);
errno_t _wcsupr_s(wchar_t* s, std::size_t size);
int _stricmp(const char* a, const char* b);

// Bounded copies: on overflow the destination is emptied and ERANGE returned, except with
// _TRUNCATE as count, which copies what fits and returns STRUNCATE.
errno_t wcscpy_s(wchar_t* dst, std::size_t size, const wchar_t* src);
errno_t wcsncpy_s(wchar_t* dst, std::size_t size, const wchar_t* src, std::size_t count);
errno_t wcscat_s(wchar_t* dst, std::size_t size, const wchar_t* src);
template <std::size_t N>
errno_t wcscpy_s(wchar_t (&dst)[N], const wchar_t* src) {
  return wcscpy_s(dst, N, src);
}
template <std::size_t N>
errno_t wcsncpy_s(wchar_t (&dst)[N], const wchar_t* src, std::size_t count) {
  return wcsncpy_s(dst, N, src, count);
}
template <std::size_t N>
errno_t wcscat_s(wchar_t (&dst)[N], const wchar_t* src) {
  return wcscat_s(dst, N, src);
}

// Lower- and upper-cased copies by the folding rule (the host's own helpers).
std::wstring hostToLower(std::wstring_view s);
std::wstring hostToUpper(std::wstring_view s);
