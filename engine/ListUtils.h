#pragma once
// Small operations on lists of names and on table definitions.
#include <string>
#include <vector>

struct ODTableDefinition;

// The name occurs more than once in the list, ignoring case.
bool hasDuplicateName(const std::vector<std::wstring>& names, std::wstring name);
// Index of the first field whose name equals the name ignoring case; -1 when none.
int findFieldDefinition(const ODTableDefinition& table, std::wstring name);
// The number of positions, over all texts, that hold the character.
int countCharInStrings(const std::vector<std::wstring>& texts, wchar_t c);
