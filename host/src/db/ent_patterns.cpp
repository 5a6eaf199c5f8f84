/*
 * Decides whether a hatch pattern name is defined by scanning pattern-file text for header lines
 * that start with '*'. isPredefinedPattern and isCustomPattern each pick a file name and walk
 * acadSupportFolders in order. They hand the first file that readPatternFile can read to
 * patternFileDefines, and that file alone decides the answer.
 */
#include "ent_patterns.h"

#include "wcrt.h"

namespace ent_detail {

namespace {

std::wstring_view trimBlanks(std::wstring_view s) {
  // CR is stripped so CRLF files compare like LF files, and U+FEFF removes a byte-order mark at
  // the start of the text.
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\uFEFF'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool patternFileDefines(const std::wstring& fileText, const std::wstring& name) {
  if (name.empty()) return false;
  const std::wstring wanted = hostToLower(name);
  size_t start = 0;
  // Using <= also visits the last line when it has no trailing newline; when the text ends in '\n'
  // the final pass sees an empty line and then start passes the size.
  while (start <= fileText.size()) {
    size_t end = fileText.find(L'\n', start);
    if (end == std::wstring::npos) end = fileText.size();
    std::wstring_view line = trimBlanks(std::wstring_view(fileText).substr(start, end - start));
    if (!line.empty() && line.front() == L'*') {
      line.remove_prefix(1);
      // Without a comma, npos makes substr take the rest of the line, so "*NAME" alone still
      // matches.
      const size_t comma = line.find(L',');
      const std::wstring_view header = trimBlanks(line.substr(0, comma));
      if (hostToLower(header) == wanted) return true;
    }
    start = end + 1;
  }
  return false;
}

bool isPredefinedPattern(const std::wstring& name, const AcDbDatabase* db) {
  // "SOLID" matches in any case without reading a file.
  if (hostToLower(name) == L"solid") return true;
  const wchar_t* fileName = measurementOf(db) == 1 ? L"acadiso.pat" : L"acad.pat";
  std::wstring text;
  for (const std::wstring& folder : acadSupportFolders())
    if (readPatternFile(folder, fileName, text)) return patternFileDefines(text, name);
  return false;
}

bool isCustomPattern(const std::wstring& name) {
  if (name.empty()) return false;
  std::wstring text;
  for (const std::wstring& folder : acadSupportFolders())
    if (readPatternFile(folder, name + L".pat", text)) return patternFileDefines(text, name);
  return false;
}

}  // namespace ent_detail
