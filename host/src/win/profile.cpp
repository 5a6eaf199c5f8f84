// The host's per-user profile file.
#include "hostprofile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "hostpath.h"
#include "hostutf8.h"
#include "wcrt.h"

namespace {

// Keys are lower-cased names, so lookups ignore case while the pair keeps the spelling from the
// last set.
struct Profile {
  std::mutex mutex;
  std::string file;
  bool loaded = false;
  std::map<std::wstring, std::pair<std::wstring, std::wstring>> values;  // folded name -> (name, value)
};

Profile& profile() {
  static Profile* p = new Profile;
  return *p;
}

// Order: VTX_PROFILE_FILE, then XDG_CONFIG_HOME, then HOME, then the current folder.
std::string defaultFile() {
  if (const char* f = std::getenv("VTX_PROFILE_FILE"); f && *f) return f;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/vemtrax-host/profile.ini";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/vemtrax-host/profile.ini";
}

// Backslashes are always escaped, and '=' only in names, so the first unescaped '=' separates name
// from value. Escaped line breaks keep each entry on one line: the name "a=b" is written "a\=b".
std::string escape(std::wstring_view s, bool name) {
  std::wstring out;
  for (wchar_t c : s) {
    if (c == L'\\' || (name && c == L'='))
      out += L'\\', out += c;
    else if (c == L'\n')
      out += L"\\n";
    else if (c == L'\r')
      out += L"\\r";
    else
      out += c;
  }
  return host::win::wideToUtf8(out);
}

std::wstring unescape(std::wstring_view s) {
  std::wstring out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // "\n" and "\r" become line breaks and any other escaped character stands for itself; a lone
    // trailing backslash is kept.
    if (s[i] != L'\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const wchar_t c = s[++i];
    out += c == L'n' ? L'\n' : c == L'r' ? L'\r' : c;
  }
  return out;
}

// Called with the lock held.
void load(Profile& p) {
  if (p.loaded) return;
  // Set before reading, so a missing or unreadable file just leaves the profile empty and is not
  // retried.
  p.loaded = true;
  if (p.file.empty()) p.file = defaultFile();
  std::ifstream in(p.file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const std::wstring w = host::win::utf8ToWide(line);
    std::size_t eq = 0;
    while (eq < w.size() && w[eq] != L'=') eq += w[eq] == L'\\' ? 2 : 1;
    // Lines without an unescaped '=' are ignored, and a later line with the same folded name
    // replaces an earlier one.
    if (eq >= w.size()) continue;
    const std::wstring name = unescape(w.substr(0, eq));
    p.values[hostToLower(name)] = {name, unescape(w.substr(eq + 1))};
  }
}

bool save(const Profile& p) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(p.file).parent_path(), ec);
  // Writing to a sibling file and renaming it over the profile leaves the old file intact if
  // writing fails.
  const std::string temp = p.file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (const auto& [key, entry] : p.values)
      out << escape(entry.first, true) << '=' << escape(entry.second, false) << '\n';
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temp, p.file, ec);
  return !ec;
}

}  // namespace

std::optional<std::wstring> hostProfileGet(std::wstring_view name) {
  Profile& p = profile();
  std::lock_guard lock(p.mutex);
  load(p);
  const auto it = p.values.find(hostToLower(name));
  if (it != p.values.end()) return it->second.second;
  // The fallback for "acad" is returned but not stored, so it is never saved.
  if (hostToLower(name) == L"acad") return std::wstring(kDefaultSupportPath);
  return std::nullopt;
}

bool hostProfileSet(std::wstring_view name, std::wstring_view value) {
  Profile& p = profile();
  std::lock_guard lock(p.mutex);
  load(p);
  const std::wstring key = hostToLower(name);
  const auto old = p.values.find(key);
  // Kept so that a failed save can roll memory back to match the file.
  const auto previous = old == p.values.end() ? std::nullopt : std::optional(old->second);
  p.values[key] = {std::wstring(name), std::wstring(value)};
  if (save(p)) return true;
  if (previous)
    p.values[key] = *previous;
  else
    p.values.erase(key);
  return false;
}

std::string hostProfileFile() {
  Profile& p = profile();
  std::lock_guard lock(p.mutex);
  if (p.file.empty()) p.file = defaultFile();
  return p.file;
}

void hostSetProfileFile(const std::string& path) {
  Profile& p = profile();
  std::lock_guard lock(p.mutex);
  p.file = path;
  // The values are dropped and reloaded from the new file on the next get or set.
  p.loaded = false;
  p.values.clear();
}

void hostResetProfile() {
  Profile& p = profile();
  std::lock_guard lock(p.mutex);
  if (p.file.empty()) p.file = defaultFile();
  p.values.clear();
  // Marked loaded so the deleted file is not read back, leaving memory empty.
  p.loaded = true;
  std::error_code ec;
  std::filesystem::remove(p.file, ec);
}

void hostCreateDefaultSupportFolders() {
  std::error_code ec;
  for (const wchar_t* folder : {kUserSupportFolder, kProgramSupportFolder})
    std::filesystem::create_directories(hostRealPath(folder), ec);
  for (const wchar_t* file : {L"\\acad.pat", L"\\acadiso.pat"}) {
    const std::string real = hostRealPath(std::wstring(kUserSupportFolder) + file);
    // Only missing pattern files are created, empty; creating the stream makes the file.
    if (!std::filesystem::exists(real, ec)) std::ofstream(real, std::ios::binary);
  }
}
