// Bounded copies of the runtime.
#include <cerrno>

#include "wcrt.h"

// Stops at count characters or the terminator. A copy that does not fit empties dst and gives
// ERANGE, unless count is _TRUNCATE. Example: size 4 with L"hello" and _TRUNCATE leaves L"hel" and
// returns STRUNCATE, while count 2 leaves L"he" and returns 0.
errno_t wcsncpy_s(wchar_t* dst, std::size_t size, const wchar_t* src, std::size_t count) {
  if (!dst || size == 0) return EINVAL;
  if (!src) {
    dst[0] = L'\0';
    return EINVAL;
  }
  std::size_t n = 0;
  while (n < count && src[n]) ++n;
  if (n >= size) {
    if (count != _TRUNCATE) {
      dst[0] = L'\0';
      return ERANGE;
    }
    wmemcpy(dst, src, size - 1);
    dst[size - 1] = L'\0';
    return STRUNCATE;
  }
  wmemcpy(dst, src, n);
  dst[n] = L'\0';
  return 0;
}

// The whole source plus its terminator must fit; otherwise dst is emptied.
errno_t wcscpy_s(wchar_t* dst, std::size_t size, const wchar_t* src) {
  if (!dst || size == 0) return EINVAL;
  if (!src) {
    dst[0] = L'\0';
    return EINVAL;
  }
  const std::size_t n = wcslen(src);
  if (n >= size) {
    dst[0] = L'\0';
    return ERANGE;
  }
  wmemcpy(dst, src, n + 1);
  return 0;
}

// dst must already hold a terminator within size. The joined text plus a new terminator must fit,
// or dst is emptied.
errno_t wcscat_s(wchar_t* dst, std::size_t size, const wchar_t* src) {
  if (!dst || size == 0) return EINVAL;
  const wchar_t* end = wmemchr(dst, L'\0', size);
  if (!end || !src) {
    dst[0] = L'\0';
    return EINVAL;
  }
  const std::size_t used = static_cast<std::size_t>(end - dst);
  const std::size_t n = wcslen(src);
  if (used + n >= size) {
    dst[0] = L'\0';
    return ERANGE;
  }
  wmemcpy(dst + used, src, n + 1);
  return 0;
}
