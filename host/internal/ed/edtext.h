#pragma once
// Small text helpers of the editor: case rules for names and number parsing of answers.
#include <optional>
#include <string>
#include <string_view>

namespace host::ed {

std::wstring toUpper(std::wstring_view text);
std::wstring toLower(std::wstring_view text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
// UTF-8 for the terminal, files and file names.
std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view bytes);
// A whole answer as a number ("1.5", "-2", "1e3"); nothing for anything else.
std::optional<double> parseReal(std::wstring_view text);
std::optional<int> parseInt(std::wstring_view text);
// "x,y" or "x,y,z".
bool parsePoint(std::wstring_view text, double out[3]);

}  // namespace host::ed
