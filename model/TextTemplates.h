#pragma once
// Texts with built-in variables ("$(obj_name)", "$(year)", ...), the name patterns of the
// template command ("%t_%i") and the key texts that tie records to objects. Every expansion
// is bounded in passes and length, so it ends whatever the values hold.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>

class ObjectDefinition;
struct ODFieldDefinition;
struct ODTableDefinition;

// Longest text an expansion builds; a replacement that would pass it stops the expansion.
inline constexpr std::size_t kMaxExpandedLength = 65536;
// Passes of expandVariables; values that bring in variables are expanded this deep.
inline constexpr int kMaxVariablePasses = 8;
// Replacements of expandDefines on one text.
inline constexpr int kMaxDefineReplacements = 1024;

// The built-in variables, in the order in which a pass replaces them.
inline constexpr const wchar_t* TemplateVariables[10] = {
    L"$(obj_name)", L"$(file_name)", L"$(computer_name)", L"$(user_name)", L"$(day)",
    L"$(month)",    L"$(year)",      L"$(hour)",          L"$(minute)",    L"$(second)",
};

// The text with every built-in variable replaced by its value for that definition.
std::wstring expandVariables(const ObjectDefinition& definition, const std::wstring& text);
// The same with the values given by index into TemplateVariables.
std::wstring expandVariablesWith(const std::wstring& text,
                                 const std::function<std::wstring(std::size_t)>& valueOf);

// The pattern with "%i" (the number), "%L"/"%l" (the layer, as stored / lower-cased) and
// "%T"/"%t" (the first entity type, as stored / lower-cased) replaced; inserted values are
// not scanned for codes again.
std::wstring expandNamePattern(const std::wstring& pattern, const ObjectDefinition& definition,
                               int number);

// The table's first key field; null when it has none.
const ODFieldDefinition* findKeyField(const ODTableDefinition& table);
// (name, default) of the table's first key field; ("", "") when it has none.
std::pair<std::wstring, std::wstring> keyFieldOf(const ODTableDefinition& table);
// (name, key text): keyFieldOf with the default expanded for the definition.
std::pair<std::wstring, std::wstring> keyFieldText(const ODTableDefinition& table,
                                                   const ObjectDefinition& definition);

// The description's macros: each token "$(name)" whose lower-cased form is a key of the
// table is replaced by its value, and the text is searched again from the same place.
// Returns false when the expansion was stopped by its bounds (a macro that rebuilds itself
// or grows without end); the text then holds what was expanded so far.
bool expandDefines(std::wstring& text, const std::map<std::wstring, std::wstring>& defines);
