/*
 * Converts between UTF-8 bytes and wide strings with no shared state, turning each malformed input
 * into U+FFFD. utf8ToWide classifies each lead byte with sequenceLength and gathers the six
 * payload bits of each continuation byte. It then refuses overlong forms, surrogates and
 * out-of-range values, and on any failure advances only one byte. appendUtf8 encodes one code
 * point in one to four bytes, and wideToUtf8 feeds it each wchar_t on its own.
 */
#include "hostutf8.h"

namespace host::win {

namespace {
// U+FFFD, used both for bytes that do not decode and for code points that cannot be encoded.
constexpr wchar_t kReplacement = 0xFFFD;

// Length of the sequence starting with `lead`, 0 when it cannot start one.
int sequenceLength(unsigned char lead) {
  // Bytes 0x80 to 0xBF are continuations, and 0xC0, 0xC1 and 0xF5 upward cannot begin a valid
  // sequence, so all of them return 0.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}
}  // namespace

std::wstring utf8ToWide(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int len = sequenceLength(lead);
    if (len == 1) {
      out.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    // A lead whose sequence would run past the end fails here, before any continuation byte is
    // read.
    bool ok = len > 0 && i + len <= bytes.size();
    // Keeps the lead's payload bits: five for two bytes, four for three and three for four.
    // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is U+00E9.
    char32_t cp = len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
    // The loop stops at the first byte that is not 10xxxxxx; the value built so far is then
    // discarded.
    for (int k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are refused.
    if (ok &&
        ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    // Only the lead is consumed, so the byte that broke the sequence is examined again as a lead.
    // Example: E2 41 42 gives U+FFFD, 'A', 'B'.
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Stores the code point as a single wchar_t unit.
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
  return out;
}

// Example: U+20AC takes the three-byte branch, giving 0xE0|0x2, then 0x80|0x02, then 0x80|0x2C,
// which is E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Each unit is encoded alone, so when wchar_t holds UTF-16, both halves of a surrogate pair become
// U+FFFD.
std::string wideToUtf8(std::wstring_view text) {
  std::string out;
  // A lower bound that is exact for ASCII text, where each unit gives one byte.
  out.reserve(text.size());
  for (wchar_t c : text) appendUtf8(out, static_cast<char32_t>(c));
  return out;
}

}  // namespace host::win
