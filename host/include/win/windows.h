#pragma once
// Umbrella of the host's Win32 and C runtime layer: module code includes this one header.
// It brings the C and C++ library headers whose names the layer remaps first, then the mappings.
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string>

#include "windef.h"
#include "wformat.h"
#include "wcrt.h"
