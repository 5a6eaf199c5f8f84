#pragma once
// Umbrella of the host's Win32 and C runtime layer: module code includes this one header.
// The C and C++ library headers whose names the layer remaps come first, then the mappings.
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
