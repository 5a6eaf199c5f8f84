#pragma once
// The command strings of the pages' menus: the fixed strings of the button menus and the
// strings built from a tree item's text, shared by the Classification, Recent and Favorites
// pages.
#include <optional>
#include <string>

#include "windef.h"

class CWnd;

// A button-menu entry: its command string and whether the host frame takes the focus first.
struct ButtonCommand {
  const wchar_t* text;
  bool focusFrame;
};
std::optional<ButtonCommand> buttonMenuCommand(UINT id);

enum class TreeAction {
  Remove,
  Select,
  NormalElements,
  AbnormalElements,
  NormalObjects,
  AbnormalObjects,
  Define,
  Restore,
};
// The action of an entry of the class, object or favourite item menus.
std::optional<TreeAction> treeMenuAction(UINT id);
// The command string for an item's text; `isClass` picks the class form of Select.
std::wstring treeItemCommand(TreeAction action, const std::wstring& text, bool isClass);
// Gives the host frame the focus and sends the action's string for the text.
void sendTreeItemCommand(TreeAction action, const std::wstring& text, bool isClass);

// Shows the first popup of a module menu at a screen point, owned by the window; the chosen
// entry arrives at the owner as a command afterwards. The caller makes the module's
// resources current.
void showModuleMenuAt(UINT menuId, POINT at, CWnd* owner);
// The same at the cursor, inside a scope of the module's resources.
void showModulePopupMenu(UINT menuId, CWnd* owner);
