#pragma once
// Process services of Win32: last error, mutexes and handles, global memory blocks, the user
// and computer names, full paths and the current directory.
#include <cstddef>

#include "windef.h"

DWORD GetLastError();
void SetLastError(DWORD error);

// --- Mutexes (recursive for the owning thread, usable during static initialisation and
// teardown). A name is accepted but not shared between calls.
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES a, BOOL owner, LPCWSTR name) { return CreateMutexW(a, owner, name); }
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL ReleaseMutex(HANDLE mutex);
BOOL CloseHandle(HANDLE handle);

// --- Global memory blocks ---
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success, the block on failure
SIZE_T GlobalSize(HGLOBAL block);

// --- Names. `length` holds the buffer size in characters on entry. GetUserNameW reports the
// characters written with the terminator, GetComputerNameW without it; when the buffer is too
// small both fail and report the size needed, terminator included.
#define UNLEN 256
#define MAX_COMPUTERNAME_LENGTH 15
#define ERROR_BUFFER_OVERFLOW 111L
BOOL GetUserNameW(LPWSTR buffer, LPDWORD length);
BOOL GetComputerNameW(LPWSTR buffer, LPDWORD length);
inline BOOL GetUserName(LPWSTR b, LPDWORD n) { return GetUserNameW(b, n); }
inline BOOL GetComputerName(LPWSTR b, LPDWORD n) { return GetComputerNameW(b, n); }

// --- Paths (Windows paths in the host's sandbox, see hostpath.h) ---
// Returns the length without the terminator, or the size needed with it when the buffer is
// too small, or 0 on error. `filePart` (optional) points at the last component in `buffer`.
DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* filePart);
inline DWORD GetFullPathName(LPCWSTR p, DWORD n, LPWSTR b, LPWSTR* f) { return GetFullPathNameW(p, n, b, f); }
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
BOOL SetCurrentDirectoryW(LPCWSTR path);
// The runtime's form: into `buffer` (maxLength characters) or, when null, a malloc'd text.
wchar_t* _wfullpath(wchar_t* buffer, const wchar_t* path, std::size_t maxLength);
