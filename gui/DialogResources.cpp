// The dialog templates of the option, name-list and text dialogs.
#include "gui/DialogResources.h"

#include "commctrl.h"
#include "gui/DialogIds.h"
#include "winmsg.h"
#include "winuser.h"

namespace {

// Adds WS_CHILD to every control's style, so callers pass only the kind-specific and visibility
// bits; positions and sizes are in dialog units of the template's font.
HostDialogItem control(UINT id, const wchar_t* kind, const wchar_t* text, DWORD style, short x,
                       short y, short cx, short cy) {
  return hostDialogItem(id, kind, text, style | WS_CHILD, x, y, cx, cy);
}

// DS_SETFONT is added so that the font name and size stored below apply to the dialog. The items
// keep the order given, which is also the order the Tab key follows.
HostDialogTemplate dialog(const wchar_t* caption, DWORD style, short cx, short cy,
                          std::vector<HostDialogItem> items) {
  HostDialogTemplate t;
  t.caption = caption;
  t.style = style | DS_SETFONT;
  t.cx = cx;
  t.cy = cy;
  t.fontName = L"Tahoma";
  t.fontSize = 8;
  t.items = std::move(items);
  return t;
}

}  // namespace

HostResourceTable dialogResources() {
  // Shared by the first two dialogs; the text-box dialog uses a sizeable frame (WS_THICKFRAME)
  // without DS_MODALFRAME instead.
  const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  const DWORD visible = WS_VISIBLE | WS_TABSTOP;
  HostResourceTable table;
  table.dialogs[kClassifyDialog] = dialog(
      L"Classification parameters", frame, 339, 46,
      {control(IDOK, WC_BUTTON, L"OK", BS_DEFPUSHBUTTON | visible, 282, 7, 50, 16),
       control(IDCANCEL, WC_BUTTON, L"Cancel", BS_PUSHBUTTON | visible, 282, 23, 50, 16),
       control(kAssignPropertiesCheck, WC_BUTTON, L"Assign graphical properties",
               BS_AUTOCHECKBOX | visible, 7, 7, 102, 10),
       control(kAttachOdCheck, WC_BUTTON, L"Attach OD", BS_AUTOCHECKBOX | visible, 7, 17, 49, 10),
       control(kChangeObjectCheck, WC_BUTTON, L"Change object", BS_AUTOCHECKBOX | visible, 7, 27,
               63, 10)});
  // The name list sorts its entries and lets several be selected at once. LBS_NOINTEGRALHEIGHT
  // keeps its height exactly as given rather than rounded to whole rows.
  table.dialogs[kRemoveDialog] = dialog(
      L"Remove", frame, 186, 232,
      {control(kNameList, WC_LISTBOX, L"",
               LBS_SORT | LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                   WS_BORDER | visible,
               7, 7, 172, 201),
       control(IDOK, WC_BUTTON, L"OK", BS_DEFPUSHBUTTON | visible, 18, 209, 50, 16),
       control(IDCANCEL, WC_BUTTON, L"Cancel", BS_PUSHBUTTON | visible, 68, 209, 50, 16),
       control(kSelectAllButton, WC_BUTTON, L"Select All", BS_PUSHBUTTON | visible, 118, 209, 50,
               16)});
  // The edit is read-only, multi-line and scrolls both ways. The OK and Cancel buttons here are
  // created without WS_VISIBLE, so they start hidden.
  table.dialogs[kTextBoxDialog] = dialog(
      L"ObjectARX Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 187, 95,
      {control(kTextEdit, WC_EDIT, L"",
               ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                   WS_HSCROLL | WS_BORDER | visible,
               7, 7, 173, 81),
       control(IDOK, WC_BUTTON, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 130, 7, 50, 16),
       control(IDCANCEL, WC_BUTTON, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 130, 26, 50, 16)});
  // The table holds three templates, keyed by their dialog ids.
  return table;
}
