#include "dxf_tag.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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

namespace {

// A decimal without exponent of at most 15 digits ("-12.375", "10", ".5"), the common form
// of a file's numbers. Its digits make an integer below 2^53 and its power of ten is at most
// 1e15: both are exact doubles, and their quotient, rounded once, is the nearest double to
// the text, as from_chars finds it. False for anything else, which from_chars then reads.
bool parsePlainDecimal(std::string_view text, double& out) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - '0';
    if (d < 10) {
      if (++count > 15) return false;
      digits = digits * 10 + d;
      decimals += point;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
  out = negative ? -value : value;
  return true;
}

}  // namespace

bool parseDouble(std::string_view text, double& out) {
  text = trimBlanks(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  if (parsePlainDecimal(text, out)) return true;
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
