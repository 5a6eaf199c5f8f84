#pragma once
// The first layer of reading: bytes to tags. ASCII files (LF or CRLF, blanks around
// group codes) and binary files ("AutoCAD Binary DXF" sentinel; 1-byte group codes in
// R12, 2-byte codes later). Values are decoded to UTF-8 from the file's encoding.
#include <string>
#include <string_view>

#include "dxf_tag.h"

namespace dxf {

struct FileInfo {
  bool binary = false;
  std::string version;    // $ACADVER, "" when the header lacks it
  std::string codePage;   // $DWGCODEPAGE, "" when the header lacks it
  long junkAfterEof = 0;  // line (or offset) of content found after EOF, 0 when none
  long invalidUtf8 = 0;   // line of the first value of a UTF-8 file that is no UTF-8, 0 when none
};

bool isBinaryDxf(std::string_view bytes);

// Throws DxfError naming `fileName` and the line (or byte offset) of the fault for input
// that is not DXF: a group code that is not a number, a code out of range, a value
// missing at the end, a binary value cut short.
Tags tokenize(std::string_view bytes, const std::string& fileName, FileInfo* info = nullptr);
// As tokenize, the values viewing `bytes` (decoded ones excepted): the bytes must outlive
// the tags, or be kept with them.
Tags tokenizeViews(std::string_view bytes, const std::string& fileName, FileInfo* info = nullptr);

// As tokenizeViews; inside the BLOCKS, ENTITIES and OBJECTS sections of a text file whose
// values need no decoding, a record gives its "0" tag and one kRecordRest tag whose value
// views the rest of its bytes (up to the end of its last value): the parsed file holds
// those records as bytes and splits them when they are read.
constexpr int kRecordRest = 9999;  // no group code: never read from a file
Tags tokenizeCollapsed(std::string_view bytes, const std::string& fileName, FileInfo* info = nullptr);

// Splits again one record of an ASCII file read before: `span` runs from its type (the
// value of its "0" group) to the end of its last value, `firstLine` is the line of its "0".
// The values view `span`. Empty when the span is no such record.
Tags tokenizeRecord(std::string_view span, long firstLine);
// The same into `tags`, whose room is used again (emptied when the span is no such record).
void tokenizeRecord(std::string_view span, long firstLine, Tags& tags);
// The value of the first tag of `code` in such a span, without splitting the rest.
bool findInRecord(std::string_view span, int code, std::string_view& value);

// The parts, for tests.
Tags tokenizeAscii(std::string_view bytes, const std::string& fileName, long* junkAfterEof = nullptr);
Tags tokenizeBinary(std::string_view bytes, const std::string& fileName, long* junkAfterEof = nullptr);
// Reads $ACADVER and $DWGCODEPAGE and decodes every value to UTF-8 (unless the caller
// knows that no value may change: text of plain ASCII without "\U+" escapes).
void decodeValues(Tags& tags, FileInfo& info, bool valuesMayChange = true);

}  // namespace dxf
