#pragma once
// The messages of the description reader, each under its string-table id. "%i" is the line
// number, "%s" a name or a path.
namespace reader_messages {

// Errors that end the reading.
// id 127
inline constexpr const wchar_t* InvalidClass = L"%i: error: invalid 'class' definition\n";
// id 128
inline constexpr const wchar_t* Redefinition = L"%i: error: redefinition of '%s'\n";
// id 133
inline constexpr const wchar_t* InvalidObject = L"%i: error: invalid object definition\n";
// id 135
inline constexpr const wchar_t* TableMismatch =
    L"%i: error: table '%s' does not match existing definition\n";
// id 136
inline constexpr const wchar_t* InvalidObjName = L"%i: error: invalid 'obj_name' definition\n";
// id 137
inline constexpr const wchar_t* NoObjName = L"%i: error: 'obj_name' undefined\n";
// id 138
inline constexpr const wchar_t* NoObjType = L"%i: error: 'obj_type' undefined\n";
// id 140
inline constexpr const wchar_t* InvalidObjType = L"%i: error: invalid 'obj_type' definition\n";
// id 141
inline constexpr const wchar_t* InvalidOdName = L"%i: error: invalid 'od_name' definition\n";
// id 142
inline constexpr const wchar_t* NoOdName = L"%i: error: 'od_name' undefined\n";
// id 143
inline constexpr const wchar_t* InvalidOdFld = L"%i: error: invalid 'od_fld' definition\n";
// id 144
inline constexpr const wchar_t* InvalidOdKey = L"%i: error: invalid 'od_key' definition\n";
// id 147
inline constexpr const wchar_t* InvalidVariable = L"%i: error: invalid 'variable' definition\n";
// id 149
inline constexpr const wchar_t* InvalidSyntax = L"%i: error: invalid syntax: '%s'\n";
// id 151
inline constexpr const wchar_t* ConflictingTables =
    L"%i: error: conflicting definitions for table '%s'\n";
// id 173
inline constexpr const wchar_t* InvalidDefinition = L"%i: error: invalid definition\n";
// id 193
inline constexpr const wchar_t* FieldRedefinition = L"%i: error: redefinition of od_fld '%s'\n";

// Warnings: the reading goes on.
// id 134
inline constexpr const wchar_t* IllFormedTable = L"%i: warning: table '%s' ill-formed\n";
// id 139
inline constexpr const wchar_t* InvalidObjProp = L"%i: warning: invalid 'obj_prop' definition\n";
// id 148
inline constexpr const wchar_t* UnknownVariable = L"%i: warning: invalid variable '%s'\n";
// id 174
inline constexpr const wchar_t* MacroRedefinition = L"%i: warning: redefinition of '%s'\n";
// id 194
inline constexpr const wchar_t* RecursiveDefinition = L"%i: warning: recursive definition\n";
// The first line holding bytes that are not UTF-8 (read as U+FFFD); once per file.
inline constexpr const wchar_t* NotUtf8 = L"%i: warning: text that is not UTF-8\n";

// Dependency files.
// id 126
inline constexpr const wchar_t* UnableToLoad = L"error: unable to load '%s'\n";
// id 163
inline constexpr const wchar_t* InvalidPath = L"error: invalid path: '%s'\n";

// End of the file.
// id 150
inline constexpr const wchar_t* OpenClassAtEnd = L"error: invalid class definition\n";
// id 152
inline constexpr const wchar_t* BlockNotFound = L"warning: block '%s' not found\n";
// id 171
inline constexpr const wchar_t* DimensionNotFound = L"warning: dimension '%s' not found\n";
// id 153
inline constexpr const wchar_t* LayerNotFound = L"warning: layer '%s' not found\n";
// id 154
inline constexpr const wchar_t* LinetypeNotFound = L"warning: linetype '%s' not found\n";
// id 169
inline constexpr const wchar_t* MLeaderNotFound = L"warning: mleader '%s' not found\n";
// id 155
inline constexpr const wchar_t* MLineNotFound = L"warning: mline '%s' not found\n";
// id 156
inline constexpr const wchar_t* PatternNotFound = L"warning: pattern '%s' not found\n";
// id 157
inline constexpr const wchar_t* TextStyleNotFound = L"warning: textstyle '%s' not found\n";

}  // namespace reader_messages
