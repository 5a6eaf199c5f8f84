#pragma once
// The scanner of the text definition files (.lin linetypes, .pat hatch patterns): a header
// line starts with "*" after leading blanks and tabs, and names the definition in its first
// comma-separated field; the lines up to the next header are its body, where empty lines and
// lines starting with ";" are comments.
#include <cstdio>
#include <string>
#include <vector>

// The names of the file's header lines, in file order, letter case kept. Rewinds first.
std::vector<std::wstring> listDefinitionNames(FILE* file);
// As listDefinitionNames; empty when the file cannot be opened.
std::vector<std::wstring> listDefinitionNamesInFile(const std::wstring& path);
// The header line and body lines, as read, of the first definition whose name matches
// (ignoring case), comments left out; empty when there is none. Rewinds first.
std::wstring readDefinitionBlock(FILE* file, const std::wstring& name);
// As readDefinitionBlock; empty when the file cannot be opened.
std::wstring readDefinitionBlockFromFile(const std::wstring& path, const std::wstring& name);

// The file opened as UTF-8 text in the mode ("r", "a+"), closed on scope exit.
class DefinitionFile {
 public:
  DefinitionFile(const std::wstring& path, const wchar_t* mode);
  ~DefinitionFile();
  DefinitionFile(const DefinitionFile&) = delete;
  DefinitionFile& operator=(const DefinitionFile&) = delete;
  FILE* get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }

 private:
  FILE* file_ = nullptr;
};
