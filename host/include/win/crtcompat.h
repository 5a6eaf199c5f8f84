#pragma once
// The Windows runtime's meaning of the C library's names, for module files only: the build
// includes this header first in every file of the module, as the platform's compiler gives its
// own runtime. Here the C library has functions of the same names with other rules (wide %s is
// narrow, wide streams use the locale's encoding, towlower folds by locale, time ignores the
// test clock), so each name is mapped onto the host's function with the runtime's rules.
// Module code calls the plain names (swprintf, not std::swprintf). Host and test code call the
// host's functions by their own names and never see these macros.
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <cwctype>

#include "wcrt.h"
#include "wformat.h"
#include "wstdio.h"
#include "wtime.h"

#define towlower hostTowlower
#define towupper hostTowupper
#define wcstod hostWcstod
#define swscanf hostSwscanf
#define vswscanf hostVswscanf

#define swprintf hostSwprintf
#define vswprintf hostVswprintf
#define wprintf hostWprintf
#define vwprintf hostVwprintf

#undef getwc
#undef putwc
#undef rewind
#undef fseek
#define rewind hostRewind
#define fseek hostFseek
#define fgetws hostFgetws
#define fgetwc hostFgetwc
#define getwc hostFgetwc
#define fputws hostFputws
#define fputwc hostFputwc
#define putwc hostFputwc
#define fwprintf hostFwprintf
#define vfwprintf hostVfwprintf

#define time(t) hostTime(t)
#define localtime hostLocaltime
