/*
 * Converts the text of DXF values between encodings. fromUtf8 and isValidUtf8 walk text one UTF-8
 * sequence at a time through utf8At, and fromUtf8 takes a byte that starts no valid sequence as
 * one cp1252 character instead of failing. decodeCodePage turns a file's bytes into UTF-8 by the
 * code page the file names: through iconv for ANSI_ pages other than 1252, and through cp1252
 * otherwise. Caret and \U+ escapes are encoded and decoded separately, and versionIsUtf8 tells
 * which version strings store UTF-8.
 */
#include "dxf_text.h"

#include <iconv.h>

#include <cctype>
#include <cstring>

#include "hostutf8.h"

namespace dxf {

namespace {

// Windows-1252 for 0x80..0x9F; the rest of the upper half equals Latin-1.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F come from the table; every other byte is its own code point, so 0xE9 gives
// U+00E9.
wchar_t cp1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

using host::win::appendUtf8;

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when it is not valid.
size_t utf8At(std::string_view s, size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t n;
  char32_t min;
  // The lead byte fixes the sequence length, its payload bits and the smallest code point that
  // length may carry: 0xC3 gives n = 2, payload 0x03 and min 0x80.
  if ((b0 & 0xE0) == 0xC0)
    n = 2, cp = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0)
    n = 3, cp = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0)
    n = 4, cp = b0 & 0x07, min = 0x10000;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms (C0 80 would give U+0000, below min), values above U+10FFFF and UTF-16
  // surrogates, so callers fall back to a single byte.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool allAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string decodeWithIconv(std::string_view bytes, const std::string& charset, bool& ok) {
  ok = false;
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  // Every code point takes at least one input byte and at most four UTF-8 bytes, so one iconv call
  // has room for the whole output.
  std::string out(bytes.size() * 4 + 4, '\0');
  // iconv takes a non-const input pointer, so the bytes are copied first.
  std::string in(bytes);
  char* ip = in.data();
  size_t il = in.size();
  char* op = out.data();
  size_t ol = out.size();
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  // Any failure, such as a byte the charset cannot map, leaves ok false and returns an empty
  // string; decodeCodePage then uses cp1252.
  if (r == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - ol);
  ok = true;
  return out;
}

}  // namespace

std::string toUtf8(std::wstring_view text) { return host::win::wideToUtf8(text); }

std::wstring fromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    const size_t n = utf8At(text, i, cp);
    if (n == 0) {
      out += cp1252(static_cast<unsigned char>(text[i]));
      ++i;
    } else {
      out += static_cast<wchar_t>(cp);
      i += n;
    }
  }
  return out;
}

bool isValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    const size_t n = utf8At(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string decodeCodePage(std::string_view bytes, std::string_view codePage) {
  if (allAscii(bytes)) return std::string(bytes);
  std::string cp(codePage);
  for (char& c : cp) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Text said to be UTF-8 goes through fromUtf8 and back, so its invalid bytes become their cp1252
  // characters.
  if (cp == "UTF-8" || cp == "UTF8") return toUtf8(fromUtf8(bytes));
  // "ANSI_932" asks iconv for "CP932". ANSI_1252, and any page iconv does not know or cannot
  // decode, end in the cp1252 loop below.
  if (cp.rfind("ANSI_", 0) == 0 && cp != "ANSI_1252") {
    bool ok;
    std::string r = decodeWithIconv(bytes, "CP" + cp.substr(5), ok);
    if (ok) return r;
  }
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) appendUtf8(out, static_cast<char32_t>(cp1252(static_cast<unsigned char>(c))));
  return out;
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decodeUnicodeEscapes(std::string_view text) {
  if (text.find("\\U+") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // An escape needs exactly four hex digits; a malformed one such as "\U+12G4" is copied byte by
    // byte.
    if (i + 7 <= text.size() && text[i] == '\\' && (text[i + 1] == 'U' || text[i + 1] == 'u') && text[i + 2] == '+') {
      int v = 0;
      bool ok = true;
      for (size_t k = 3; k < 7; ++k) {
        const int d = hexDigit(text[i + k]);
        if (d < 0) ok = false;
        v = v * 16 + (d < 0 ? 0 : d);
      }
      if (ok) {
        appendUtf8(out, static_cast<char32_t>(v));
        i += 7;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

namespace {
bool isCaretLetter(char c) { return c >= '@' && c <= '_'; }
}  // namespace

std::string encodeCarets(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x20 && text[i] != '^') ++i;
  if (i == text.size()) return std::string(text);
  std::string out(text.substr(0, i));
  out.reserve(text.size() + 8);
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // A control character c becomes '^' followed by c + 0x40, so a tab (0x09) is written "^I".
    if (static_cast<unsigned char>(c) < 0x20) {
      out += '^';
      out += static_cast<char>(c + 0x40);
    } else if (c == '^' && i + 1 < text.size() && (isCaretLetter(text[i + 1]) || text[i + 1] == ' ')) {
      out += "^ ";
    } else {
      out += c;
    }
  }
  return out;
}

std::string decodeCarets(std::string_view text) {
  size_t i = text.find('^');
  if (i == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, i));
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^' && i + 1 < text.size() && (isCaretLetter(text[i + 1]) || text[i + 1] == ' ')) {
      // The reverse mapping: "^I" gives 0x09 and "^ " gives a lone caret. A caret before any other
      // character, or at the end, is kept.
      out += text[i + 1] == ' ' ? '^' : static_cast<char>(text[i + 1] - 0x40);
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Works by text comparison, so it holds for six-character "AC" version strings of digits: "AC1024"
// counts as UTF-8, while "AC1018" does not.
bool versionIsUtf8(std::string_view v) {
  // "AC1021" is R2007; later versions compare greater as text.
  return v.size() >= 6 && v.substr(0, 2) == "AC" && v >= "AC1021";
}

}  // namespace dxf
