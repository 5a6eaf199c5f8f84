#pragma once
// The framework's common controls: image lists, tree and list views.
#include "afximagelist.h"
#include "afxlistctrl.h"
#include "afxtreectrl.h"
#include "afxwin.h"
