// Windows paths over the sandbox folder.
#include "hostpath.h"

#include <dirent.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "hostutf8.h"
#include "wcrt.h"

namespace {

// `current` always ends in a backslash, because hostSetCurrentDirectory adds one. `root` is filled
// lazily by hostSandboxRoot.
struct PathState {
  std::mutex mutex;
  std::string root;
  bool ownRoot = false;  // a private temporary folder that we remove at exit
  std::wstring current = L"C:\\";
};

PathState& state() {
  static PathState* s = new PathState;  // never destroyed: used until the very end
  return *s;
}

// Registered with atexit and also called before a root is replaced. It deletes only a folder made
// by mkdtemp, and clearing `ownRoot` makes a second call do nothing.
void removeOwnRoot() {
  PathState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.ownRoot) return;
  std::error_code ec;
  std::filesystem::remove_all(s.root, ec);
  s.ownRoot = false;
}

bool isSep(wchar_t c) { return c == L'\\' || c == L'/'; }

bool hasDrive(std::wstring_view p) {
  return p.size() >= 2 && p[1] == L':' && ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z'));
}

bool isUnc(std::wstring_view p) { return p.size() >= 2 && isSep(p[0]) && isSep(p[1]); }

// Splits on either separator and drops empty pieces, so "C:\\a//b\" gives "C:", "a", "b".
std::vector<std::wstring> splitComponents(std::wstring_view p) {
  std::vector<std::wstring> parts;
  std::wstring cur;
  for (wchar_t c : p) {
    if (isSep(c)) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// Applies "." and "..", never climbing above the first `fixed` components (drive or share).
std::vector<std::wstring> normalise(const std::vector<std::wstring>& in, std::size_t fixed) {
  std::vector<std::wstring> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (i >= fixed && in[i] == L".") continue;
    if (i >= fixed && in[i] == L"..") {
      // A ".." at the floor is dropped: "C:", "..", "x" becomes "C:", "x".
      if (out.size() > fixed) out.pop_back();
      continue;
    }
    out.push_back(in[i]);
  }
  return out;
}

// The real entry of `folder` named `name` without regard to case: the exact name first, else the
// first case-insensitive match in ordinal order; empty when none.
std::string matchEntry(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return {};
  const std::wstring wanted = hostToLower(host::win::utf8ToWide(name));
  std::string best;
  bool exact = false;
  // An exact name ends the scan. Otherwise the smallest matching name in byte order wins, so
  // readdir order does not matter: for "foo", "FOO" beats "Foo" because 'O' sorts before 'o'.
  while (const dirent* e = readdir(dir)) {
    const std::string entry = e->d_name;
    if (entry == name) {
      exact = true;
      break;
    }
    if (hostToLower(host::win::utf8ToWide(entry)) == wanted && (best.empty() || entry < best)) best = entry;
  }
  closedir(dir);
  return exact ? name : best;
}

}  // namespace

std::string hostSandboxRoot() {
  PathState& s = state();
  std::lock_guard lock(s.mutex);
  // The environment folder is used as given. Otherwise a temporary folder with a "C" subfolder is
  // created, marked as owned and scheduled for removal. If mkdtemp fails, the root stays empty and
  // the next call tries again.
  if (s.root.empty()) {
    const char* env = std::getenv("VTX_SANDBOX_ROOT");
    if (env && *env) {
      s.root = env;
    } else {
      const char* tmp = std::getenv("TMPDIR");
      std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vtx-sandbox-XXXXXX";
      if (mkdtemp(templ.data())) {
        s.root = templ;
        s.ownRoot = true;
        std::error_code ec;
        std::filesystem::create_directory(templ + "/C", ec);  // drive C always exists
        std::atexit(removeOwnRoot);
      }
    }
  }
  return s.root;
}

void hostSetSandboxRoot(const std::string& realFolder) {
  // Called before taking the lock, since removeOwnRoot locks the same non-recursive mutex. The new
  // folder is never owned, so it is not removed at exit.
  removeOwnRoot();
  PathState& s = state();
  std::lock_guard lock(s.mutex);
  s.root = realFolder;
}

std::wstring hostCurrentDirectory() {
  PathState& s = state();
  std::lock_guard lock(s.mutex);
  return s.current;
}

void hostSetCurrentDirectory(std::wstring_view windowsPath) {
  // A relative path resolves against the old current directory, and whether the folder exists is
  // not checked; empty input leaves it unchanged.
  std::wstring full = hostFullPath(windowsPath);
  if (full.empty()) return;
  if (full.back() != L'\\') full += L'\\';
  PathState& s = state();
  std::lock_guard lock(s.mutex);
  s.current = std::move(full);
}

std::wstring hostFullPath(std::wstring_view p) {
  if (p.empty()) return {};
  const bool trailing = isSep(p.back());
  std::vector<std::wstring> parts;
  // `fixed` keeps ".." from climbing past the drive (1 part) or, for UNC paths, past the server
  // and share (2 parts).
  std::size_t fixed = 1;
  std::wstring prefix;
  if (isUnc(p)) {
    parts = splitComponents(p);
    prefix = L"\\\\";
    fixed = 2;
  } else {
    const std::wstring cur = hostCurrentDirectory();
    std::wstring joined;
    if (hasDrive(p) && p.size() > 2 && isSep(p[2])) {
      joined = p;  // X:\...
    } else if (hasDrive(p)) {
      // X:rel is relative to the current directory when it is on drive X, else to X's root.
      const bool sameDrive = towupper(p[0]) == towupper(cur[0]);
      // With current "C:\w\", "c:f" gives "C:\w\\f" and "d:f" gives "d:\\f". splitComponents then
      // drops the doubled separator, giving "C:\w\f" and "d:\f".
      joined = (sameDrive ? cur : std::wstring(p.substr(0, 2)) + L"\\") + L"\\" + std::wstring(p.substr(2));
    } else if (isSep(p[0])) {
      // With current "C:\w\", "\a" gives "C:\a".
      joined = cur.substr(0, 2) + std::wstring(p);  // \rooted on the current drive
    } else {
      // Example: current "C:\work\" and "..\x" become C:, work, .., x, which normalises to "C:\x".
      joined = cur + L"\\" + std::wstring(p);
    }
    parts = splitComponents(joined);
  }
  parts = normalise(parts, fixed);
  std::wstring out = prefix;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += L'\\';
    out += parts[i];
  }
  // A bare drive such as "C:" comes out as "C:\".
  const bool driveRoot = prefix.empty() && parts.size() <= 1;
  if ((trailing || driveRoot) && out.back() != L'\\') out += L'\\';
  return out;
}

std::string hostRealPath(std::wstring_view windowsPath) {
  const std::wstring full = hostFullPath(windowsPath);
  if (full.empty()) return {};
  // The drive becomes a single upper-case folder and UNC paths go under a "UNC" folder. Each
  // component is matched against real entries regardless of case. After the first missing one, the
  // rest are appended as written, since nothing below it can exist.
  std::vector<std::wstring> parts = splitComponents(full);
  if (isUnc(full)) {
    parts.insert(parts.begin(), L"UNC");
  } else if (!parts.empty()) {
    parts[0] = std::wstring(1, static_cast<wchar_t>(towupper(parts[0][0])));  // "c:" -> "C"
  }
  std::string real = hostSandboxRoot();
  bool resolving = true;
  for (const std::wstring& part : parts) {
    const std::string name = host::win::wideToUtf8(part);
    std::string entry = resolving ? matchEntry(real, name) : std::string();
    if (entry.empty()) {
      resolving = false;
      entry = name;
    }
    real += "/" + entry;
  }
  return real;
}

namespace {

// The path of `real` below the sandbox, "C/dir/f": inside the sandbox's folder, or else inside
// the folder a drive's link leads to (hostshell's drive C: is a link to the real root).
std::filesystem::path sandboxRelative(const std::filesystem::path& real) {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(hostSandboxRoot(), ec);
  if (ec) return {};
  // A relative path that is empty or starts with ".." lies outside the base.
  const auto inside = [](const std::filesystem::path& rel) { return !rel.empty() && *rel.begin() != ".."; };
  if (std::filesystem::path rel = real.lexically_relative(root); inside(rel)) return rel;
  // Each symlink in the root is treated as a drive. A path equal to its target maps to the drive
  // name alone, and one whose target cannot be resolved is skipped through `ec`.
  for (const auto& drive : std::filesystem::directory_iterator(root, ec)) {
    if (!drive.is_symlink(ec)) continue;
    const std::filesystem::path target = std::filesystem::canonical(drive.path(), ec);
    const std::filesystem::path rel = real.lexically_relative(target);
    if (!ec && inside(rel)) return rel == "." ? drive.path().filename() : drive.path().filename() / rel;
  }
  return {};
}

}  // namespace

// Reverses hostRealPath: root/C/dir/f gives "C:\dir\f" and root/UNC/srv/share/x gives
// "\\srv\share\x". A real path outside the sandbox, or with a first folder that is neither one
// character nor UNC, gives an empty string.
std::wstring hostWindowsPath(const std::string& realPath) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(realPath, ec);
  const std::filesystem::path rel = ec ? std::filesystem::path() : sandboxRelative(real);
  if (rel.empty()) return {};
  std::vector<std::wstring> parts;
  for (const auto& part : rel) parts.push_back(host::win::utf8ToWide(part.string()));
  // "UNC/server/share/..." -> "\\server\share\...", "X/..." -> "X:\..."
  const bool unc = _wcsicmp(parts[0].c_str(), L"UNC") == 0;
  if (!unc && parts[0].size() != 1) return {};
  std::wstring out = unc ? std::wstring(L"\\\\") : parts[0] + L":\\";
  for (std::size_t i = 1; i < parts.size(); ++i) out += (i > 1 ? L"\\" : L"") + parts[i];
  return out;
}
