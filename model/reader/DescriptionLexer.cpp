#include "model/reader/DescriptionLexer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>

#include "model/ODDefinitions.h"
#include "model/TextUtil.h"
#include "windows.h"

namespace {

bool isBlankOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }
bool isTrailingSpace(wchar_t c) { return isBlankOrTab(c) || c == L'\r' || c == L'\n'; }

struct Keyword {
  std::wstring_view word;  // lower-case
  std::uint32_t value;
};
using Keywords = std::array<Keyword, 3>;
constexpr Keywords kFlagWords = {{
    {L"const", FieldFlagConst},
    {L"notempty", FieldFlagNotEmpty},
    {L"required", FieldFlagRequired},
}};
constexpr Keywords kTypeWords = {{
    {L"integer", FieldTypeInteger},
    {L"real", FieldTypeReal},
    {L"character", FieldTypeCharacter},
}};

// The value of the keyword the word spells in any letter case; 0 for none.
std::uint32_t keywordValue(std::wstring_view word, const Keywords& keywords) {
  for (const Keyword& keyword : keywords)
    if (word.size() == keyword.word.size() &&
        std::equal(word.begin(), word.end(), keyword.word.begin(),
                   [](wchar_t c, wchar_t k) { return lowerChar(c) == k; }))
      return keyword.value;
  return 0;
}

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

namespace {

// The first field trimmed on the left and the last on the right, either dropped when nothing
// is left of it, and the keyword lower-cased.
void trimOuterFields(LineFields& fields) {
  if (fields.empty()) return;
  std::wstring& first = fields.front();
  std::size_t start = 0;
  while (start < first.size() && isBlankOrTab(first[start])) ++start;
  if (start > 0) first.erase(0, start);
  std::wstring& last = fields.back();
  while (!last.empty() && isTrailingSpace(last.back())) last.pop_back();
  if (last.empty()) fields.popBack();
  if (!fields.empty() && fields.front().empty()) fields.popFront();
  if (!fields.empty()) toLowerInPlace(fields.front());
}

}  // namespace

std::wstring& LineFields::add() {
  if (count_ == strings_.size()) strings_.emplace_back();
  std::wstring& field = strings_[count_++];
  field.clear();
  return field;
}

void LineFields::popFront() {
  std::rotate(strings_.begin(), strings_.begin() + 1, end());
  --count_;
}

void splitDescriptionLine(const std::wstring& line, LineFields& fields) {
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
  fields.clear();
  while (nextRun()) {
    // Filled rather than assigned: the line is never the field, so the checks of an
    // assignment from itself are left out.
    std::wstring& field = fields.add();
    field.append(line, runBegin, pos - runBegin);
    // A backslash before a tab stands for the tab and joins the field with the next run.
    while (field.back() == L'\\') {
      const std::size_t tab = pos;
      if (!nextRun()) break;
      field.back() = line[tab];
      field.append(line, runBegin, pos - runBegin);
    }
  }
  trimOuterFields(fields);
}

std::vector<std::wstring> splitDescriptionLine(const std::wstring& line) {
  LineFields fields;
  splitDescriptionLine(line, fields);
  return {fields.begin(), fields.end()};
}

bool hasForbiddenNameChar(const std::wstring& name) {
  // All of them are ASCII: a name is checked a character at a time against a set of bits.
  static const std::bitset<0x80> forbidden = [] {
    std::bitset<0x80> set;
    for (const wchar_t c : std::wstring_view(L"`~!@#$%^&*()=+[]{};:'\"\\|,<.>/? \t"))
      set.set(static_cast<std::size_t>(c));
    return set;
  }();
  return std::any_of(name.begin(), name.end(), [](wchar_t c) {
    return static_cast<std::uint32_t>(c) < 0x80 && forbidden[static_cast<std::size_t>(c)];
  });
}

ParsedFieldType parseFieldType(const std::wstring& text) {
  // The words between blanks, read in place: each but the last a flag, the last the type.
  const std::wstring_view all(text);
  ParsedFieldType parsed;
  std::size_t begin = all.find_first_not_of(L' ');
  while (begin != std::wstring_view::npos) {
    const std::size_t end = std::min(all.find(L' ', begin), all.size());
    const std::wstring_view word = all.substr(begin, end - begin);
    begin = all.find_first_not_of(L' ', end);
    const bool last = begin == std::wstring_view::npos;
    const std::uint32_t value = keywordValue(word, last ? kTypeWords : kFlagWords);
    if (value == 0) return ParsedFieldType{};
    (last ? parsed.type : parsed.flags) |= value;
  }
  return parsed;
}
