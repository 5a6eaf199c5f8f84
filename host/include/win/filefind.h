#pragma once
// CFileFind: the framework's file search over the sandbox (see hostpath.h).
// Wildcards '*' and '?' match without regard to case, and "*.*" also matches names without a
// dot. "." and ".." are reported (except at the root of a drive or share). The matches come in
// ascending ordinal order of their upper-cased names. FindNextFile returns FALSE for the last
// match, which is then current and still valid.
#include <vector>

#include "atlstr.h"
#include "windef.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

class CFileFind {
 public:
  CFileFind() = default;
  virtual ~CFileFind() = default;
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // Starts a search; TRUE when something matches. Call FindNextFile to reach the first match.
  virtual BOOL FindFile(LPCTSTR pattern = nullptr, DWORD unused = 0);
  virtual BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  CString GetFilePath() const;
  CString GetFileTitle() const;
  CString GetRoot() const;
  ULONGLONG GetLength() const;
  BOOL IsDots() const;
  BOOL IsDirectory() const;
  BOOL IsReadOnly() const;
  BOOL MatchesMask(DWORD mask) const;

 private:
  struct Entry {
    CString name;
    DWORD attributes;
    ULONGLONG size;
  };
  const Entry* current() const;

  CString root_;  // full Windows path of the searched folder, without a trailing '\'
  std::vector<Entry> matches_;
  std::size_t next_ = 0;  // index of the match FindNextFile makes current
};

// Windows wildcard matching without regard to case (the host's own helper).
bool hostWildcardMatch(const wchar_t* pattern, const wchar_t* name);
