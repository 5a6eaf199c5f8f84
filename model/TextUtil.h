#pragma once
// Text helpers shared by the whole module: case-insensitive comparison, trimming and the
// field splitters of the description language.
#include <string>
#include <vector>

// The one lower-casing rule of the module; every name comparison goes through it.
std::wstring toLowerCopy(const std::wstring& text);
// The same rule for a character beyond ASCII.
wchar_t lowerNonAsciiChar(wchar_t c);
// The same rule for one character. ASCII, nearly every character of a name, is lowered here as
// the runtime lowers it, without a call for each character.
inline wchar_t lowerChar(wchar_t c) {
  if (c >= 0x80) return lowerNonAsciiChar(c);
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}
// The same rule applied to the text itself.
void toLowerInPlace(std::wstring& text);
// Appends the text lower-cased by the same rule, without a copy of its own.
void appendLowered(std::wstring& to, const std::wstring& text);
// toLowerCopy(a) == toLowerCopy(b), without making the copies.
bool equalsLowered(const std::wstring& a, const std::wstring& b);
// Equal after lower-casing: the rule the drawing's dictionaries and symbol tables compare
// their keys by (table names of records included). No copies are made.
bool equalsNoCase(const std::wstring& a, const std::wstring& b);

// The answer is a case-sensitive prefix of the word (an empty answer qualifies).
bool isAbbreviationOf(const std::wstring& word, const std::wstring& answer);
int countChar(const std::wstring& text, wchar_t c);
bool isSingleChar(const std::wstring& text, wchar_t c);
bool listContains(const std::vector<std::wstring>& list, const std::wstring& text);

// Blanks and tabs off the left; blanks, tabs, CR and LF off the right.
void trimField(std::wstring& text);
// Blanks off the left; blanks, LF and CR off the right.
void trimValue(std::wstring& text);

// False for the map-data system tables, whose names begin with a reserved prefix.
bool isUserTableName(const std::wstring& name);

// Appends the non-empty pieces of text between any of the delimiters.
void tokenize(std::vector<std::wstring>& list, const std::wstring& text,
              const std::wstring& delimiters);
// As tokenize, but a piece that ends with a backslash is joined with the next one and the
// delimiter that followed the backslash is kept in place of it.
void splitEscaped(std::vector<std::wstring>& list, const std::wstring& text,
                  const std::wstring& delimiters);
