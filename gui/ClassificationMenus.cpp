// The Classification page's menus: the four button menus, the tree's context menus and the
// commands they send.
#include "afxwin.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/CommandLine.h"
#include "gui/GUI.h"
#include "gui/GUIFavorites.h"
#include "gui/TreeItemCommands.h"
#include "resources/ResourceIds.h"
#include "winuser.h"

void GUI::showButtonMenu(UINT menuId) { showModulePopupMenu(menuId, this); }

void GUI::onFileButton() { showButtonMenu(res::kFileMenu); }
void GUI::onEditButton() { showButtonMenu(res::kEditMenu); }
void GUI::onCheckButton() { showButtonMenu(res::kCheckMenu); }
void GUI::onInfoButton() { showButtonMenu(res::kInfoMenu); }

// A class item shows the class menu, a leaf naming a described object the object menu, any
// other item nothing.
void GUI::onRightClick(NMHDR*, LRESULT* result) {
  ResourceScope scope;
  CPoint cursor;
  GetCursorPos(&cursor);
  CPoint client = cursor;
  tree_.ScreenToClient(&client);
  HTREEITEM item = tree_.HitTest(client);
  if (item && tree_.ItemHasChildren(item)) {
    tree_.SelectItem(item);
    showModuleMenuAt(res::kClassItemMenu, cursor, this);
  } else if (isObjectItem(item)) {
    tree_.SelectItem(item);
    showModuleMenuAt(res::kObjectItemMenu, cursor, this);
  }
  *result = 1;
}

void GUI::onMenuCommand(UINT id) {
  if (auto command = buttonMenuCommand(id)) {
    if (command->focusFrame) focusHostFrame();
    sendCommandToCurrentDocument(command->text);
    return;
  }
  // The Favorites page's own entries lie inside this range; they are not this page's.
  if (id >= res::kFavoriteDefine && id <= res::kFavoriteRestore) return;
  HTREEITEM item = tree_.GetSelectedItem();
  if (!item) return;
  const std::wstring text = tree_.GetItemText(item).GetString();
  if (id == res::kAddToFavorites) {
    if (favorites_) {
      favorites_->addItem(text, FavoriteItemKind::Object);
      favorites_->updateFavorites();
    }
    return;
  }
  auto action = treeMenuAction(id);
  if (!action) return;
  const bool isClass = tree_.ItemHasChildren(item) != FALSE;
  if ((*action == TreeAction::Define || *action == TreeAction::Restore) && !isObjectItem(item))
    return;
  sendTreeItemCommand(*action, text, isClass);
}
