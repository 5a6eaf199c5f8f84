#pragma once
// The editor's C functions: prompts, selection sets, running commands from a command,
// system variables, the environment and command-line output.
#include <cstddef>

#include "adsdef.h"

// Prompts. acedGetString: with cronly 0 a blank ends the answer, with 1 only Enter does;
// the answer has at most 132 characters (a longer one gives RTERROR), so a buffer of
// 133 is enough.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen);
// Typed coordinates are in the UCS, and so is the result. Enter gives RTNONE.
int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
// Converts a point (disp 0) or a displacement (disp 1) between coordinate systems, each
// named by an RTSHORT item: 0 world, 1 the current UCS, 2 the display (here the UCS, as no
// view is ever twisted). Any other item gives RTERROR and leaves result unchanged.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
int acedGetInt(const ACHAR* prompt, int* result);

// Selection sets. At most 128 may be open at once.
int acedSSGet(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSFree(const ads_name ss);
int acedSSLength(const ads_name ss, Adesk::Int32* length);
int acedSSName(const ads_name ss, Adesk::Int32 index, ads_name entity);
// (nullptr, nullptr, result) makes an empty set; (entity, ss, ss) adds to ss.
int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result);
// Makes the set the pick-first set (nullptr clears it); pickfirstModified fires before
// the call returns, on every call.
int acedSSSetFirst(const ads_name pset, const ads_name unused);

// Runs a built-in command inside a module command; items end with RTNONE. A single
// backslash (PAUSE) hands that prompt to the user.
int acedCommand(int rtype, ...);
int acedCmd(const resbuf* items);
// "CANCELCMD" cancels every active command of the current document.
int acedPostCommand(const ACHAR* command);

int acedGetVar(const ACHAR* name, resbuf* result);
int acedSetVar(const ACHAR* name, const resbuf* value);

// The environment (the user's profile). The two-argument form assumes a buffer of 4096.
int acedGetEnv(const ACHAR* name, ACHAR* value);
int acedGetEnv(const ACHAR* name, ACHAR* value, size_t size);
int acedSetEnv(const ACHAR* name, const ACHAR* value);

// Prints to the current document's command line, as it is (no line feed is added).
int acutPrintf(const ACHAR* format, ...);
