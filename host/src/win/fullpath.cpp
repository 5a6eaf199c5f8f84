// Full paths and the current directory through the Win32 and runtime names.
#include <cstdlib>
#include <string>

#include "hostpath.h"
#include "winbase.h"

// Returns the path length without the terminator on success, or the size needed with the
// terminator when the buffer is null or too small, so a result greater than or equal to `size`
// means nothing was written.
DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring full = hostFullPath(path);
  // The terminator needs one more unit: a 10-character path needs size 11, and a size of 10
  // returns 11.
  if (!buffer || size <= full.size()) return static_cast<DWORD>(full.size() + 1);
  full.copy(buffer, full.size());
  buffer[full.size()] = L'\0';
  if (filePart) {
    // `filePart` points just past the last backslash; a path ending in one, such as "C:\", gets
    // null because no name follows.
    const auto slash = full.rfind(L'\\');
    *filePart = slash + 1 < full.size() ? buffer + slash + 1 : nullptr;
  }
  return static_cast<DWORD>(full.size());
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  std::wstring cur = hostCurrentDirectory();
  // For example, "C:\dir\" becomes "C:\dir" while "C:\" stays as it is.
  if (cur.size() > 3 && cur.back() == L'\\') cur.pop_back();  // only a drive root keeps it
  if (!buffer || size <= cur.size()) return static_cast<DWORD>(cur.size() + 1);
  cur.copy(buffer, cur.size());
  buffer[cur.size()] = L'\0';
  return static_cast<DWORD>(cur.size());
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  hostSetCurrentDirectory(path);
  return TRUE;
}

wchar_t* _wfullpath(wchar_t* buffer, const wchar_t* path, std::size_t maxLength) {
  // A null or empty path resolves like ".", giving the current directory.
  std::wstring full = hostFullPath(path && *path ? path : L".");
  // A buffer allocated here with malloc belongs to the caller.
  if (!buffer) {
    buffer = static_cast<wchar_t*>(std::malloc((full.size() + 1) * sizeof(wchar_t)));
    if (!buffer) return nullptr;
  } else if (maxLength <= full.size()) {
    return nullptr;
  }
  full.copy(buffer, full.size());
  buffer[full.size()] = L'\0';
  return buffer;
}
