#pragma once
// The Recent and Favorites list files beside a description: UTF-8 text, one "<text>\t<number>"
// line per item. Reading skips what it cannot use; writing keeps every line readable.
#include <optional>
#include <string>
#include <vector>

struct ListLine {
  std::wstring text;
  int value = 0;
};

// The list file of a description: its full path with the extension (".recent", ".favorites")
// appended; empty without a description path, so nothing is ever written elsewhere.
std::wstring listFilePath(const std::wstring& descriptionPath, const wchar_t* extension);
// Whether two paths name the same list file (letter case ignored).
bool sameListFile(const std::wstring& a, const std::wstring& b);

// The lines of the file; nullopt when it cannot be opened. Lines are read in pieces of at most
// 10,239 characters, trimmed of blanks, tabs and line ends; a line without a tab is skipped; the
// text before the first tab is the item, the rest read as a decimal integer (0 without digits).
std::optional<std::vector<ListLine>> readListFile(const std::wstring& path);

// "%s\t%i\n" per line. A tab or a line break inside an item's text becomes a blank, so that a
// text can never split its line or shift its number.
std::wstring listFileText(const std::vector<ListLine>& lines);
// The item text as it can be stored (tabs and line breaks turned into blanks).
std::wstring storableListText(const std::wstring& text);

// Writes the text as the whole file, replacing it only once the new text is complete. When the
// file cannot be opened or written, prints "warning: unable to open '%s'\n" with the path and
// answers false; the former file is then left as it was.
bool writeListFile(const std::wstring& path, const std::wstring& text);
