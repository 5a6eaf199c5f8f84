#pragma once
// UTF-8 <-> wchar_t conversions shared by the formatter, the files and the paths.
#include <string>
#include <string_view>

namespace host::win {

// Invalid sequences become U+FFFD, one per offending byte.
std::wstring utf8ToWide(std::string_view bytes);
std::string wideToUtf8(std::wstring_view text);
// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace host::win
