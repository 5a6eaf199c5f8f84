#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

namespace {

constexpr double kPi = 3.141592653589793;
// More decimals than any double can hold; larger counts cannot change a rounded value.
constexpr int kMaxDecimals = 400;

bool isBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Scans a decimal number at text[pos] (after blanks). On success sets the value and moves
// pos past the number; otherwise leaves pos as it was.
bool scanReal(const std::wstring& text, size_t& pos, double& value) {
  size_t i = pos;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::string number;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
    if (text[i] == L'-') number += '-';
    ++i;
  }
  number += '0';
  size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i, ++digits) number += static_cast<char>(text[i]);
  if (i < text.size() && text[i] == L'.') {
    number += '.';
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits)
      number += static_cast<char>(text[i]);
    number += '0';
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == L'-' || text[j] == L'+')) exponent += static_cast<char>(text[j++]);
    if (j < text.size() && isDigit(text[j])) {
      for (; j < text.size() && isDigit(text[j]); ++j) exponent += static_cast<char>(text[j]);
      number += exponent;
      i = j;
    }
  }
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too large gives infinity and too small zero, as the C runtime's parse does.
    const bool negative = number[0] == '-';
    const bool tiny = number.find("e-") != std::string::npos;
    value = tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
  }
  pos = i;
  return true;
}

}  // namespace

int parseLeadingInt(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  long long magnitude = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - L'0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) {
      magnitude = static_cast<long long>(INT_MAX) + 1;
    }
  }
  if (negative) return static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

double parseLeadingReal(const std::wstring& text) {
  size_t pos = 0;
  double value = 0.0;
  return scanReal(text, pos, value) ? value : 0.0;
}

int scanPointText(const std::wstring& text, double xyz[3]) {
  size_t pos = 0;
  for (int n = 0; n < 3; ++n) {
    if (n > 0) {
      if (pos >= text.size() || text[pos] != L',') return n;
      ++pos;
    }
    if (!scanReal(text, pos, xyz[n])) return n;
  }
  return 3;
}

std::wstring formatInt(int value) { return std::to_wstring(value); }

std::wstring formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string buffer(static_cast<size_t>(330 + decimals), '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  return std::wstring(buffer.data(), result.ptr);
}

bool isNumberText(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t\r\n\v\f");
  if (first == std::wstring::npos) return false;
  std::wstring rest = text.substr(first, text.find_last_not_of(L" \t\r\n\v\f") - first + 1);
  if (rest[0] == L'-') rest.erase(0, 1);
  if (rest.find(L'-') != std::wstring::npos) return false;
  if (rest.find(L'.') != rest.rfind(L'.')) return false;
  return rest.find_first_not_of(L"1234567890.") == std::wstring::npos;
}

bool isNumericText(const std::wstring& text) {
  if (text.find_first_not_of(L"0123456789-.") != std::wstring::npos) return false;
  if (text.find(L'.') != text.rfind(L'.')) return false;
  const size_t minus = text.find(L'-');
  return minus == std::wstring::npos || (minus == 0 && text.rfind(L'-') == 0);
}

double roundToDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  return parseLeadingReal(formatFixed(value, decimals));
}

int clampInt(int value, int low, int high) { return value < low ? low : std::min(value, high); }

double degToRad(double degrees) { return degrees * kPi / 180.0; }
double radToDeg(double radians) { return radians * 180.0 / kPi; }

int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0) return INT_MAX;
  if (value <= -2147483649.0) return INT_MIN;
  return static_cast<int>(value);
}
