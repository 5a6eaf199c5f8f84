/*
 * Resolves dependency paths against the description's folder, expands wildcard patterns with
 * CFileFind, prunes name lists and derives block names from file names.
 */
#include "model/reader/DependencyFiles.h"

#include <utility>

#include "afxwin.h"
#include "model/TextUtil.h"

void completePath(std::wstring& path, const std::wstring& descriptionPath) {
  // A colon anywhere or a leading backslash keeps the path as is; "parts\a.dwg" beside
  // "D:\desc\m.txt" becomes "D:\desc\parts\a.dwg", and a description path without a backslash
  // changes nothing.
  if (path.find(L':') != std::wstring::npos || path.starts_with(L"\\")) return;
  const std::size_t folderEnd = descriptionPath.rfind(L'\\');
  if (folderEnd == std::wstring::npos) return;
  path = descriptionPath.substr(0, folderEnd) + L"\\" + path;
}

std::vector<std::wstring> listFiles(const std::wstring& pattern) {
  std::vector<std::wstring> files;
  CFileFind finder;
  BOOL more = finder.FindFile(pattern.c_str());
  while (more) {
    // FindFile only starts the search; each FindNextFile moves to a match, and its false return
    // marks that match as the last, so the body still handles it.
    more = finder.FindNextFile();
    if (finder.IsDots() || finder.IsDirectory()) continue;
    files.emplace_back(static_cast<const wchar_t*>(finder.GetFilePath()));
  }
  return files;
}

void removeNames(std::vector<std::wstring>& list, const std::vector<std::wstring>& names) {
  if (names.empty()) return;
  for (std::size_t at = 0; at < list.size();) {
    if (listContains(names, list[at]))
      removeNameAt(list, at);  // the last entry moved here is examined next
    else
      ++at;
  }
}

void removeNameAt(std::vector<std::wstring>& list, std::size_t index) {
  if (index >= list.size()) return;
  if (index + 1 != list.size()) list[index] = std::move(list.back());
  list.pop_back();
}

bool hasExtension(const std::wstring& path, const std::wstring& extension) {
  // The path must be strictly longer, so a bare ".dwg" is no match.
  return path.size() > extension.size() &&
         equalsNoCase(path.substr(path.size() - extension.size()), extension);
}

std::wstring blockNameOfFile(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}
