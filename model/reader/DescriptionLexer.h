#pragma once
// The lexical side of the description language: lines read in pieces from the file, lines
// cut into fields, names checked for forbidden characters, od_fld type specifications.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Characters of a line read in one piece; longer lines come in several pieces.
inline constexpr int kLineBufferSize = 10240;

// The description file opened as UTF-8 text, closed with the object.
class DescriptionFile {
 public:
  enum class Read { Line, End, Failed };

  explicit DescriptionFile(const std::wstring& path);
  ~DescriptionFile();
  DescriptionFile(const DescriptionFile&) = delete;
  DescriptionFile& operator=(const DescriptionFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // The next piece of at most kLineBufferSize - 1 characters, its line end included.
  Read next(std::wstring& line);

 private:
  FILE* file_ = nullptr;
};

// The fields of a line: the comment cut off, split at tabs (a field ending in a backslash
// joined with the next), the first field trimmed on the left, the last on the right, empty
// fields dropped and the keyword lower-cased. Macros are not expanded here.
// The fields replace those of the previous line in `fields`, whose strings are reused.
void splitDescriptionLine(const std::wstring& line, std::vector<std::wstring>& fields);
std::vector<std::wstring> splitDescriptionLine(const std::wstring& line);

// The name holds one of the characters that define, table and field names must not hold.
bool hasForbiddenNameChar(const std::wstring& name);

struct ParsedFieldType {
  std::uint32_t flags = 0;
  std::uint32_t type = 0;  // 0 when the field type is not valid
};
// "[const] [notempty] [required] integer|real|character", in any letter case.
ParsedFieldType parseFieldType(const std::wstring& text);
