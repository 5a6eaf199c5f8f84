#pragma once
// The group-code/value pairs a DXF file is made of. A tag keeps its value as the file
// spelled it (UTF-8, code page already decoded), so that content the host does not model
// is written back byte for byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

// What the value of a group code holds, by the code ranges of the format.
enum class TagType { String, Double, Int16, Int32, Int64, Bool, Binary, Handle };
TagType tagTypeOf(int code);

// The largest group code the format defines; anything outside 0..kMaxGroupCode (or -5..-1,
// which only programs use) is not a group code.
constexpr int kMaxGroupCode = 1071;
bool isValidGroupCode(int code);

struct Tag {
  int code = 0;
  std::string value;  // UTF-8
  long line = 0;      // line of the group code (ASCII) or byte offset (binary); 0 when made

  Tag() = default;
  Tag(int c, std::string v, long l = 0) : code(c), value(std::move(v)), line(l) {}

  // Typed views; a value that does not parse gives the fallback.
  double toDouble(double fallback = 0.0) const;
  long long toInt(long long fallback = 0) const;
  std::wstring toWide() const;
  // The value without surrounding blanks (structure names, handles, numbers).
  std::string_view trimmed() const;
  bool is(int c, std::string_view v) const { return code == c && trimmed() == v; }

  bool operator==(const Tag& o) const { return code == o.code && value == o.value; }
};

using Tags = std::vector<Tag>;

// Number parsing and formatting in the "C" locale, shared by reader and writer.
bool parseDouble(std::string_view text, double& out);
bool parseInt(std::string_view text, long long& out);
std::string formatDouble(double v);  // shortest text that reads back to the same double
std::string_view trimBlanks(std::string_view text);

}  // namespace dxf
