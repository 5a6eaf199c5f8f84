#pragma once
// The paths of dependency files named in a description: completing them against the
// description's folder, expanding wildcard patterns and testing extensions.
#include <string>
#include <vector>

// A path that is neither drive-qualified nor rooted ("\folder", "\\server\share") is taken
// relative to the folder of the description file.
void completePath(std::wstring& path, const std::wstring& descriptionPath);
// The full paths of the files (not folders) that the path or wildcard pattern matches, in
// the order of the host's file search.
std::vector<std::wstring> listFiles(const std::wstring& pattern);
// The file's last extension is the given one (".dwg"), in any letter case.
bool hasExtension(const std::wstring& path, const std::wstring& extension);
// The file's name without its folder and its extension, in its own letter case.
std::wstring blockNameOfFile(const std::wstring& path);
