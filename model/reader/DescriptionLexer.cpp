#include "model/reader/DescriptionLexer.h"

#include "model/ODDefinitions.h"
#include "model/TextUtil.h"
#include "windows.h"

namespace {

bool isBlankOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }
bool isTrailingSpace(wchar_t c) { return isBlankOrTab(c) || c == L'\r' || c == L'\n'; }

}  // namespace

DescriptionFile::DescriptionFile(const std::wstring& path)
    : file_(_wfopen(path.c_str(), L"r,ccs=UTF-8")) {}

DescriptionFile::~DescriptionFile() {
  if (file_ != nullptr) std::fclose(file_);
}

DescriptionFile::Read DescriptionFile::next(std::wstring& line) {
  wchar_t buffer[kLineBufferSize];
  if (fgetws(buffer, kLineBufferSize, file_) == nullptr) {
    // A failing read is never retried: it ends the reading as a failure.
    return std::ferror(file_) ? Read::Failed : Read::End;
  }
  line.assign(buffer);
  return Read::Line;
}

std::vector<std::wstring> splitDescriptionLine(const std::wstring& line) {
  const std::wstring text = line.substr(0, line.find(L'#'));
  std::vector<std::wstring> pieces;
  splitEscaped(pieces, text, L"\t");
  if (!pieces.empty()) {
    std::wstring& first = pieces.front();
    std::size_t start = 0;
    while (start < first.size() && isBlankOrTab(first[start])) ++start;
    first.erase(0, start);
    std::wstring& last = pieces.back();
    while (!last.empty() && isTrailingSpace(last.back())) last.pop_back();
  }
  std::vector<std::wstring> fields;
  for (std::wstring& piece : pieces)
    if (!piece.empty()) fields.push_back(std::move(piece));
  if (!fields.empty()) fields.front() = toLowerCopy(fields.front());
  return fields;
}

bool hasForbiddenNameChar(const std::wstring& name) {
  static const std::wstring forbidden = L"`~!@#$%^&*()=+[]{};:'\"\\|,<.>/? \t";
  return name.find_first_of(forbidden) != std::wstring::npos;
}

ParsedFieldType parseFieldType(const std::wstring& text) {
  std::vector<std::wstring> words;
  tokenize(words, toLowerCopy(text), L" ");
  ParsedFieldType parsed;
  if (words.empty()) return parsed;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == L"const") {
      parsed.flags |= FieldFlagConst;
    } else if (words[i] == L"notempty") {
      parsed.flags |= FieldFlagNotEmpty;
    } else if (words[i] == L"required") {
      parsed.flags |= FieldFlagRequired;
    } else {
      return ParsedFieldType{};
    }
  }
  const std::wstring& last = words.back();
  if (last == L"integer") {
    parsed.type = FieldTypeInteger;
  } else if (last == L"real") {
    parsed.type = FieldTypeReal;
  } else if (last == L"character") {
    parsed.type = FieldTypeCharacter;
  } else {
    return ParsedFieldType{};
  }
  return parsed;
}
