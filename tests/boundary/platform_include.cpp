// A module file that includes the platform's headers builds (the control of the other probe).
#include "acedads.h"
#include "afxcmn.h"
#include "dbmain.h"
#include "windows.h"

int probe() { return swprintf(nullptr, 0, L"%s", L"") + towlower(L'A'); }
