/*
 * Lists a directory through POSIX calls for a backslash-style path pattern and serves the results
 * through CFileFind. FindFile resolves the pattern to a full path and splits it into a folder and
 * a mask. It then reads the mapped real directory, keeps the names the case-insensitive wildcard
 * matcher accepts, takes attributes and sizes from stat and access, and sorts the list. The
 * entries sit in matches_ with next_ as a one-based cursor, so FindNextFile must run once before
 * any accessor returns data. Close clears all of this state, and FindFile calls it first.
 */
#include "filefind.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "cstringaccess.h"
#include "hostpath.h"
#include "hostutf8.h"

namespace {

// Recursive matching in which '*' tries each remaining suffix of the name, including the empty
// one, '?' takes any one character, and other characters compare case-folded. For example, "a*c"
// against "abbc" lets the star try "bbc", "bc" and then "c", which matches. A run of stars counts
// as one.
bool matchHere(const wchar_t* p, const wchar_t* n) {
  for (; *p; ++p, ++n) {
    if (*p == L'*') {
      while (p[1] == L'*') ++p;
      for (const wchar_t* rest = n;; ++rest) {
        if (matchHere(p + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    // The name has ended while non-star pattern characters remain.
    if (!*n) return false;
    if (*p != L'?' && hostTowlower(*p) != hostTowlower(*n)) return false;
  }
  return *n == L'\0';
}

}  // namespace

bool hostWildcardMatch(const wchar_t* pattern, const wchar_t* name) {
  if (!pattern || !name) return false;
  if (matchHere(pattern, name)) return true;
  const std::wstring p(pattern);
  // "name.*" also matches "name" without an extension; "*." matches names without a dot.
  if (p.size() >= 2 && p.compare(p.size() - 2, 2, L".*") == 0)
    return matchHere(p.substr(0, p.size() - 2).c_str(), name);
  if (!p.empty() && p.back() == L'.' && !std::wcschr(name, L'.'))
    return matchHere(p.substr(0, p.size() - 1).c_str(), name);
  return false;
}

BOOL CFileFind::FindFile(LPCTSTR pattern, DWORD) {
  Close();
  // A null or empty pattern means "*.*". A path ending in a backslash has no mask to match.
  std::wstring full = hostFullPath(pattern && *pattern ? pattern : L"*.*");
  if (full.empty() || full.back() == L'\\') return FALSE;
  const auto slash = full.rfind(L'\\');
  const std::wstring mask = full.substr(slash + 1);
  root_ = CString(full.substr(0, slash));
  const std::wstring folder = full.substr(0, slash + 1);
  const std::string real = hostRealPath(folder);
  // A drive's or share's root lists no dot entries.
  const bool isRoot =
      folder.size() == 3 || (folder.rfind(L"\\\\", 0) == 0 && std::count(folder.begin(), folder.end(), L'\\') <= 4);

  DIR* dir = opendir(real.c_str());
  if (!dir) return FALSE;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    const bool dots = name == "." || name == "..";
    if (dots && isRoot) continue;
    const std::wstring wname = host::win::utf8ToWide(name);
    if (!hostWildcardMatch(mask.c_str(), wname.c_str())) continue;
    struct stat st {};
    const std::string path = real + "/" + name;
    // Entries that stat cannot read are left out.
    if (::stat(path.c_str(), &st) != 0) continue;
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    // An entry is read-only when this process cannot write it. An entry with neither the directory
    // nor the read-only attribute gets FILE_ATTRIBUTE_NORMAL.
    if (::access(path.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    matches_.push_back({CString(wname), attributes, S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size)});
  }
  closedir(dir);
  // Sorts by upper-case form, and breaks ties by the exact text so the order is fixed. For
  // example, "a.txt" and "A.TXT" tie in upper case, and L"A.TXT" then sorts first.
  std::sort(matches_.begin(), matches_.end(), [](const Entry& a, const Entry& b) {
    return hostToUpper(cstringText(a.name)) < hostToUpper(cstringText(b.name)) ||
           (hostToUpper(cstringText(a.name)) == hostToUpper(cstringText(b.name)) &&
            cstringText(a.name) < cstringText(b.name));
  });
  return matches_.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
  // Returns TRUE while more entries follow. The call that moves onto the last entry returns FALSE,
  // and once past the end the cursor no longer moves.
  if (next_ >= matches_.size()) return FALSE;
  ++next_;
  return next_ < matches_.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  matches_.clear();
  root_.Empty();
  next_ = 0;
}

const CFileFind::Entry* CFileFind::current() const {
  // Returns null before the first FindNextFile or when there are no entries.
  return next_ == 0 || next_ > matches_.size() ? nullptr : &matches_[next_ - 1];
}

CString CFileFind::GetFileName() const {
  const Entry* e = current();
  return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* e = current();
  if (!e) return CString();
  return root_ + L'\\' + e->name;
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  // Requiring dot > 0 keeps ".profile" whole, while "a.b.c" gives "a.b".
  return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetRoot() const { return current() ? root_ : CString(); }

ULONGLONG CFileFind::GetLength() const {
  const Entry* e = current();
  return e ? e->size : 0;
}

BOOL CFileFind::IsDots() const {
  const Entry* e = current();
  return e && (e->attributes & FILE_ATTRIBUTE_DIRECTORY) && (e->name == L"." || e->name == L"..");
}

BOOL CFileFind::IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
BOOL CFileFind::IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }

BOOL CFileFind::MatchesMask(DWORD mask) const {
  const Entry* e = current();
  return e && (e->attributes & mask) != 0;
}
