// Text helpers of the editor.
#include "edtext.h"

#include "hostutf8.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include "wcrt.h"

namespace host::ed {

std::wstring toUpper(std::wstring_view text) { return hostToUpper(text); }
std::wstring toLower(std::wstring_view text) { return hostToLower(text); }

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
  // Strings of different lengths are never equal here, whatever their case.
  return a.size() == b.size() && hostToLower(a) == hostToLower(b);
}

std::string toUtf8(std::wstring_view text) { return host::win::wideToUtf8(text); }

// Malformed bytes become U+FFFD, so no input can stop the reading.
std::wstring fromUtf8(std::string_view bytes) {
  std::wstring out;
  size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // Counts continuation bytes from the lead byte's high bits: 0xxxxxxx gives 0, 110xxxxx gives
    // 1, 1110xxxx gives 2 and 11110xxx gives 3. Any other lead, such as a stray continuation byte,
    // gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence must end before the input does. For "\xC3" alone, i is 0 and extra is 1, and 1 >=
    // 1 yields U+FFFD. The +1 for single bytes keeps them from ever tripping this test.
    if (extra < 0 || i + extra >= bytes.size() + (extra == 0 ? 1 : 0)) {
      out += L'\uFFFD';
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: mask 0x1F for 1 extra byte, 0x0F for 2 and 0x07 for 3.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(bytes[i + k]);
      if ((n >> 6) != 2) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok || c > 0x10FFFF) {
      out += L'\uFFFD';
      // Only the lead byte is consumed, so the bytes after it are examined again as possible
      // leads.
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += extra + 1;
  }
  return out;
}

// Parses with the "C" rules; only plain decimal numbers (no inf, nan or hex).
std::optional<double> parseReal(std::wstring_view text) {
  // The length cap and the character list keep out whitespace, inf, nan and hex before strtod
  // runs. strtod must then consume every character, and "1e999" is rejected through ERANGE.
  if (text.empty() || text.size() > 64) return std::nullopt;
  std::string narrow;
  for (wchar_t c : text) {
    bool ok = (c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E';
    if (!ok) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(narrow.c_str(), &end);
  if (end == narrow.c_str() || *end != '\0' || errno == ERANGE) return std::nullopt;
  return v;
}

std::optional<int> parseInt(std::wstring_view text) {
  // The same pattern as parseReal, but digits and signs only. "40000" parses yet fails the 16-bit
  // range check, and "+-5" fails because strtol stops early.
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::string narrow;
  for (wchar_t c : text) {
    bool ok = (c >= L'0' && c <= L'9') || c == L'-' || c == L'+';
    if (!ok) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(narrow.c_str(), &end, 10);
  if (end == narrow.c_str() || *end != '\0' || errno == ERANGE || v < SHRT_MIN || v > SHRT_MAX)
    return std::nullopt;  // the host's integer prompts take 16-bit values
  return static_cast<int>(v);
}

// Accepts 2 or 3 comma-separated reals, with Z defaulting to 0, so "1,2" gives (1,2,0). "1,2,3,4"
// fails at the n == 3 check and "1,,2" fails on the empty part. out is written only on success.
bool parsePoint(std::wstring_view text, double out[3]) {
  double v[3] = {0, 0, 0};
  int n = 0;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(L',', start);
    std::wstring_view part =
        text.substr(start, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - start);
    if (n == 3) return false;
    auto num = parseReal(part);
    if (!num) return false;
    v[n++] = *num;
    if (comma == std::wstring_view::npos) break;
    start = comma + 1;
  }
  if (n < 2) return false;
  for (int i = 0; i < 3; ++i) out[i] = v[i];
  return true;
}

}  // namespace host::ed
