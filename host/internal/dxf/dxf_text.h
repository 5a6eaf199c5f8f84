#pragma once
// Text encodings of DXF files: R2007 and later are UTF-8, older files use the code page
// named by $DWGCODEPAGE and may hold "\U+XXXX" escapes for other characters.
#include <string>
#include <string_view>

namespace dxf {

std::string toUtf8(std::wstring_view text);
// Invalid UTF-8 bytes are taken as Windows-1252 characters, so nothing is dropped.
std::wstring fromUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);

// Decodes bytes of a code page ("ANSI_1252", "ANSI_1251", "UTF-8", ...) into UTF-8.
// Unknown code pages are read as Windows-1252.
std::string decodeCodePage(std::string_view bytes, std::string_view codePage);
// Replaces "\U+XXXX" escapes by the characters they name.
std::string decodeUnicodeEscapes(std::string_view text);

// Control characters inside a value are written as a caret and a letter ("^J" for a line
// feed, "^I" for a tab) and a caret that would read as such a pair as "^ ".
std::string encodeCarets(std::string_view text);
// The reverse: "^J" gives a line feed, "^ " a caret; any other caret stays as it is.
std::string decodeCarets(std::string_view text);

// "AC1021" and later store UTF-8.
bool versionIsUtf8(std::string_view acadver);

}  // namespace dxf
