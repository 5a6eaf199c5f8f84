#include "dxf_tag.h"

#include <charconv>
#include <cmath>

#include "dxf_text.h"

namespace dxf {

TagType tagTypeOf(int c) {
  if (c >= 10 && c <= 59) return TagType::Double;
  if (c >= 60 && c <= 79) return TagType::Int16;
  if (c >= 90 && c <= 99) return TagType::Int32;
  if (c == 105) return TagType::Handle;
  if (c >= 110 && c <= 149) return TagType::Double;
  if (c >= 160 && c <= 169) return TagType::Int64;
  if (c >= 170 && c <= 179) return TagType::Int16;
  if (c >= 210 && c <= 239) return TagType::Double;
  if (c >= 270 && c <= 289) return TagType::Int16;
  if (c >= 290 && c <= 299) return TagType::Bool;
  if (c >= 310 && c <= 319) return TagType::Binary;
  if (c >= 320 && c <= 369) return TagType::Handle;
  if (c >= 370 && c <= 389) return TagType::Int16;
  if (c >= 390 && c <= 399) return TagType::Handle;
  if (c >= 400 && c <= 409) return TagType::Int16;
  if (c >= 420 && c <= 429) return TagType::Int32;
  if (c >= 440 && c <= 459) return TagType::Int32;
  if (c >= 460 && c <= 469) return TagType::Double;
  if (c == 480 || c == 481) return TagType::Handle;
  if (c == 1004) return TagType::Binary;
  if (c == 1005) return TagType::Handle;
  if (c >= 1010 && c <= 1059) return TagType::Double;
  if (c >= 1060 && c <= 1070) return TagType::Int16;
  if (c == 1071) return TagType::Int32;
  return TagType::String;
}

bool isValidGroupCode(int code) { return (code >= -5 && code <= kMaxGroupCode); }

bool parseDouble(std::string_view text, double& out) {
  text = trimBlanks(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

bool parseInt(std::string_view text, long long& out) {
  text = trimBlanks(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if (ec == std::errc() && p == end) return true;
  // Some writers put integers in real notation ("1.0").
  double d = 0;
  if (parseDouble(text, d) && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) {
    out = static_cast<long long>(d);
    return true;
  }
  return false;
}

std::string formatDouble(double v) {
  if (v == 0.0) return "0.0";  // also drops the sign of -0.0
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0.0";
  std::string s(buf, p);
  // Readers of the field expect a decimal point in real values.
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

std::string formatHandle(std::uint64_t h) {
  char buf[16];
  char* p = buf + sizeof buf;
  do {
    *--p = "0123456789ABCDEF"[h & 15];
    h >>= 4;
  } while (h);
  return std::string(p, static_cast<size_t>(buf + sizeof buf - p));
}

double Tag::toDouble(double fallback) const {
  double d;
  return parseDouble(value, d) ? d : fallback;
}

long long Tag::toInt(long long fallback) const {
  long long i;
  return parseInt(value, i) ? i : fallback;
}

std::wstring Tag::toWide() const { return fromUtf8(decodeCarets(value)); }

}  // namespace dxf
