#pragma once
// Small operations on lists of names.
#include <string>
#include <vector>

// The name occurs more than once in the list, ignoring case.
bool hasDuplicateName(const std::vector<std::wstring>& names, std::wstring name);
// The number of positions, over all texts, that hold the character.
int countCharInStrings(const std::vector<std::wstring>& texts, wchar_t c);
