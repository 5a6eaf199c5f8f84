// The menus' command strings.
#include "gui/TreeItemCommands.h"

#include <map>

#include "afxwin.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/CommandLine.h"
#include "resources/ResourceIds.h"
#include "winuser.h"

// Each command string carries its own trailing line feed, so it is sent as complete input. Only
// load, reload, properties and about leave the frame's focus alone (false). An id not in the table
// gives nullopt, and the caller can then skip the entry.
std::optional<ButtonCommand> buttonMenuCommand(UINT id) {
  using namespace res;
  // Built once, on the first call; C++ makes this initialisation thread-safe.
  static const std::map<UINT, ButtonCommand> commands = {
      {kLoadDescription, {L"vemtrax_load\n", false}},
      {kReloadDescription, {L"vemtrax_reload\n", false}},
      {kGenerateTemplate, {L"vemtrax_template\n", true}},
      {kDefine, {L"vemtrax_classify_auto 0\n", true}},
      {kAssignProperties, {L"vemtrax_classify_auto 1\n", true}},
      {kRestoreProperties, {L"vemtrax_restore \n", true}},
      {kDisplayOrder, {L"vemtrax_sort\n", true}},
      {kRoundValues, {L"vemtrax_round\n", true}},
      {kRemoveAll, {L"vemtrax_remove_all\n", true}},
      {kRemoveDuplicates, {L"vemtrax_del_duplicates\n", true}},
      {kProperties, {L"vemtrax_properties\n", false}},
      {kNullFieldValues, {L"vemtrax_sel_null 1\n", true}},
      {kNullRequiredFieldValues, {L"vemtrax_sel_null 0\n", true}},
      {kIllegalFieldValues, {L"vemtrax_assert 1\n", true}},
      {kIllegalRequiredFieldValues, {L"vemtrax_assert 0\n", true}},
      {kNormalElements, {L"vemtrax_sel_all 1 0 1\n", true}},
      {kAbnormalElements, {L"vemtrax_sel_all 1 0 0\n", true}},
      {kNormalObjects, {L"vemtrax_sel_all 1 1 1\n", true}},
      {kAbnormalObjects, {L"vemtrax_sel_all 1 1 0\n", true}},
      {kOwnObjects, {L"vemtrax_sel_all 0 1 1\n", true}},
      {kForeignObjects, {L"vemtrax_sel_classified 0\n", true}},
      {kDuplicates, {L"vemtrax_sel_duplicates\n", true}},
      {kStatistics, {L"vemtrax_stat\n", true}},
      {kAbout, {L"vemtrax_about\n", false}},
  };
  auto it = commands.find(id);
  if (it == commands.end()) return std::nullopt;
  return it->second;
}

// The class, object and favourite menus map their own ids onto the same actions. The class menu
// has no Define or Restore entry, so those actions come only from object and favourite items.
std::optional<TreeAction> treeMenuAction(UINT id) {
  using namespace res;
  static const std::map<UINT, TreeAction> actions = {
      {kClassRemove, TreeAction::Remove},
      {kClassSelect, TreeAction::Select},
      {kClassNormalElements, TreeAction::NormalElements},
      {kClassAbnormalElements, TreeAction::AbnormalElements},
      {kClassNormalObjects, TreeAction::NormalObjects},
      {kClassAbnormalObjects, TreeAction::AbnormalObjects},
      {kObjectDefine, TreeAction::Define},
      {kObjectRestore, TreeAction::Restore},
      {kObjectRemove, TreeAction::Remove},
      {kObjectSelect, TreeAction::Select},
      {kObjectNormalElements, TreeAction::NormalElements},
      {kObjectAbnormalElements, TreeAction::AbnormalElements},
      {kObjectNormalObjects, TreeAction::NormalObjects},
      {kObjectAbnormalObjects, TreeAction::AbnormalObjects},
      {kFavoriteDefine, TreeAction::Define},
      {kFavoriteRestore, TreeAction::Restore},
      {kFavoriteRemove, TreeAction::Remove},
      {kFavoriteSelect, TreeAction::Select},
      {kFavoriteNormalElements, TreeAction::NormalElements},
      {kFavoriteAbnormalElements, TreeAction::AbnormalElements},
      {kFavoriteNormalObjects, TreeAction::NormalObjects},
      {kFavoriteAbnormalObjects, TreeAction::AbnormalObjects},
  };
  auto it = actions.find(id);
  if (it == actions.end()) return std::nullopt;
  return it->second;
}

// Only Select depends on isClass. For example, Select on a class item "Road" uses
// vemtrax_sel_class, and on an object item it uses vemtrax_sel. The three flags of vemtrax_sel_ext
// match those of the vemtrax_sel_all button entries for the same selection, such as {1, 0, 1} for
// normal elements.
std::wstring treeItemCommand(TreeAction action, const std::wstring& text, bool isClass) {
  switch (action) {
    case TreeAction::Remove: return commandWithName(L"vemtrax_remove", text);
    case TreeAction::Select:
      return commandWithName(isClass ? L"vemtrax_sel_class" : L"vemtrax_sel", text);
    case TreeAction::NormalElements: return commandWithName(L"vemtrax_sel_ext", text, {1, 0, 1});
    case TreeAction::AbnormalElements: return commandWithName(L"vemtrax_sel_ext", text, {1, 0, 0});
    case TreeAction::NormalObjects: return commandWithName(L"vemtrax_sel_ext", text, {1, 1, 1});
    case TreeAction::AbnormalObjects: return commandWithName(L"vemtrax_sel_ext", text, {1, 1, 0});
    case TreeAction::Define: return commandWithName(L"vemtrax_classify", text);
    case TreeAction::Restore: return commandWithName(L"vemtrax_restore", text);
  }
  // None of the listed actions reach this line; a value outside the enumeration gives an empty
  // string.
  return {};
}

void sendTreeItemCommand(TreeAction action, const std::wstring& text, bool isClass) {
  // The frame takes the focus before the command text is sent to the current document.
  focusHostFrame();
  sendCommandToCurrentDocument(treeItemCommand(action, text, isClass));
}

void showModuleMenuAt(UINT menuId, POINT at, CWnd* owner) {
  CMenu menu;
  // LoadMenu reads from the resource handle that is current at the call. If the menu is not found,
  // nothing is shown.
  if (!menu.LoadMenu(menuId)) return;
  // With flags 0 and no TPM_RETURNCMD, the menu aligns its top-left corner at the point and posts
  // the chosen entry to the owner as WM_COMMAND, instead of returning it.
  if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(0, at.x, at.y, owner);
  menu.DestroyMenu();
}

void showModulePopupMenu(UINT menuId, CWnd* owner) {
  // The scope lasts until the function returns, so it covers the LoadMenu call inside
  // showModuleMenuAt.
  ResourceScope scope;
  POINT cursor{};
  // GetCursorPos gives screen coordinates, as TrackPopupMenu expects. If it fails, the cursor
  // stays at {0, 0}, and the menu opens at the screen's top-left corner.
  GetCursorPos(&cursor);
  showModuleMenuAt(menuId, cursor, owner);
}
