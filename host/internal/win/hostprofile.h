#pragma once
// The per-user profile of the host (its own API): named text values, such as the "ACAD" support
// path, kept in a settings file outside the repository. Names are compared without case.
//
// The file is $VTX_PROFILE_FILE, else $XDG_CONFIG_HOME/vemtrax-host/profile.ini, else
// ~/.config/vemtrax-host/profile.ini; tests point it elsewhere. It holds one "name=value" line
// per entry (UTF-8; '\', line ends and '=' in names escaped with '\'). Values not in the file
// take their defaults; "ACAD" defaults to kDefaultSupportPath.
#include <optional>
#include <string>
#include <string_view>

// A user support folder (holding acad.pat and acadiso.pat) and the program's support folder.
inline constexpr const wchar_t* kUserSupportFolder = L"C:\\Users\\user\\AppData\\Roaming\\Host\\Support";
inline constexpr const wchar_t* kProgramSupportFolder = L"C:\\Program Files\\Host\\Support";
inline constexpr const wchar_t* kDefaultSupportPath =
    L"C:\\Users\\user\\AppData\\Roaming\\Host\\Support;C:\\Program Files\\Host\\Support";

std::optional<std::wstring> hostProfileGet(std::wstring_view name);
// Stores a value and writes the file; false (value unchanged) when the file cannot be written.
bool hostProfileSet(std::wstring_view name, std::wstring_view value);

std::string hostProfileFile();
// Points the profile at another file and forgets what was read from the previous one.
void hostSetProfileFile(const std::string& path);
// Forgets every stored value (back to the defaults) and removes the file.
void hostResetProfile();

// Creates the default support folders in the sandbox, with empty acad.pat and acadiso.pat in
// the user folder when they are missing.
void hostCreateDefaultSupportFolders();
