#pragma once
// The runtime's time functions over the host's clock, which tests can set (hostcontrols.h).
// Module files reach hostTime and hostLocaltime as time and localtime (crtcompat.h); wcsftime is
// the C library's own and gives the numeric fields (%d %m %Y %H %M %S) in any locale.
#include <ctime>

#include "wcrt.h"

std::time_t hostTime(std::time_t* out);
std::tm* hostLocaltime(const std::time_t* t);  // per-thread result, as the runtime's
errno_t localtime_s(std::tm* out, const std::time_t* t);
errno_t _localtime64_s(std::tm* out, const __time64_t* t);
__time64_t _time64(__time64_t* out);
