#pragma once
// The paths of dependency files named in a description: completing them against the
// description's folder, expanding wildcard patterns and testing extensions; the lists of
// names still to be supplied by them.
#include <cstddef>
#include <string>
#include <vector>

// A path that is neither drive-qualified nor rooted ("\folder", "\\server\share") is taken
// relative to the folder of the description file.
void completePath(std::wstring& path, const std::wstring& descriptionPath);
// The full paths of the files (not folders) that the path or wildcard pattern matches, in
// the order of the host's file search.
std::vector<std::wstring> listFiles(const std::wstring& pattern);
// Removes from the list every entry equal (letter case counts) to one of the names; the
// order of the remaining entries is not kept.
void removeNames(std::vector<std::wstring>& list, const std::vector<std::wstring>& names);
// Removes the entry at the index by moving the last entry into its place.
void removeNameAt(std::vector<std::wstring>& list, std::size_t index);
// The file's last extension is the given one (".dwg"), in any letter case.
bool hasExtension(const std::wstring& path, const std::wstring& extension);
// The file's name without its folder and its extension, in its own letter case.
std::wstring blockNameOfFile(const std::wstring& path);
