#pragma once
// The lexical side of the description language: lines read in pieces from the file, lines
// cut into fields, names checked for forbidden characters, od_fld type specifications.
#include <cstddef>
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

// The fields of one line, read like a vector of them. Their strings keep their room from line
// to line: a line of fewer fields than the one before leaves the other strings unused rather
// than freed, so that a reading alternating long and short lines allocates nothing per line.
class LineFields {
 public:
  using iterator = std::vector<std::wstring>::iterator;
  using const_iterator = std::vector<std::wstring>::const_iterator;

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::wstring& operator[](std::size_t at) { return strings_[at]; }
  const std::wstring& operator[](std::size_t at) const { return strings_[at]; }
  std::wstring& front() { return strings_.front(); }
  const std::wstring& front() const { return strings_.front(); }
  std::wstring& back() { return strings_[count_ - 1]; }
  iterator begin() { return strings_.begin(); }
  iterator end() { return begin() + static_cast<std::ptrdiff_t>(count_); }
  const_iterator begin() const { return strings_.begin(); }
  const_iterator end() const { return begin() + static_cast<std::ptrdiff_t>(count_); }

  // A field more, empty, in the string an earlier line's field used when there is one.
  std::wstring& add();
  void clear() { count_ = 0; }
  void popBack() { --count_; }
  // Drops the first field; its string goes after those in use.
  void popFront();

 private:
  std::vector<std::wstring> strings_;
  std::size_t count_ = 0;
};

// The fields of a line: the comment cut off, split at tabs (a field ending in a backslash
// joined with the next), the first field trimmed on the left, the last on the right, empty
// fields dropped and the keyword lower-cased. Macros are not expanded here.
// The fields replace those of the previous line in `fields`.
void splitDescriptionLine(const std::wstring& line, LineFields& fields);
std::vector<std::wstring> splitDescriptionLine(const std::wstring& line);

// The name holds one of the characters that define, table and field names must not hold.
bool hasForbiddenNameChar(const std::wstring& name);

struct ParsedFieldType {
  std::uint32_t flags = 0;
  std::uint32_t type = 0;  // 0 when the field type is not valid
};
// "[const] [notempty] [required] integer|real|character", in any letter case.
ParsedFieldType parseFieldType(const std::wstring& text);
