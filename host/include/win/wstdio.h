#pragma once
// Files through the Windows runtime's names, on FILE* streams of the C library.
//
// _wfopen takes a Windows path (see hostpath.h) and the runtime's modes: "r", "w", "a" with "+",
// "b" or "t", and ",ccs=UTF-8". Wide reading decodes UTF-8; in text mode it turns CRLF into LF,
// and with ccs=UTF-8 it skips a byte-order mark at the start of the file. Wide writing encodes
// UTF-8, with CR LF line ends in text mode. With ccs=UTF-8, "w" writes a byte-order mark first,
// and "a" writes one only into a new or empty file (an append to text that is there adds none).
// A folder does not open.
// fgetws(buf, n, f) reads at most n-1 characters, up to and including '\n'; NULL at the end of
// the file or on an error, which feof/ferror tell apart. rewind and fseek are the C library's,
// and they let the next wide read skip a mark again; fclose, feof, ferror and the narrow
// functions are the C library's own.
//
// The library's wide stream functions would use its locale's encoding instead, so module files
// reach the host's functions below under the runtime's names (crtcompat.h).
#include <cstdarg>
#include <cstdio>
#include <cwchar>

#include "wcrt.h"
#include "wformat.h"

FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
errno_t _wfopen_s(FILE** stream, const wchar_t* path, const wchar_t* mode);

wchar_t* hostFgetws(wchar_t* buf, int n, FILE* f);
wint_t hostFgetwc(FILE* f);
void hostRewind(FILE* f);
int hostFseek(FILE* f, long offset, int origin);
int hostFputws(const wchar_t* s, FILE* f);
wint_t hostFputwc(wchar_t c, FILE* f);
int hostVfwprintf(FILE* f, const wchar_t* fmt, va_list args);
int hostFwprintfUnchecked(FILE* f, const wchar_t* fmt, ...);
// Checked against the arguments' types (wformat.h).
template <typename... A>
int hostFwprintf(FILE* f, const wchar_t* fmt, const A&... args) {
  if (!host::format::checkArgs<A...>(fmt)) return hostFwprintfUnchecked(f, L"%s", fmt);
  return hostFwprintfUnchecked(f, fmt, host::format::passable(args)...);
}
int _wremove(const wchar_t* path);
int _wrename(const wchar_t* from, const wchar_t* to);
