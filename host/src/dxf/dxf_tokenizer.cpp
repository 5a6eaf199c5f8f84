#include "dxf_tokenizer.h"

#include <cstdint>
#include <cstring>

#include "dxf_error.h"
#include "dxf_memory.h"
#include "dxf_text.h"

namespace dxf {

namespace {

constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

std::string printable(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 40)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u >= 0x20 && u < 0x7F) ? c : '?';
  }
  if (s.size() > 40) out += "...";
  return out;
}

// The group code of a line of the common form: up to four digits, blanks around. Anything
// else (signs, tabs before, other text) is left to the full check, which words the fault.
// Called for every other line of a file, twice for most: kept small enough to inline.
inline bool plainGroupCode(std::string_view line, int& code) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end && *p == ' ') ++p;
  const char* const first = p;
  unsigned v = 0;
  for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - '0') < 10; ++p) {
    if (p - first == 4) return false;
    v = v * 10 + d;
  }
  if (p == first) return false;
  while (p != end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
  if (p != end || v > static_cast<unsigned>(kMaxGroupCode)) return false;
  code = static_cast<int>(v);
  return true;
}

// Splits ASCII content into lines, counting them; the line end is LF with an optional CR.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : s_(bytes) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }
  bool next(std::string_view& line) {
    if (pos_ >= s_.size()) return false;
    // Lines are short: a plain loop beats a call of memchr per line.
    const char* const begin = s_.data() + pos_;
    const char* const stop = s_.data() + s_.size();
    const char* p = begin;
    while (p != stop && *p != '\n') ++p;
    const size_t end = static_cast<size_t>(p - s_.data());
    line = s_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  // The next line, as a group code: `plain` when it has the common form (plainGroupCode),
  // and then its `code`. False when no line is left.
  bool nextCode(std::string_view& line, int& code, bool& plain) {
    if (pos_ + 4 <= s_.size()) {
      // Three characters and a line feed, the digits on the right: how most files write
      // their codes, told without a loop.
      const char* const p = s_.data() + pos_;
      const unsigned d0 = static_cast<unsigned char>(p[0]) - '0', d1 = static_cast<unsigned char>(p[1]) - '0',
                     d2 = static_cast<unsigned char>(p[2]) - '0';
      int v = -1;
      if (p[3] == '\n' && d2 < 10) {
        if (d1 < 10)
          v = d0 < 10 ? static_cast<int>(d0 * 100 + d1 * 10 + d2) : p[0] == ' ' ? static_cast<int>(d1 * 10 + d2) : -1;
        else if (p[1] == ' ' && p[0] == ' ')
          v = static_cast<int>(d2);
      }
      if (v >= 0) {
        line = s_.substr(pos_, 3);
        pos_ += 4;
        ++number_;
        code = v;
        plain = true;
        return true;
      }
    }
    if (!next(line)) return false;
    plain = plainGroupCode(line, code);
    return true;
  }
  // As next; a span that ends with a line break has an empty last line after it (a record
  // whose last value is empty ends there).
  bool nextValue(std::string_view& line) {
    if (pos_ == s_.size() && !s_.empty() && s_.back() == '\n') {
      line = s_.substr(s_.size());
      ++pos_;
      ++number_;
      return true;
    }
    return next(line);
  }
  long number() const { return number_; }
  bool restIsBlank() const { return trimBlanks(s_.substr(std::min(pos_, s_.size()))).empty(); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  long number_ = 0;
};

// Of eight bytes read as one word, the high bit of each byte that equals `c`; no other bit.
constexpr std::uint64_t bytesEqualTo(std::uint64_t w, char c) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t x = w ^ (0x0101010101010101ull * static_cast<unsigned char>(c));  // zero bytes where c is
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The number of line breaks, eight bytes a step.
size_t countLineBreaks(std::string_view bytes) {
  size_t count = 0, i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    const std::uint64_t found = bytesEqualTo(w, '\n') >> 7;  // 1 in each such byte
    count += static_cast<size_t>((found * 0x0101010101010101ull) >> 56);
  }
  for (; i < bytes.size(); ++i) count += bytes[i] == '\n';
  return count;
}

}  // namespace

bool isBinaryDxf(std::string_view bytes) { return bytes.substr(0, kBinarySentinel.size()) == kBinarySentinel; }

namespace {

// Receives the tags of a text file in order. With `collapse`, a record of the sections
// whose records are held as bytes (blocks, entities, objects) gives its "0" tag and one
// kRecordRest tag viewing the rest of its bytes, up to the end of its last value and the
// carriage return after it; every other tag is kept as it is. The bytes of such a record
// are then known without reading the file again.
class TagGatherer {
 public:
  TagGatherer(Tags& tags, bool collapse, std::string_view bytes)
      : tags_(tags), collapse_(collapse), end_(bytes.data() + bytes.size()) {}

  void add(int code, std::string_view codeLine, std::string_view value, long line) {
    if (!collapse_) {
      tags_.emplace_back(ViewingBytes{}, code, value, line);
      return;
    }
    if (code != 0) {
      if (inRecord_) {
        if (!restBegin_) restBegin_ = codeLine.data(), restLine_ = line;
        restEnd_ = value.data() + value.size();
        return;
      }
      if (sectionNamed_ && code == 2) {
        const std::string_view name = trimBlanks(value);
        heldAsBytes_ = name == "BLOCKS" || name == "ENTITIES" || name == "OBJECTS";
      }
      sectionNamed_ = false;
      tags_.emplace_back(ViewingBytes{}, code, value, line);
      return;
    }
    finishRecord();
    const std::string_view type = trimBlanks(value);
    sectionNamed_ = type == "SECTION";
    if (sectionNamed_ || type == "ENDSEC" || type == "EOF") heldAsBytes_ = false;
    inRecord_ = heldAsBytes_;
    tags_.emplace_back(ViewingBytes{}, 0, value, line);
  }
  void finishRecord() {
    if (restBegin_) {
      if (restEnd_ != end_ && *restEnd_ == '\r') ++restEnd_;
      tags_.emplace_back(kRecordRest, TagText::viewOf({restBegin_, static_cast<size_t>(restEnd_ - restBegin_)}),
                         restLine_);
    }
    restBegin_ = nullptr;
    inRecord_ = false;
  }

 private:
  Tags& tags_;
  const bool collapse_;
  const char* const end_;      // of the file's bytes
  bool sectionNamed_ = false;  // the last tag was "0 SECTION"
  bool heldAsBytes_ = false;   // inside a section whose records are held as bytes
  bool inRecord_ = false;      // inside a record of such a section
  const char* restBegin_ = nullptr;
  const char* restEnd_ = nullptr;
  long restLine_ = 0;
};

}  // namespace

static Tags tokenizeAsciiViews(std::string_view bytes, const std::string& file, long* junkAfterEof,
                               bool collapse = false) {
  // Two lines make a tag: sized once, the tags never move while the file is read. Records
  // held as bytes give two tags each, far fewer than their lines: the room reserved then
  // is a guess (only what is used takes memory), and counting the lines is not worth it.
  Tags tags;
  reserveInLargePages(tags, collapse ? bytes.size() / 32 + 16 : countLineBreaks(bytes) / 2 + 1);
  TagGatherer out(tags, collapse, bytes);
  LineReader lines(bytes);
  std::string_view codeLine, valueLine;
  int code = 0;
  bool plain = false;
  while (lines.nextCode(codeLine, code, plain)) {
    const long codeLineNo = lines.number();
    if (!plain) {
      const std::string_view codeText = trimBlanks(codeLine);
      if (codeText.empty() && lines.restIsBlank()) break;  // blank lines at the very end
      long long wide = 0;
      if (!parseInt(codeText, wide) || codeText.find('.') != std::string_view::npos) {
        if (tags.empty())
          throw DxfError(file, codeLineNo,
                         "not a DXF file: expected a group code, found '" + printable(codeText) + "'");
        throw DxfError(file, codeLineNo, "invalid group code '" + printable(codeText) + "'");
      }
      if (!isValidGroupCode(static_cast<int>(wide)) || wide != static_cast<int>(wide))
        throw DxfError(file, codeLineNo, "group code " + std::to_string(wide) + " out of range");
      code = static_cast<int>(wide);
    }
    if (!lines.next(valueLine))
      throw DxfError(file, codeLineNo,
                     "file ends after group code " + std::to_string(code) + " without its value (truncated file)");
    out.add(code, codeLine, valueLine, codeLineNo);
    if (code == 0 && trimBlanks(valueLine) == "EOF") {
      if (junkAfterEof && !lines.restIsBlank()) *junkAfterEof = lines.number() + 1;
      break;
    }
  }
  out.finishRecord();
  return tags;
}

Tags tokenizeRecord(std::string_view span, long firstLine) {
  Tags tags;
  tokenizeRecord(span, firstLine, tags);
  return tags;
}

void tokenizeRecord(std::string_view span, long firstLine, Tags& tags) {
  tags.clear();
  // A tag takes some ten bytes or more: room for most records without counting their lines.
  tags.reserve(span.size() / 8 + 4);
  LineReader lines(span);
  std::string_view codeLine, valueLine;
  if (span.substr(0, 3) == "\xEF\xBB\xBF" || !lines.next(valueLine)) return;
  tags.emplace_back(ViewingBytes{}, 0, valueLine, firstLine);
  long line = firstLine;
  int plainCode = 0;
  bool plain = false;
  while (lines.nextCode(codeLine, plainCode, plain)) {
    long long code = plainCode;
    if (!plain) {
      const std::string_view codeText = trimBlanks(codeLine);
      if (!parseInt(codeText, code) || codeText.find('.') != std::string_view::npos || code != static_cast<int>(code) ||
          !isValidGroupCode(static_cast<int>(code))) {
        tags.clear();
        return;
      }
    }
    if (!lines.nextValue(valueLine)) {
      tags.clear();
      return;
    }
    line += 2;
    tags.emplace_back(ViewingBytes{}, static_cast<int>(code), valueLine, line);
  }
}

bool findInRecord(std::string_view span, int code, std::string_view& value) {
  LineReader lines(span);
  std::string_view codeLine, valueLine;
  if (span.substr(0, 3) == "\xEF\xBB\xBF" || !lines.next(valueLine)) return false;
  if (code == 0) {
    value = valueLine;
    return true;
  }
  while (lines.next(codeLine)) {
    int plain = 0;
    long long c = 0;
    if (plainGroupCode(codeLine, plain))
      c = plain;
    else if (!parseInt(trimBlanks(codeLine), c))
      return false;
    if (!lines.nextValue(valueLine)) return false;
    if (c == code) {
      value = valueLine;
      return true;
    }
  }
  return false;
}

static Tags tokenizeBinaryViews(std::string_view bytes, const std::string& file, long* junkAfterEof) {
  if (!isBinaryDxf(bytes)) throw DxfError(file, 0, "not a binary DXF file");
  Tags tags;
  size_t pos = kBinarySentinel.size();
  const bool twoByteCodes = bytes.size() >= pos + 2 && bytes[pos] == 0 && bytes[pos + 1] == 0;
  auto need = [&](size_t n, size_t start) {
    if (pos + n > bytes.size())
      throw DxfError(file, static_cast<long>(start), "binary file ends inside a tag (truncated file)", true);
  };
  auto readLE = [&](size_t n, size_t start) {
    need(n, start);
    unsigned long long v = 0;
    for (size_t k = 0; k < n; ++k)
      v |= static_cast<unsigned long long>(static_cast<unsigned char>(bytes[pos + k])) << (8 * k);
    pos += n;
    return v;
  };
  while (pos < bytes.size()) {
    const size_t start = pos;
    int code;
    if (twoByteCodes) {
      code = static_cast<int16_t>(readLE(2, start));
    } else {
      code = static_cast<int>(readLE(1, start));
      if (code == 255) code = static_cast<int16_t>(readLE(2, start));
    }
    if (!isValidGroupCode(code))
      throw DxfError(file, static_cast<long>(start), "group code " + std::to_string(code) + " out of range", true);
    std::string value;
    TagText text;
    switch (tagTypeOf(code)) {
      case TagType::Double: {
        const unsigned long long raw = readLE(8, start);
        double d;
        std::memcpy(&d, &raw, sizeof d);
        value = formatDouble(d);
        break;
      }
      case TagType::Int16: value = std::to_string(static_cast<int16_t>(readLE(2, start))); break;
      case TagType::Int32: value = std::to_string(static_cast<int32_t>(readLE(4, start))); break;
      case TagType::Int64: value = std::to_string(static_cast<long long>(readLE(8, start))); break;
      case TagType::Bool: value = std::to_string(readLE(1, start)); break;
      case TagType::Binary: {
        const size_t n = readLE(1, start);
        need(n, start);
        static const char* hex = "0123456789ABCDEF";
        for (size_t k = 0; k < n; ++k) {
          const auto b = static_cast<unsigned char>(bytes[pos + k]);
          value += hex[b >> 4];
          value += hex[b & 15];
        }
        pos += n;
        break;
      }
      case TagType::String:
      case TagType::Handle: {
        const size_t nul = bytes.find('\0', pos);
        if (nul == std::string_view::npos)
          throw DxfError(file, static_cast<long>(start), "binary file ends inside a text value (truncated file)", true);
        text = TagText::viewOf(bytes.substr(pos, nul - pos));
        pos = nul + 1;
        break;
      }
    }
    if (!value.empty()) text = TagText(value);
    tags.emplace_back(code, std::move(text), static_cast<long>(start));
    if (code == 0 && tags.back().trimmed() == "EOF") {
      if (junkAfterEof && pos < bytes.size()) *junkAfterEof = static_cast<long>(pos);
      break;
    }
  }
  return tags;
}

namespace {
// No byte above 0x7F and no "\U+" escape: no value of the text needs decoding or checking.
// One pass over the file, eight bytes a step; a backslash (rare) is looked at closer.
bool isPlainAsciiWithoutEscapes(std::string_view bytes) {
  std::uint64_t any = 0, backslash = 0;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    any |= w;
    backslash |= bytesEqualTo(w, '\\');
  }
  for (; i < bytes.size(); ++i) {
    any |= static_cast<unsigned char>(bytes[i]);
    backslash |= bytes[i] == '\\' ? 0x80 : 0;
  }
  if (any & 0x8080808080808080ull) return false;
  return !backslash || bytes.find("\\U+") == std::string_view::npos;
}

// Bytes of a UTF-8 file that are no UTF-8 stay as they are, so that a save gives them
// back; the host's texts show them as Windows-1252 characters. The first is noted.
void keepInvalidUtf8(const Tag& t, FileInfo& info) {
  if (!info.invalidUtf8 && !isValidUtf8(t.value)) info.invalidUtf8 = t.line > 0 ? t.line : 1;
}
}  // namespace

void decodeValues(Tags& tags, FileInfo& info, bool valuesMayChange) {
  for (size_t i = 0; i + 1 < tags.size(); ++i) {
    if (tags[i].code == 0 && tags[i].trimmed() == "ENDSEC") break;  // the header is first
    if (tags[i].code != 9) continue;
    if (tags[i].trimmed() == "$ACADVER") info.version = std::string(tags[i + 1].trimmed());
    if (tags[i].trimmed() == "$DWGCODEPAGE") info.codePage = std::string(tags[i + 1].trimmed());
  }
  if (!valuesMayChange) return;
  const bool utf8 = versionIsUtf8(info.version);
  const bool knownCodePage = !info.version.empty() && !info.codePage.empty();
  for (Tag& t : tags) {
    if (tagTypeOf(t.code) != TagType::String) continue;
    const std::string_view v = t.value;
    bool ascii = true;
    for (char c : v)
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
        break;
      }
    // Most values are kept as they are; only those that change get text of their own.
    std::string decoded;
    bool changed = false;
    if (!ascii) {
      if (utf8 || (!knownCodePage && isValidUtf8(v)))
        keepInvalidUtf8(t, info);
      else
        decoded = decodeCodePage(v, info.codePage), changed = true;
    }
    if (!utf8) {
      const std::string_view now = changed ? std::string_view(decoded) : v;
      if (now.find("\\U+") != std::string_view::npos) decoded = decodeUnicodeEscapes(now), changed = true;
    }
    if (changed) t.value = TagText(decoded);
  }
}

namespace {

// Tags that own their values, for callers that do not keep the bytes.
Tags owning(Tags tags) {
  for (Tag& t : tags)
    if (t.value.isView()) t.value = TagText(t.value.view());
  return tags;
}

}  // namespace

Tags tokenizeAscii(std::string_view bytes, const std::string& fileName, long* junkAfterEof) {
  return owning(tokenizeAsciiViews(bytes, fileName, junkAfterEof));
}

Tags tokenizeBinary(std::string_view bytes, const std::string& fileName, long* junkAfterEof) {
  return owning(tokenizeBinaryViews(bytes, fileName, junkAfterEof));
}

static Tags tokenizeViews(std::string_view bytes, const std::string& fileName, FileInfo* info, bool collapse) {
  FileInfo local;
  FileInfo& fi = info ? *info : local;
  fi.binary = isBinaryDxf(bytes);
  // Values of plain ASCII without escapes are kept as they are: none is decoded.
  const bool valuesMayChange = fi.binary || !isPlainAsciiWithoutEscapes(bytes);
  Tags tags = fi.binary ? tokenizeBinaryViews(bytes, fileName, &fi.junkAfterEof)
                        : tokenizeAsciiViews(bytes, fileName, &fi.junkAfterEof, collapse && !valuesMayChange);
  if (tags.empty()) throw DxfError(fileName, 1, "not a DXF file: no group codes");
  decodeValues(tags, fi, valuesMayChange);
  return tags;
}

Tags tokenizeViews(std::string_view bytes, const std::string& fileName, FileInfo* info) {
  return tokenizeViews(bytes, fileName, info, false);
}

Tags tokenizeCollapsed(std::string_view bytes, const std::string& fileName, FileInfo* info) {
  return tokenizeViews(bytes, fileName, info, true);
}

Tags tokenize(std::string_view bytes, const std::string& fileName, FileInfo* info) {
  return owning(tokenizeViews(bytes, fileName, info));
}

}  // namespace dxf
