#pragma once
// One conversion of a wide format, as the formatter and the argument checker read it.
#include <cwchar>
#include <string>

namespace host::win {

enum class Length { None, Char, Short, Long, LongLong, Size, LongDouble, Wide };

struct Conversion {
  std::string flags;  // any of "-+ 0#"
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  wchar_t conv = 0;
};

bool narrowForm(const Conversion& s, bool upper);

// Reads the flags, width, precision and length of a conversion; `p` is just after '%'.
// `star()` gives the value of a '*' width or precision.
template <typename Star>
const wchar_t* parseSpec(const wchar_t* p, Conversion& s, Star star) {
  while (*p && std::wcschr(L"-+ 0#", *p)) s.flags += static_cast<char>(*p++);
  if (*p == L'*') {
    s.width = star();
    if (s.width < 0) {
      s.flags += '-';
      s.width = -s.width;
    }
    ++p;
  } else {
    while (*p >= L'0' && *p <= L'9') s.width = (s.width < 0 ? 0 : s.width * 10) + (*p++ - L'0');
  }
  if (*p == L'.') {
    ++p;
    s.precision = 0;
    if (*p == L'*') {
      s.precision = star();
      if (s.precision < 0) s.precision = -1;  // a negative precision counts as none
      ++p;
    } else {
      while (*p >= L'0' && *p <= L'9') s.precision = s.precision * 10 + (*p++ - L'0');
    }
  }
  if (p[0] == L'h' && p[1] == L'h') {
    s.length = Length::Char;
    p += 2;
  } else if (p[0] == L'h') {
    s.length = Length::Short;
    ++p;
  } else if (p[0] == L'l' && p[1] == L'l') {
    s.length = Length::LongLong;
    p += 2;
  } else if (p[0] == L'l') {
    s.length = Length::Long;
    ++p;
  } else if (p[0] == L'L') {
    s.length = Length::LongDouble;
    ++p;
  } else if (p[0] == L'w') {
    s.length = Length::Wide;
    ++p;
  } else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
    s.length = Length::LongLong;
    p += 3;
  } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
    s.length = Length::None;
    p += 3;
  } else if (p[0] == L'I' || p[0] == L'z' || p[0] == L't' || p[0] == L'j') {
    s.length = Length::Size;
    ++p;
  }
  s.conv = *p;
  return *p ? p + 1 : p;
}

}  // namespace host::win
