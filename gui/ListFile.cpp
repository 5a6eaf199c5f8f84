// Reading and writing the list files of the Recent and Favorites pages.
#include "gui/ListFile.h"

#include <climits>
#include <cwctype>
#include <memory>

#include "acedads.h"
#include "atlstr.h"
#include "model/TextUtil.h"
#include "resources/ResourceIds.h"
#include "windows.h"

namespace {

constexpr int kLineChunk = 10240;

void trimListLine(std::wstring& line) {
  const wchar_t* blanks = L" \t\r\n";
  const std::size_t first = line.find_first_not_of(blanks);
  if (first == std::wstring::npos) {
    line.clear();
    return;
  }
  line = line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// A leading sign and digits, as the runtime's integer conversion reads them; out of range
// values are held at the ends of int.
int parseLeadingInt(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) fclose(f);
  }
};

void reportUnableToOpen(const std::wstring& path) {
  CString format;
  if (!format.LoadString(res::kUnableToOpenString)) format = res::kUnableToOpenText;
  acutPrintf(format.GetString(), path.c_str());
}

}  // namespace

std::wstring listFilePath(const std::wstring& descriptionPath, const wchar_t* extension) {
  if (descriptionPath.empty()) return {};
  return descriptionPath + extension;
}

bool sameListFile(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && equalsNoCase(a, b);
}

std::optional<std::vector<ListLine>> readListFile(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  std::unique_ptr<FILE, FileCloser> file(_wfopen(path.c_str(), L"r,ccs=UTF-8"));
  if (!file) return std::nullopt;
  std::vector<ListLine> lines;
  std::vector<wchar_t> buffer(kLineChunk);
  while (fgetws(buffer.data(), kLineChunk, file.get())) {
    std::wstring line(buffer.data());
    trimListLine(line);
    const std::size_t tab = line.find(L'\t');
    if (tab == std::wstring::npos) continue;
    lines.push_back(ListLine{line.substr(0, tab), parseLeadingInt(line.substr(tab + 1))});
  }
  return lines;
}

std::wstring storableListText(const std::wstring& text) {
  std::wstring out = text;
  for (wchar_t& c : out)
    if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
  return out;
}

std::wstring listFileText(const std::vector<ListLine>& lines) {
  std::wstring out;
  for (const ListLine& line : lines)
    out += storableListText(line.text) + L"\t" + std::to_wstring(line.value) + L"\n";
  return out;
}

// The text goes to a temporary file beside the list first, which replaces the list only once
// it is complete: a disk that fails half way leaves the former list as it was. Only a file is
// ever replaced (_wremove deletes no folder), and the temporary never outlives a failure.
bool writeListFile(const std::wstring& path, const std::wstring& text) {
  if (path.empty()) return false;
  const std::wstring temporary = path + L".tmp";
  std::unique_ptr<FILE, FileCloser> file(_wfopen(temporary.c_str(), L"w,ccs=UTF-8"));
  bool written = file != nullptr;
  if (written) {
    written = fputws(text.c_str(), file.get()) >= 0 && !ferror(file.get());
    written = fclose(file.release()) == 0 && written;
    if (written) {
      _wremove(path.c_str());
      written = _wrename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!written) _wremove(temporary.c_str());
  }
  if (!written) reportUnableToOpen(path);
  return written;
}
