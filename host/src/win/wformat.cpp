// The wide formatter: parses each conversion itself and lets the C library print numbers
// (in the "C" locale) into a narrow buffer sized from the result.
#include "wformat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "clocale_scope.h"
#include "format_conversion.h"
#include "hostutf8.h"

namespace host::win {

// Created on the first call and kept for the life of the process; every caller shares the one
// handle.
locale_t cLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

namespace {

// Prints one number with the C library's narrow printf, sized from the result.
template <typename T>
void appendNumber(std::wstring& out, const Conversion& s, const char* lengthText, char conv, T value) {
  // Rebuilds a narrow printf spec from the conversion. Example: flags "-", width 5, no precision,
  // "ll" and 'd' give "%-5lld".
  std::string f = "%" + s.flags;
  if (s.width >= 0) f += std::to_string(s.width);
  if (s.precision >= 0) f += "." + std::to_string(s.precision);
  f += lengthText;
  f += conv;
  char small[128];
  // Most numbers fit the stack buffer. Otherwise the returned length sizes a second call, and a
  // negative result appends nothing.
  int n = std::snprintf(small, sizeof small, f.c_str(), value);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof small) {
    // Each narrow char is widened one by one.
    out.append(small, small + n);
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), f.c_str(), value);
  out.append(big.begin(), big.begin() + n);
}

// Precision cuts text and width pads it with spaces, on the right when '-' is set. Example: width
// 6 and precision 3 turn "abcdef" into "   abc".
void appendPadded(std::wstring& out, const Conversion& s, std::wstring_view text) {
  if (s.precision >= 0 && static_cast<std::size_t>(s.precision) < text.size())
    text = text.substr(0, static_cast<std::size_t>(s.precision));
  const std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
  const std::size_t pad = width > text.size() ? width - text.size() : 0;
  const bool left = s.flags.find('-') != std::string::npos;
  if (!left) out.append(pad, L' ');
  out.append(text);
  if (left) out.append(pad, L' ');
}

// Reads the argument at its promoted size, narrows it for h and hh, and widens the value to long
// long so one "ll" spec prints every length. Example: %hd given 70000 prints 4464.
void appendInteger(std::wstring& out, const Conversion& s, va_list& ap) {
  // %i becomes %d, since 'd' is the only conversion read as signed.
  const char conv = static_cast<char>(s.conv == L'i' ? L'd' : s.conv);
  const bool isSigned = conv == 'd';
  long long sv = 0;
  unsigned long long uv = 0;
  switch (s.length) {
    case Length::Long:
      if (isSigned)
        sv = va_arg(ap, long);
      else
        uv = va_arg(ap, unsigned long);
      break;
    case Length::LongLong:
      if (isSigned)
        sv = va_arg(ap, long long);
      else
        uv = va_arg(ap, unsigned long long);
      break;
    case Length::Size:
      if (isSigned)
        sv = va_arg(ap, std::ptrdiff_t);
      else
        uv = va_arg(ap, std::size_t);
      break;
    case Length::Short:
      if (isSigned)
        sv = static_cast<short>(va_arg(ap, int));
      else
        uv = static_cast<unsigned short>(va_arg(ap, unsigned int));
      break;
    case Length::Char:
      if (isSigned)
        sv = static_cast<signed char>(va_arg(ap, int));
      else
        uv = static_cast<unsigned char>(va_arg(ap, unsigned int));
      break;
    default:
      if (isSigned)
        sv = va_arg(ap, int);
      else
        uv = va_arg(ap, unsigned int);
      break;
  }
  if (isSigned)
    appendNumber(out, s, "ll", conv, sv);
  else
    appendNumber(out, s, "ll", conv, uv);
}

void appendFloating(std::wstring& out, const Conversion& s, va_list& ap) {
  const char conv = static_cast<char>(s.conv);
  // Only L reads a long double; a float argument has already been promoted to double.
  if (s.length == Length::LongDouble)
    appendNumber(out, s, "L", conv, va_arg(ap, long double));
  else
    appendNumber(out, s, "", conv, va_arg(ap, double));
}

void appendString(std::wstring& out, const Conversion& s, va_list& ap) {
  // Narrow text is decoded as UTF-8, and a null pointer of either width prints "(null)" with the
  // same padding.
  if (narrowForm(s, s.conv == L'S')) {
    const char* text = va_arg(ap, const char*);
    appendPadded(out, s, text ? utf8ToWide(text) : std::wstring(L"(null)"));
  } else {
    const wchar_t* text = va_arg(ap, const wchar_t*);
    appendPadded(out, s, text ? std::wstring_view(text) : std::wstring_view(L"(null)"));
  }
}

void appendChar(std::wstring& out, const Conversion& s, va_list& ap) {
  const int value = va_arg(ap, int);
  // A narrow character is taken as Latin-1: a lone byte has no UTF-8 meaning.
  const wchar_t c = narrowForm(s, s.conv == L'C') ? static_cast<wchar_t>(static_cast<unsigned char>(value))
                                                  : static_cast<wchar_t>(value);
  // Precision is dropped so a single character is never cut away.
  Conversion noPrecision = s;
  noPrecision.precision = -1;
  appendPadded(out, noPrecision, std::wstring_view(&c, 1));
}

// Example: with 8-byte pointers, 0x1A prints as 000000000000001A.
void appendPointer(std::wstring& out, const Conversion& s, va_list& ap) {
  // The runtime's form: all the pointer's hex digits, upper case.
  Conversion p = s;
  // '#' is removed so no 0X prefix is added.
  p.flags.erase(std::remove(p.flags.begin(), p.flags.end(), '#'), p.flags.end());
  p.precision = static_cast<int>(2 * sizeof(void*));
  appendNumber(out, p, "ll", 'X', static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(ap, void*))));
}

}  // namespace

// h forces narrow and l or w forces wide; with no length the upper-case form (S, C) is narrow.
bool narrowForm(const Conversion& s, bool upper) {
  if (s.length == Length::Short) return true;
  if (s.length == Length::Long || s.length == Length::Wide) return false;
  return upper;
}

}  // namespace host::win

// A null format gives an empty string. Text between conversions is copied in runs up to the next
// '%'.
std::wstring hostFormatV(const wchar_t* fmt, va_list args) {
  using namespace host::win;
  std::wstring out;
  if (!fmt) return out;
  CLocaleScope cLocaleForNumbers;
  va_list ap;
  // Works on its own copy of args, which is ended before return.
  va_copy(ap, args);
  const wchar_t* p = fmt;
  while (*p) {
    if (*p != L'%') {
      const wchar_t* next = std::wcschr(p, L'%');
      if (!next) next = p + std::wcslen(p);
      out.append(p, next);
      p = next;
      continue;
    }
    const wchar_t* start = p;
    Conversion s;
    // The callback takes the next int from the same list, so any value parseSpec takes stays in
    // order with the conversions' arguments.
    p = parseSpec(p + 1, s, [&ap] { return va_arg(ap, int); });
    switch (s.conv) {
      case L'%': out.push_back(L'%'); break;
      case L'd':
      case L'i':
      case L'u':
      case L'x':
      case L'X':
      case L'o': appendInteger(out, s, ap); break;
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G':
      case L'a':
      case L'A': appendFloating(out, s, ap); break;
      case L's':
      case L'S': appendString(out, s, ap); break;
      case L'c':
      case L'C': appendChar(out, s, ap); break;
      case L'p': appendPointer(out, s, ap); break;
      // The pointer is still taken, so the arguments after it line up with their conversions.
      case L'n': (void)va_arg(ap, void*); break;  // never written: the runtime refuses %n too
      // Example: "%q" is copied from the '%' to where parsing stopped.
      default: out.append(start, p); break;       // not a conversion: kept as written
    }
  }
  va_end(ap);
  return out;
}

std::wstring hostFormatUnchecked(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::wstring s = hostFormatV(fmt, ap);
  va_end(ap);
  return s;
}
