#include "model/reader/DescriptionLexer.h"

#include <algorithm>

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

void splitDescriptionLine(const std::wstring& line, std::vector<std::wstring>& fields) {
  const std::size_t end = std::min(line.find(L'#'), line.size());
  // The runs of characters between tabs, read in turn; false when no run is left.
  std::size_t pos = 0;
  std::size_t runBegin = 0;
  const auto nextRun = [&] {
    while (pos < end && line[pos] == L'\t') ++pos;
    if (pos == end) return false;
    runBegin = pos;
    while (pos < end && line[pos] != L'\t') ++pos;
    return true;
  };
  // The strings of the previous line's fields are filled again, which keeps their room.
  std::size_t count = 0;
  while (nextRun()) {
    std::wstring& field = count < fields.size() ? fields[count] : fields.emplace_back();
    ++count;
    field.assign(line, runBegin, pos - runBegin);
    // A backslash before a tab stands for the tab and joins the field with the next run.
    while (field.back() == L'\\') {
      const std::size_t tab = pos;
      if (!nextRun()) break;
      field.back() = line[tab];
      field.append(line, runBegin, pos - runBegin);
    }
  }
  fields.resize(count);
  if (fields.empty()) return;
  std::wstring& first = fields.front();
  std::size_t start = 0;
  while (start < first.size() && isBlankOrTab(first[start])) ++start;
  first.erase(0, start);
  std::wstring& last = fields.back();
  while (!last.empty() && isTrailingSpace(last.back())) last.pop_back();
  if (last.empty()) fields.pop_back();
  if (!fields.empty() && fields.front().empty()) fields.erase(fields.begin());
  if (!fields.empty()) toLowerInPlace(fields.front());
}

std::vector<std::wstring> splitDescriptionLine(const std::wstring& line) {
  std::vector<std::wstring> fields;
  splitDescriptionLine(line, fields);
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
