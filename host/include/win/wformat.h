#pragma once
// The host's wide formatter with the Windows runtime's rules:
//   %s  wide string        %S  narrow (UTF-8) string     %hs narrow, %ls / %ws wide
//   %c  wide character     %C  narrow character          %hc narrow, %lc / %wc wide
//   %d %i %u %x %X %o with h, hh, l, ll, I64, I32, I, z, j, t; %e %f %g %a (and upper case);
//   %p, %%, flags "-+ 0#", width and precision as digits or '*'.
// Numbers always use the "C" locale, whatever setlocale has chosen. The output is sized from the
// result: there is no fixed buffer anywhere.
//
// The C library of this platform gives its own wide printf family the ISO rule (%s narrow), so
// module files reach the host's functions below under the runtime's names (swprintf, vswprintf,
// fwprintf, vfwprintf, wprintf, vwprintf) through crtcompat.h.
#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <type_traits>

// --- Argument checking ---
// The variadic entry points below are templates: before formatting they compare each argument's
// type with its conversion and report a mismatch (a 64-bit integer for %i, a number for %s, a
// missing argument) through the host's log of format mismatches (hostcontrols.h). A harmless
// mismatch is formatted as the platform would (the low 32 bits of a 64-bit integer for %i). Framework
// strings (anything with GetString()) and std::wstring / std::string arguments are passed as
// their text pointers, so Format(L"%s", someCString) works as with the framework.
namespace host::format {

enum class Kind : unsigned char { Int32, Int64, Double, LongDouble, Wide, Narrow, Pointer, Null, Other };

template <typename T>
constexpr Kind kindOf() {
  using U = std::remove_cvref_t<std::decay_t<T>>;
  if constexpr (requires(const U& u) {
                  { u.GetString() } -> std::convertible_to<const wchar_t*>;
                })
    return Kind::Wide;
  else if constexpr (std::is_same_v<U, std::wstring>)
    return Kind::Wide;
  else if constexpr (std::is_same_v<U, std::string>)
    return Kind::Narrow;
  else if constexpr (std::is_same_v<U, std::nullptr_t>)
    return Kind::Null;
  else if constexpr (std::is_pointer_v<U>) {
    using P = std::remove_cv_t<std::remove_pointer_t<U>>;
    if constexpr (std::is_same_v<P, wchar_t>)
      return Kind::Wide;
    else if constexpr (std::is_same_v<P, char>)
      return Kind::Narrow;
    else
      return Kind::Pointer;
  } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
    return sizeof(U) <= 4 ? Kind::Int32 : Kind::Int64;
  else if constexpr (std::is_same_v<U, long double>)
    return Kind::LongDouble;
  else if constexpr (std::is_floating_point_v<U>)
    return Kind::Double;
  else
    return Kind::Other;
}

// What goes through the C variadic call for an argument.
template <typename T>
auto passable(const T& v) {
  using U = std::remove_cvref_t<std::decay_t<T>>;
  if constexpr (requires(const U& u) {
                  { u.GetString() } -> std::convertible_to<const wchar_t*>;
                })
    return static_cast<const wchar_t*>(v.GetString());
  else if constexpr (std::is_same_v<U, std::wstring> || std::is_same_v<U, std::string>)
    return v.c_str();
  else if constexpr (std::is_array_v<T>)
    return static_cast<const std::remove_extent_t<T>*>(v);
  else
    return v;
}

// Reports every argument that does not fit its conversion. Returns false when an argument could
// not even be read safely (a string conversion without a string, or a missing argument): the
// entry points then give the format's own text, unformatted, instead of reading it.
bool check(const wchar_t* fmt, std::initializer_list<Kind> kinds);

}  // namespace host::format

namespace host::format {
template <typename... A>
bool checkArgs(const wchar_t* fmt) {
  return check(fmt, {kindOf<A>()...});
}
}  // namespace host::format

// --- Unchecked forms (C variadic) ---
std::wstring hostFormatV(const wchar_t* fmt, va_list args);
std::wstring hostFormatUnchecked(const wchar_t* fmt, ...);
int hostVswprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, va_list args);
int hostSwprintfUnchecked(wchar_t* buf, std::size_t count, const wchar_t* fmt, ...);
int vswprintf_s(wchar_t* buf, std::size_t size, const wchar_t* fmt, va_list args);
int hostSwprintfSUnchecked(wchar_t* buf, std::size_t size, const wchar_t* fmt, ...);
int _vsnwprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, va_list args);
int hostSnwprintfUnchecked(wchar_t* buf, std::size_t count, const wchar_t* fmt, ...);
int _vscwprintf(const wchar_t* fmt, va_list args);
int hostVwprintf(const wchar_t* fmt, va_list args);
int hostWprintfUnchecked(const wchar_t* fmt, ...);

// --- Checked entry points ---
template <typename... A>
std::wstring hostFormat(const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostFormatUnchecked(L"%s", fmt);
  return hostFormatUnchecked(fmt, host::format::passable(args)...);
}

// Copies a formatted text into a caller's buffer of `count` wchar_t: the result when it fits
// (with its terminator), else as much as fits, terminated; returns the length or -1 when cut.
template <typename... A>
int hostSwprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostSwprintfUnchecked(buf, count, L"%s", fmt);
  return hostSwprintfUnchecked(buf, count, fmt, host::format::passable(args)...);
}
// The runtime's older form without a count, for arrays only (the size is known).
template <std::size_t N, typename... A>
int hostSwprintf(wchar_t (&buf)[N], const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostSwprintfUnchecked(buf, N, L"%s", fmt);
  return hostSwprintfUnchecked(buf, N, fmt, host::format::passable(args)...);
}

// Secure form: the text must fit with its terminator; otherwise the buffer is emptied and -1 returned.
template <typename... A>
int swprintf_s(wchar_t* buf, std::size_t size, const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostSwprintfSUnchecked(buf, size, L"%s", fmt);
  return hostSwprintfSUnchecked(buf, size, fmt, host::format::passable(args)...);
}
template <std::size_t N, typename... A>
int swprintf_s(wchar_t (&buf)[N], const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostSwprintfSUnchecked(buf, N, L"%s", fmt);
  return hostSwprintfSUnchecked(buf, N, fmt, host::format::passable(args)...);
}

// Counted form: writes at most `count` characters; terminates only when there is room; returns
// the length, or -1 when the text was cut.
template <typename... A>
int _snwprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostSnwprintfUnchecked(buf, count, L"%s", fmt);
  return hostSnwprintfUnchecked(buf, count, fmt, host::format::passable(args)...);
}

// Length the text would have.
template <typename... A>
int _scwprintf(const wchar_t* fmt, const A&... args) {
  const std::wstring s = host::format::checkArgs<A...>(fmt) ? hostFormatUnchecked(fmt, host::format::passable(args)...)
                                                            : std::wstring(fmt ? fmt : L"");
  return static_cast<int>(s.size());
}

// Standard output (UTF-8).
template <typename... A>
int hostWprintf(const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostWprintfUnchecked(L"%s", fmt);
  return hostWprintfUnchecked(fmt, host::format::passable(args)...);
}
