// The palette pages' dialog templates, menus and strings.
#include "resources/ModuleResources.h"

#include "afxmenu.h"
#include "commctrl.h"
#include "resources/ResourceIds.h"
#include "winmsg.h"
#include "winuser.h"

namespace {

// Every item is a visible child of its page: those two styles are added to whatever style the
// caller gives, so callers leave them out.
HostDialogItem control(UINT id, const wchar_t* kind, const wchar_t* text, DWORD style, short x,
                       short y, short cx, short cy, DWORD exStyle = 0) {
  return hostDialogItem(id, kind, text, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy, exStyle);
}

// All three pages share one size, 218 by 84 dialog units. DS_SETFONT makes the template carry the
// font named below; without it the font name and size would not be used.
HostDialogTemplate page(std::vector<HostDialogItem> items) {
  HostDialogTemplate t;
  t.style = WS_CHILD | DS_SETFONT;
  t.cx = 218;
  t.cy = 84;
  t.fontName = L"Tahoma";
  t.fontSize = 8;
  t.items = std::move(items);
  return t;
}

// The File, Edit, Check and Info buttons of the Recent and Favorites pages.
std::vector<HostDialogItem> listPageItems(DWORD treeStyle) {
  // Plain push buttons here, where the Classification page uses flat ones; the row is the same, 31
  // units per button with starts 32 apart (3, 35, 67, 99), one unit between neighbours.
  const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  // The tree sits below the button row: it starts at y 23 and, 56 high, ends at 79, the same
  // bottom as the Classification page's tree.
  return {control(res::kTree, WC_TREEVIEW, L"",
                  TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER | WS_HSCROLL | WS_TABSTOP | treeStyle,
                  7, 23, 204, 56),
          control(res::kListFileButton, WC_BUTTON, L"File", button, 3, 1, 31, 14),
          control(res::kListEditButton, WC_BUTTON, L"Edit", button, 35, 1, 31, 14),
          control(res::kListCheckButton, WC_BUTTON, L"Check", button, 67, 1, 31, 14),
          control(res::kListInfoButton, WC_BUTTON, L"Info", button, 99, 1, 31, 14)};
}

// A plain entry: no popup beneath it, so its list of entries is empty.
HostMenuItem entry(UINT id, const wchar_t* text) { return HostMenuItem{id, text, MF_STRING, {}}; }
// Separators carry no command, so their id is 0 and their text empty.
HostMenuItem separator() { return HostMenuItem{0, L"", MF_SEPARATOR, {}}; }

// A menu bar with one popup: the popup is what the pages show.
HostMenuTemplate popup(const wchar_t* title, std::vector<HostMenuItem> entries) {
  // The template's one top-level item is the popup; its entries become the popup's children.
  HostMenuTemplate t;
  t.items.push_back(HostMenuItem{0, title, MF_POPUP, std::move(entries)});
  return t;
}

// Menus are kept by menu id in their own map, apart from the dialogs, so kClassItemMenu and
// kClassificationPage can both be 103.
void addMenus(HostResourceTable& t) {
  using namespace res;
  t.menus[kFileMenu] = popup(L"File", {entry(kLoadDescription, L"Load Description"),
                                       entry(kReloadDescription, L"Reload Description"),
                                       separator(),
                                       entry(kGenerateTemplate, L"Generate Description Template")});
  t.menus[kEditMenu] = popup(
      L"Edit", {entry(kDefine, L"Define"), entry(kAssignProperties, L"Assign Graphical Properties"),
                entry(kRestoreProperties, L"Restore Graphical Properties"),
                entry(kDisplayOrder, L"Display Order By Priority"), separator(),
                entry(kRoundValues, L"Round Values"), entry(kRemoveAll, L"Remove All"),
                entry(kRemoveDuplicates, L"Remove Duplicates"), separator(),
                entry(kProperties, L"Properties")});
  t.menus[kCheckMenu] = popup(
      L"Check",
      {entry(kNullFieldValues, L"NULL Field Values"),
       entry(kNullRequiredFieldValues, L"NULL Required Field Values"),
       entry(kIllegalFieldValues, L"Illegal Field Values"),
       entry(kIllegalRequiredFieldValues, L"Illegal Required Field Values"), separator(),
       entry(kNormalElements, L"Normal Graphical Elements"),
       entry(kAbnormalElements, L"Abnormal Graphical Elements"), separator(),
       entry(kNormalObjects, L"Normal Objects"), entry(kAbnormalObjects, L"Abnormal Objects"),
       entry(kOwnObjects, L"Own Objects"), entry(kForeignObjects, L"Foreign Objects"), separator(),
       entry(kDuplicates, L"Duplicates")});
  t.menus[kInfoMenu] =
      popup(L"Info", {entry(kStatistics, L"Statistics"), separator(), entry(kAbout, L"About")});
  t.menus[kClassItemMenu] = popup(
      L"Class", {entry(kClassRemove, L"Remove"), entry(kClassSelect, L"Select"),
                 entry(kClassNormalElements, L"Normal Graphical Elements"),
                 entry(kClassAbnormalElements, L"Abnormal Graphical Elements"),
                 entry(kClassNormalObjects, L"Normal Objects"),
                 entry(kClassAbnormalObjects, L"Abnormal Objects")});
  t.menus[kObjectItemMenu] = popup(
      L"Object", {entry(kObjectDefine, L"Define"),
                  entry(kObjectRestore, L"Restore Graphical Properties"),
                  entry(kObjectRemove, L"Remove"), entry(kObjectSelect, L"Select"),
                  entry(kObjectNormalElements, L"Normal Graphical Elements"),
                  entry(kObjectAbnormalElements, L"Abnormal Graphical Elements"),
                  entry(kObjectNormalObjects, L"Normal Objects"),
                  entry(kObjectAbnormalObjects, L"Abnormal Objects"),
                  entry(kAddToFavorites, L"Add To Favorites")});
  t.menus[kFavoriteObjectMenu] = popup(
      L"Favorite", {entry(kFavoriteDefine, L"Define"),
                    entry(kFavoriteRestore, L"Restore Graphical Properties"),
                    entry(kFavoriteRemove, L"Remove"), entry(kFavoriteSelect, L"Select"),
                    entry(kFavoriteNormalElements, L"Normal Graphical Elements"),
                    entry(kFavoriteAbnormalElements, L"Abnormal Graphical Elements"),
                    entry(kFavoriteNormalObjects, L"Normal Objects"),
                    entry(kFavoriteAbnormalObjects, L"Abnormal Objects"), separator(),
                    entry(kRemoveObjectFromFavorites, L"Remove From Favorites")});
  t.menus[kFavoriteLabelMenu] =
      popup(L"Label", {entry(kRemoveLabelFromFavorites, L"Remove From Favorites")});
}

}  // namespace

// Each call builds a new table from nothing; attachPageResources keeps the one it builds.
HostResourceTable pageResources() {
  using namespace res;
  HostResourceTable t;
  // Only this page's buttons are flat and centred.
  const DWORD flatButton = BS_PUSHBUTTON | BS_FLAT | BS_CENTER | WS_TABSTOP;
  // The search label takes -1 cast to UINT as its id rather than an id of its own. The tree starts
  // at y 38, below the search box, and, 41 high, ends at 79 like the list pages' trees.
  t.dialogs[kClassificationPage] = page(
      {control(kFileButton, WC_BUTTON, L"File", flatButton, 3, 1, 31, 14),
       control(kEditButton, WC_BUTTON, L"Edit", flatButton, 35, 1, 31, 14),
       control(kCheckButton, WC_BUTTON, L"Check", flatButton, 67, 1, 31, 14),
       control(kInfoButton, WC_BUTTON, L"Info", flatButton, 99, 1, 31, 14),
       control(static_cast<UINT>(-1), WC_STATIC, L"Search", SS_LEFT, 4, 20, 23, 8),
       control(kSearchEdit, WC_EDIT, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 31, 22, 180, 14,
               WS_EX_CLIENTEDGE),
       control(kTree, WC_TREEVIEW, L"",
               TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                   TVS_DISABLEDRAGDROP | WS_BORDER | WS_HSCROLL | WS_TABSTOP,
               7, 38, 204, 41)});
  // Recent and Favorites differ only in TVS_EDITLABELS, which lets the Favorites tree's labels be
  // edited in place.
  t.dialogs[kRecentPage] = page(listPageItems(0));
  t.dialogs[kFavoritesPage] = page(listPageItems(TVS_EDITLABELS));
  addMenus(t);
  // The table's one string, printed when a file cannot be opened; its text has one %s.
  t.strings[kUnableToOpenString] = kUnableToOpenText;
  return t;
}

// The function-local static is built on the first call only, and C++ makes that build happen once
// even when calls race; later calls find it built, and it lives until the module is unloaded.
void attachPageResources() { static const HostModuleResources attached(pageResources()); }
