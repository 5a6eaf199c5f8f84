#pragma once
// The framework as module code includes it: windows and controls, menus, drawing objects,
// dialogs and frames, on top of CString, CFileFind and the resource chain.
#include "afxwin_basics.h"

#include "afxbutton.h"
#include "afxcombobox.h"
#include "afxdlg.h"
#include "afxedit.h"
#include "afxframe.h"
#include "afxgdi.h"
#include "afxlistbox.h"
#include "afxmenu.h"
#include "afxstatic.h"
#include "afxwnd.h"
