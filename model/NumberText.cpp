#include "model/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>

#include "windows.h"

namespace {

constexpr double kPi = 3.141592653589793;
// More decimals than any double can hold; larger counts cannot change a rounded value.
constexpr int kMaxDecimals = 400;

}  // namespace

int parseLeadingInt(const std::wstring& text) { return _wtoi(text.c_str()); }

double parseLeadingReal(const std::wstring& text) { return _wtof(text.c_str()); }

int scanPointText(const std::wstring& text, double xyz[3]) {
  const int count = swscanf(text.c_str(), L"%lf,%lf,%lf", &xyz[0], &xyz[1], &xyz[2]);
  return count < 0 ? 0 : count;
}

std::wstring formatInt(int value) {
  wchar_t text[16];
  swprintf_s(text, L"%i", value);
  return text;
}

std::wstring formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // Most values fit a small buffer; a huge value or many decimals is measured first.
  wchar_t small[64];
  const int length = _snwprintf(small, 63, L"%.*lf", decimals, value);
  if (length >= 0) return std::wstring(small, static_cast<std::size_t>(length));
  std::wstring text(static_cast<std::size_t>(_scwprintf(L"%.*lf", decimals, value)) + 1, L'\0');
  swprintf_s(text.data(), text.size(), L"%.*lf", decimals, value);
  text.pop_back();
  return text;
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

namespace {

constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value's text with the decimals, read back, found without the text when its digits are
// sure: value * 10^decimals is computed as the double nearest the exact product, so when that
// double lies less than half from a whole number N (below 2^52), the exact product does too,
// and the text holds N's digits. Reading them gives the double nearest N / 10^decimals, which
// dividing the exact N by the exact power gives too. A product that lands on a midpoint
// between two whole numbers is left to the text: only the exact binary value decides it.
bool roundedWithoutText(double value, int decimals, double& rounded) {
  if (decimals >= static_cast<int>(std::size(kPowers))) return false;
  const double scale = kPowers[decimals];
  const double scaled = value * scale;
  if (!(std::fabs(scaled) < 0x1p52)) return false;
  const double whole = std::nearbyint(scaled);
  if (std::fabs(scaled - whole) == 0.5) return false;
  rounded = whole / scale;
  return true;
}

}  // namespace

double roundToDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // Nearly every value is rounded as surely by arithmetic, those that hold their decimals
  // already among them: they need no text.
  if (double rounded = 0; roundedWithoutText(value, decimals, rounded)) return rounded;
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
