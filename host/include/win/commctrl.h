/*
 * Gives the numeric values, class names and structures shared by the host's controls and the
 * modules that drive them, so messages and notifications mean the same on both sides. Notification
 * codes are unsigned bases minus offsets and wrap to large unsigned values. The TVI_ insert
 * positions are negative numbers cast to pointer-sized handles. Each notification structure begins
 * with an NMHDR.
 */
#pragma once
// Controls: class names, styles, messages, notifications and their structures (host values).
#include "winmsg.h"

// Class names of the template controls.
#define WC_BUTTON L"BUTTON"
#define WC_EDIT L"EDIT"
#define WC_STATIC L"STATIC"
#define WC_LISTBOX L"LISTBOX"
#define WC_COMBOBOX L"COMBOBOX"
#define WC_TREEVIEW L"SysTreeView32"
#define WC_LISTVIEW L"SysListView32"

// Buttons.
#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_CHECKBOX 0x2L
#define BS_AUTOCHECKBOX 0x3L
#define BS_RADIOBUTTON 0x4L
#define BS_AUTORADIOBUTTON 0x9L
// Masks the low four bits that hold one of the BS_ types above; BS_FLAT (0x8000) and BS_CENTER
// (0x300) lie outside it and combine freely.
#define BS_TYPEMASK 0xFL
#define BS_FLAT 0x8000L
#define BS_CENTER 0x300L
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BN_CLICKED 0

// Edits.
#define ES_LEFT 0x0L
#define ES_MULTILINE 0x4L
#define ES_AUTOVSCROLL 0x40L
#define ES_AUTOHSCROLL 0x80L
#define ES_READONLY 0x800L
#define ES_WANTRETURN 0x1000L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

// Statics.
#define SS_LEFT 0x0L
#define SS_ETCHEDHORZ 0x10L

// List boxes.
#define LBS_NOTIFY 0x1L
#define LBS_SORT 0x2L
#define LBS_MULTIPLESEL 0x8L
#define LBS_EXTENDEDSEL 0x800L
#define LBS_NOINTEGRALHEIGHT 0x100L
// These are returned where an index or count is expected when the call fails.
#define LB_ERR (-1)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

// Combo boxes.
#define CBS_DROPDOWN 0x2L
#define CBS_DROPDOWNLIST 0x3L
#define CBS_SORT 0x100L
#define CB_ERR (-1)
#define CBN_SELCHANGE 1

// Common notifications.
#define NM_FIRST 0U
// NM_FIRST is unsigned, so NM_CLICK is 0U - 2, which is 4294967294 as a 32-bit UINT.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RCLICK (NM_FIRST - 5)

// Tree views.
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
struct _TREEITEM;
typedef _TREEITEM* HTREEITEM;
// The negative value converted to ULONG_PTR lands at the top of the address range. The four values
// are consecutive: ROOT, then FIRST one above it, LAST two above and SORT three above.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
// The union of the icon and label bits (0x0006), so test it with & rather than ==.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL)
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMRIGHT 0x0020
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIS_SELECTED 0x0002
#define TVIS_DROPHILITED 0x0008
#define TVIS_EXPANDED 0x0020
#define TV_FIRST 0x1100
// Messages are offsets from TV_FIRST; this is 0x1132, and TVM_EDITLABELW is 0x1141.
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_EDITLABELW (TV_FIRST + 65)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
// TVN_SELCHANGEDW is 0U - 451, which is 4294966845 as a 32-bit UINT.
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_BEGINDRAGW (TVN_FIRST - 56)
#define TVN_BEGINLABELEDITW (TVN_FIRST - 59)
#define TVN_ENDLABELEDITW (TVN_FIRST - 60)
#define TVN_KEYDOWN (TVN_FIRST - 12)
// The plain names alias the wide forms; no narrow structures are declared.
#define TVN_SELCHANGING TVN_SELCHANGINGW
#define TVN_SELCHANGED TVN_SELCHANGEDW
#define TVN_BEGINDRAG TVN_BEGINDRAGW
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITW
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITW
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001

// mask tells which members hold meaning, as TVIF_ bits; hItem names the item when TVIF_HANDLE is
// set.
struct TVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
typedef TVITEMW TVITEM;
typedef TVITEMW* LPTVITEM;

// A handler that receives an NMHDR pointer can cast it to this once hdr.code is a TVN_ tree
// notification.
struct NMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
};
typedef NMTREEVIEWW NMTREEVIEW;
typedef NMTREEVIEWW* LPNMTREEVIEW;

// Carries the item, and its label in item.pszText, for the label-editing notifications.
struct NMTVDISPINFOW {
  NMHDR hdr;
  TVITEMW item;
};
typedef NMTVDISPINFOW NMTVDISPINFO;
typedef NMTVDISPINFOW TV_DISPINFO;
typedef NMTVDISPINFOW* LPNMTVDISPINFO;

#pragma pack(push, 1)
// Packed to one byte, so flags follows wVKey with no padding, at sizeof(NMHDR) + 2.
struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
#pragma pack(pop)
typedef NMTVKEYDOWN* LPNMTVKEYDOWN;

// List views.
#define LVS_REPORT 0x0001
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_NOSORTHEADER 0x8000
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_DOUBLEBUFFER 0x00010000
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVIF_TEXT 0x0001
#define LVIF_PARAM 0x0004

struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef LVITEMW LVITEM;
typedef LVITEMW LV_ITEM;

struct NMLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
};
typedef NMLVDISPINFOW LV_DISPINFO;
typedef NMLVDISPINFOW NMLVDISPINFO;

// Image lists.
#define ILC_MASK 0x0001
// These values are the colour depth in bits: 0x18 is 24 and 0x20 is 32.
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
// Both set the top byte, which a COLORREF made by RGB leaves zero, so neither equals an ordinary
// colour.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
