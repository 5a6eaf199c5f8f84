/*
 * Supplies the fixed-width scalar types, pointer aliases, distinct handle types, packing macros,
 * geometry structs, GUID comparison and the HRESULT and error constants that the other headers of
 * the Win32 layer build on. Each handle made by the macro below is a pointer to its own one-member
 * struct, so handing an HWND to a parameter of type HMENU does not compile, while HANDLE and its
 * aliases stay plain void pointers. The packing macros widen through DWORD_PTR and mask before
 * shifting, so only the low bits of each argument count.
 */
#pragma once
// Basic Windows types, handles, macros and small structures of the host's Win32 layer.
// Unicode build only: TCHAR is wchar_t (32 bits on this platform; lengths count wchar_t units).
// LONG and DWORD keep their Windows width of 32 bits.
#include <cstddef>
#include <cstdint>
#include <cwchar>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned char UCHAR;
typedef unsigned short WORD;
typedef unsigned short USHORT;
typedef short SHORT;
typedef int INT;
typedef unsigned int UINT;
// These use exact 32-bit types rather than long, whose width differs between platforms, so structs
// and HRESULT sign tests keep their Windows sizes.
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::uint32_t DWORD;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef std::int64_t INT64;
typedef std::uint64_t UINT64;
typedef std::int32_t INT32;
typedef std::uint32_t UINT32;
typedef float FLOAT;
typedef char CHAR;
typedef wchar_t WCHAR;
typedef wchar_t TCHAR;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef std::size_t SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;
typedef DWORD COLORREF;
typedef WORD ATOM;

typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef BOOL* LPBOOL;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef LONG* LPLONG;
typedef INT* LPINT;
typedef WORD* LPWORD;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef wchar_t* LPWSTR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* PWSTR;
typedef const wchar_t* PCWSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;
typedef COLORREF* LPCOLORREF;

// Handles are opaque pointers; each kind is a distinct type.
#define VTX_DECLARE_HANDLE(name) \
  struct name##__ {              \
    int unused;                  \
  };                             \
  typedef struct name##__* name
VTX_DECLARE_HANDLE(HINSTANCE);
VTX_DECLARE_HANDLE(HWND);
VTX_DECLARE_HANDLE(HMENU);
VTX_DECLARE_HANDLE(HICON);
VTX_DECLARE_HANDLE(HBITMAP);
VTX_DECLARE_HANDLE(HBRUSH);
VTX_DECLARE_HANDLE(HFONT);
VTX_DECLARE_HANDLE(HPEN);
VTX_DECLARE_HANDLE(HDC);
VTX_DECLARE_HANDLE(HRGN);
VTX_DECLARE_HANDLE(HKEY);
VTX_DECLARE_HANDLE(HACCEL);
VTX_DECLARE_HANDLE(HRSRC);
VTX_DECLARE_HANDLE(HPALETTE);
VTX_DECLARE_HANDLE(HMONITOR);
#undef VTX_DECLARE_HANDLE
// Plain aliases, so an HMODULE and an HINSTANCE (or an HCURSOR and an HICON) convert freely into
// each other.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
// Because HANDLE is void*, HGLOBAL, HLOCAL and HGDIOBJ are interchangeable, and any object pointer
// converts to them implicitly.
typedef void* HANDLE;
typedef HANDLE* LPHANDLE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HGDIOBJ;

// The pointer with all bits set, not null, so a check against null does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
#define CONST const
#define WINAPI
#define APIENTRY
#define CALLBACK
#define STDMETHODCALLTYPE
// Pastes the L prefix onto its argument, so it only works on a literal.
#define _T(x) L##x
#define TEXT(x) L##x
#define _TEXT(x) L##x
#define UNREFERENCED_PARAMETER(p) ((void)(p))

#define MAX_PATH 260

// MAKEWORD(0x34, 0x12) gives 0x1234; bits above each argument's low byte are dropped, so
// MAKEWORD(0x134, 0) gives 0x34.
#define MAKEWORD(a, b) \
  (static_cast<WORD>((static_cast<DWORD_PTR>(a) & 0xff) | ((static_cast<DWORD_PTR>(b) & 0xff) << 8)))
// MAKELONG(0xFFFF, 0xFFFF) builds the DWORD 0xFFFFFFFF, which the cast to the 32-bit LONG turns
// into -1.
#define MAKELONG(a, b) \
  (static_cast<LONG>(  \
      static_cast<DWORD>((static_cast<DWORD_PTR>(a) & 0xffff) | ((static_cast<DWORD_PTR>(b) & 0xffff) << 16))))
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
// HIWORD(0x12345678) gives 0x1234; the mask keeps bits 16 to 31 even when the argument is a wider
// pointer-sized value.
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff))
// These pass through DWORD, so the value is zero-extended: where LPARAM is wider than 32 bits,
// MAKELPARAM(0xFFFF, 0xFFFF) is the positive 0xFFFFFFFF, not -1.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))

// Colours: COLORREF is 0x00BBGGRR.
#define RGB(r, g, b)                                                                               \
  (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                         (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
// For RGB(0x10, 0x20, 0x30) = 0x302010, red is the low byte 0x10, green is 0x2010 shifted by 8,
// giving 0x20, and blue is the value shifted by 16, giving 0x30.
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE((static_cast<WORD>(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;
typedef POINT* PPOINT;
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
struct SIZE {
  LONG cx;
  LONG cy;
};
typedef SIZE* LPSIZE;
struct POINTS {
  SHORT x;
  SHORT y;
};

// GUID / CLSID.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
typedef GUID CLSID;
typedef GUID IID;
typedef CLSID* LPCLSID;
typedef const GUID& REFGUID;
typedef const CLSID& REFCLSID;
typedef const IID& REFIID;
// Compares member by member, so the result never depends on bytes between members.
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
#define IsEqualGUID(a, b) ((a) == (b))
#define IsEqualCLSID(a, b) ((a) == (b))
#define GUID_NULL (GUID{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}})

// HRESULT values (host values).
#define S_OK (static_cast<HRESULT>(0))
#define S_FALSE (static_cast<HRESULT>(1))
// The unsigned literal becomes negative in the 32-bit HRESULT, which is what FAILED tests.
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#define E_POINTER (static_cast<HRESULT>(0x80004003u))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define CO_E_CLASSSTRING (static_cast<HRESULT>(0x800401F3u))
// Only the sign counts: S_FALSE (1) is a success, and any code with the top bit set is a failure.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// Error codes of GetLastError (host values).
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_NOT_LOCKED 158L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_NOT_OWNER 288L
#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// Integer resource ids passed where a resource name is expected.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// The id is cut to a WORD first, so MAKEINTRESOURCE(0x10005) gives the same pointer value as
// MAKEINTRESOURCE(5).
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(i)
// True when the pointer value is below 0x10000, which includes null, so a small id and a real text
// pointer can be told apart.
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
