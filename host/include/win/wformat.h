#pragma once
// The host's wide formatter with the Windows runtime's rules:
//   %s  wide string        %S  narrow (UTF-8) string     %hs narrow, %ls / %ws wide
//   %c  wide character     %C  narrow character          %hc narrow, %lc / %wc wide
//   %d %i %u %x %X %o with h, hh, l, ll, I64, I32, I, z, j, t; %e %f %g %a (and upper case);
//   %p, %%, flags "-+ 0#", width and precision as digits or '*'.
// Numbers always use the "C" locale, whatever setlocale has chosen. The output is sized from the
// result: there is no fixed buffer anywhere.
//
// The C library of this platform gives its own wide printf family the ISO rule (%s narrow), so the
// names that clash (swprintf, vswprintf, fwprintf, vfwprintf, wprintf, vwprintf) are mapped onto
// the host's functions by macros below. <cwchar> is included first so that the library's own
// declarations are already seen; include this header (or windows.h) before calling them.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <string>

std::wstring hostFormatV(const wchar_t* fmt, va_list args);
std::wstring hostFormat(const wchar_t* fmt, ...);

// Copies a formatted text into a caller's buffer of `count` wchar_t: the result when it fits
// (with its terminator), else as much as fits, terminated; returns the length or -1 when cut.
int hostVswprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, va_list args);
int hostSwprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, ...);
// The runtime's older form without a count, for arrays only (the size is known).
template <std::size_t N>
int hostSwprintf(wchar_t (&buf)[N], const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = hostVswprintf(buf, N, fmt, ap);
  va_end(ap);
  return n;
}

// Secure form: the text must fit with its terminator; otherwise the buffer is emptied and -1 returned.
int vswprintf_s(wchar_t* buf, std::size_t size, const wchar_t* fmt, va_list args);
int swprintf_s(wchar_t* buf, std::size_t size, const wchar_t* fmt, ...);
template <std::size_t N>
int swprintf_s(wchar_t (&buf)[N], const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vswprintf_s(buf, N, fmt, ap);
  va_end(ap);
  return n;
}

// Counted form: writes at most `count` characters; terminates only when there is room; returns
// the length, or -1 when the text was cut.
int _vsnwprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, va_list args);
int _snwprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, ...);
// Length the text would have.
int _vscwprintf(const wchar_t* fmt, va_list args);
int _scwprintf(const wchar_t* fmt, ...);

// Standard output (UTF-8).
int hostVwprintf(const wchar_t* fmt, va_list args);
int hostWprintf(const wchar_t* fmt, ...);

#define swprintf hostSwprintf
#define vswprintf hostVswprintf
#define wprintf hostWprintf
#define vwprintf hostVwprintf

namespace std {
using ::hostSwprintf;
using ::hostVswprintf;
using ::hostWprintf;
using ::hostVwprintf;
}  // namespace std
