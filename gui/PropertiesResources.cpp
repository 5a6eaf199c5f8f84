// The Properties page's template and the grid's column titles, attached to the module.
#include "afxresource.h"
#include "commctrl.h"
#include "gui/PropertiesIds.h"
#include "winmsg.h"
#include "winuser.h"

namespace {

// Every control gets WS_CHILD and WS_VISIBLE added to its style and an empty caption, so the
// entries below give only the styles of their own class.
HostDialogItem control(UINT id, const wchar_t* kind, DWORD style, short x, short y, short cx,
                       short cy) {
  return hostDialogItem(id, kind, L"", style | WS_CHILD | WS_VISIBLE, x, y, cx, cy);
}

}  // namespace

// Builds a new table on each call. Entries are keyed by the ids in PropertiesIds.h, so the page
// template and the grid's column titles are found under kPropertiesPage and the title ids.
HostResourceTable propertiesResources() {
  HostResourceTable table;
  HostDialogTemplate page;
  // DS_SETFONT makes the dialog use the font named below, and that font sets the size of the
  // dialog units that the sizes and positions are given in.
  page.style = WS_CHILD | DS_SETFONT;
  page.cx = 199;
  page.cy = 248;
  page.fontName = L"Tahoma";
  page.fontSize = 8;
  page.items = {
      control(kObjectList, WC_LISTBOX,
              LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
              7, 7, 185, 29),
      control(kSplitter, WC_STATIC, SS_ETCHEDHORZ, 7, 39, 185, 8),
      control(kTableCombo, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 72, 185, 30),
      control(kPropertyGrid, WC_LISTVIEW,
              LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP, 7, 87, 185,
              154)};
  // The page and the grid control both use 105, but they do not collide: one keys the table's
  // dialogs and the other is a control id inside the page.
  table.dialogs[kPropertiesPage] = page;
  table.strings[kFieldTitle] = L"Field";
  table.strings[kTypeTitle] = L"Type";
  table.strings[kValueTitle] = L"Value";
  table.strings[kRangeTitle] = L"Range";
  table.strings[kDescriptionTitle] = L"Description";
  return table;
}

void attachPropertiesResources() {
  // A function-local static, so the resources are attached on the first call only; later calls do
  // nothing, and the attachment lasts until static objects are destroyed.
  static const HostModuleResources attached(propertiesResources());
}
