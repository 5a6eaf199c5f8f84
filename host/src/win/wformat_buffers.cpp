// The runtime's buffer-filling print functions, all over hostFormatV.
#include <climits>
#include <cstdio>

#include "hostutf8.h"
#include "wformat.h"

namespace {

// Lengths above INT_MAX are reported as INT_MAX.
int clampedLength(const std::wstring& s) {
  return s.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(s.size());
}

}  // namespace

// The string is formatted before buf is checked. Text that does not fit is cut to count - 1
// characters plus a terminator, and -1 is returned. Example: count 4 with "hello" leaves L"hel".
int hostVswprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, va_list args) {
  const std::wstring s = hostFormatV(fmt, args);
  if (!buf || count == 0) return -1;
  if (s.size() < count) {
    s.copy(buf, s.size());
    buf[s.size()] = L'\0';
    return clampedLength(s);
  }
  s.copy(buf, count - 1);
  buf[count - 1] = L'\0';
  return -1;
}

int hostSwprintfUnchecked(wchar_t* buf, std::size_t count, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = hostVswprintf(buf, count, fmt, ap);
  va_end(ap);
  return n;
}

// Unlike hostVswprintf, text that does not fit leaves buf empty rather than cut.
int vswprintf_s(wchar_t* buf, std::size_t size, const wchar_t* fmt, va_list args) {
  if (!buf || size == 0 || !fmt) return -1;
  const std::wstring s = hostFormatV(fmt, args);
  if (s.size() >= size) {
    buf[0] = L'\0';
    return -1;
  }
  s.copy(buf, s.size());
  buf[s.size()] = L'\0';
  return clampedLength(s);
}

int hostSwprintfSUnchecked(wchar_t* buf, std::size_t size, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = vswprintf_s(buf, size, fmt, ap);
  va_end(ap);
  return n;
}

// A null buf with count 0 returns the full length for sizing. An exact fit, say count 5 for
// "hello", fills all five places with no terminator and returns 5. Longer text fills count places
// unterminated and returns -1.
int _vsnwprintf(wchar_t* buf, std::size_t count, const wchar_t* fmt, va_list args) {
  const std::wstring s = hostFormatV(fmt, args);
  if (!buf) return count == 0 ? clampedLength(s) : -1;
  const std::size_t n = s.size() < count ? s.size() : count;
  s.copy(buf, n);
  if (s.size() < count) {
    buf[s.size()] = L'\0';
    return clampedLength(s);
  }
  return s.size() == count ? clampedLength(s) : -1;
}

int hostSnwprintfUnchecked(wchar_t* buf, std::size_t count, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = _vsnwprintf(buf, count, fmt, ap);
  va_end(ap);
  return n;
}

// The length excludes the terminator; a null format gives -1.
int _vscwprintf(const wchar_t* fmt, va_list args) {
  if (!fmt) return -1;
  return clampedLength(hostFormatV(fmt, args));
}

// Writes UTF-8 to stdout with no line-end change, and returns the count of wide characters, not
// bytes.
int hostVwprintf(const wchar_t* fmt, va_list args) {
  const std::wstring s = hostFormatV(fmt, args);
  const std::string bytes = host::win::wideToUtf8(s);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return -1;
  return clampedLength(s);
}

int hostWprintfUnchecked(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = hostVwprintf(fmt, ap);
  va_end(ap);
  return n;
}
