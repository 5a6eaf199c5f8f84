/*
 * Reads the text definition files line by line. Every scan rewinds the stream first, so one open
 * FILE can be listed and then searched any number of times, in any order. headerName decides which
 * lines start a definition and isComment which body lines are dropped. readDefinitionBlock gathers
 * text from the matching header up to the next header. DefinitionFile owns the stream and closes
 * it, and each *InFile wrapper opens its own file for a single call.
 */
#include "engine/importing/ImportDefinitions.h"

#include "model/TextUtil.h"
#include "windows.h"

namespace {

// Longer lines are read as several pieces.
constexpr int kLineBufferSize = 10240;

// fgetws keeps the trailing newline in line. False at end of file or on a read error ends every
// scan loop; a piece after the first is tested again as a possible header.
bool readLine(FILE* file, std::wstring& line) {
  wchar_t buffer[kLineBufferSize];
  if (!fgetws(buffer, kLineBufferSize, file)) return false;
  line = buffer;
  return true;
}

std::wstring withoutLeadingBlanks(const std::wstring& line) {
  std::size_t start = line.find_first_not_of(L" \t");
  return start == std::wstring::npos ? std::wstring() : line.substr(start);
}

// The definition's name when the line is a header line.
bool headerName(const std::wstring& line, std::wstring& name) {
  std::wstring text = withoutLeadingBlanks(line);
  if (text.empty() || text[0] != L'*') return false;
  std::vector<std::wstring> fields;
  splitEscaped(fields, text, L",");
  name = fields.empty() ? std::wstring() : fields.front();
  // The name is trimmed of blanks and line ends, because with no comma the first field still holds
  // the newline. Example: "  *DASHED\n" gives "*DASHED" and then "DASHED".
  std::size_t first = name.find_first_not_of(L" \t\r\n");
  std::size_t last = name.find_last_not_of(L" \t\r\n");
  name = first == std::wstring::npos ? std::wstring() : name.substr(first, last - first + 1);
  // A lone "*" still counts as a header and yields an empty name.
  if (!name.empty() && name[0] == L'*') name.erase(0, 1);
  return true;
}

bool isComment(const std::wstring& line) {
  std::wstring text = withoutLeadingBlanks(line);
  std::size_t end = text.find_last_not_of(L"\r\n");
  text = end == std::wstring::npos ? std::wstring() : text.substr(0, end + 1);
  return text.empty() || text[0] == L';';
}

}  // namespace

DefinitionFile::DefinitionFile(const std::wstring& path, const wchar_t* mode) {
  // The Microsoft runtime's ccs=UTF-8 suffix makes the wide-character reads and writes convert
  // from and to UTF-8.
  std::wstring fullMode = std::wstring(mode) + L",ccs=UTF-8";
  file_ = _wfopen(path.c_str(), fullMode.c_str());
}

DefinitionFile::~DefinitionFile() {
  if (file_) fclose(file_);
}

std::vector<std::wstring> listDefinitionNames(FILE* file) {
  std::vector<std::wstring> names;
  rewind(file);
  std::wstring line, name;
  while (readLine(file, line)) {
    if (headerName(line, name)) names.push_back(name);
  }
  return names;
}

std::vector<std::wstring> listDefinitionNamesInFile(const std::wstring& path) {
  DefinitionFile file(path, L"r");
  if (!file) return {};
  return listDefinitionNames(file.get());
}

std::wstring readDefinitionBlock(FILE* file, const std::wstring& name) {
  rewind(file);
  std::wstring wanted = toLowerCopy(name);
  std::wstring block, line, found;
  bool inside = false;
  while (readLine(file, line)) {
    if (headerName(line, found)) {
      // The next header after the match ends the block. Headers before the match are skipped.
      if (inside) break;
      if (toLowerCopy(found) != wanted) continue;
      inside = true;
      // The block starts with the header line as read, newline included, so the lines that follow
      // join in file order.
      block = line;
    } else if (inside && !isComment(line)) {
      block += line;
    }
  }
  return block;
}

std::wstring readDefinitionBlockFromFile(const std::wstring& path, const std::wstring& name) {
  DefinitionFile file(path, L"r");
  if (!file) return {};
  return readDefinitionBlock(file.get(), name);
}
