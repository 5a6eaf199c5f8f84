#pragma once
// The framework basics on top of windows.h: CString, CFileFind and the resource chain.
#include "windows.h"

#include "afxresource.h"
#include "atlstr.h"
#include "filefind.h"
