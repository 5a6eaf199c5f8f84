#pragma once
// Umbrella of the host's Win32 and C runtime layer: module code includes this one header.
// The runtime's meaning of the C library's own names (swprintf, fgetws, towlower, time, ...)
// comes from crtcompat.h, which the build puts before every module file.
#include <cfloat>
#include <climits>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string>

#include "objbase.h"
#include "wcrt.h"
#include "wformat.h"
#include "winbase.h"
#include "windef.h"
#include "winmsg.h"
#include "winuser.h"
#include "wstdio.h"
#include "wtime.h"
