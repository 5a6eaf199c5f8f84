// The Favorites page and its list file.
#include "gui/GUIFavorites.h"

#include "acedads.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/CommandLine.h"
#include "gui/GUI.h"
#include "gui/ListFile.h"
#include "gui/TreeItemCommands.h"
#include "model/TextUtil.h"
#include "resources/ResourceIds.h"
#include "winuser.h"

namespace {

// Posted by the end of a label edit that left a new label empty: the item goes once the tree
// has finished with its edit.
constexpr UINT kDeleteEmptyLabel = WM_USER + 101;

}  // namespace

// Routes the tree's notifications, the tree's drop message and the deferred deletion of an empty
// label to the handlers below; every entry of the favourites menus between kFavoriteDefine and
// kFavoriteRestore reaches onMenuCommand.
BEGIN_MESSAGE_MAP(GUIFavorites, GUIListPage)
  ON_NOTIFY(NM_DBLCLK, res::kTree, &GUIFavorites::onDoubleClick)
  ON_NOTIFY(NM_RCLICK, res::kTree, &GUIFavorites::onRightClick)
  ON_NOTIFY(TVN_BEGINLABELEDIT, res::kTree, &GUIFavorites::onBeginLabelEdit)
  ON_NOTIFY(TVN_ENDLABELEDIT, res::kTree, &GUIFavorites::onEndLabelEdit)
  ON_NOTIFY(TVN_KEYDOWN, res::kTree, &GUIFavorites::onKeyDown)
  ON_MESSAGE(WM_TREE_DROP, &GUIFavorites::onDrop)
  ON_MESSAGE(kDeleteEmptyLabel, &GUIFavorites::onDeleteEmptyLabel)
  ON_COMMAND_RANGE(res::kFavoriteDefine, res::kFavoriteRestore, &GUIFavorites::onMenuCommand)
END_MESSAGE_MAP()

GUIFavorites::GUIFavorites(CWnd* parent, HINSTANCE resource)
    : GUIListPage(res::kFavoritesPage, parent, resource) {}

// Binds tree_ to the dialog's tree control. Every other method uses tree_, so this must run before
// any of them.
void GUIFavorites::DoDataExchange(CDataExchange* dx) {
  CAcUiDialog::DoDataExchange(dx);
  DDX_Control(dx, res::kTree, tree_);
}

// Walks the siblings from first and, through recursion, their children too, comparing texts with
// equalsNoCase. So "Pipe" matches "PIPE", and a label with an object's name also counts as a
// match.
bool GUIFavorites::containsText(HTREEITEM first, const std::wstring& text) const {
  for (HTREEITEM item = first; item; item = tree_.GetNextSiblingItem(item)) {
    if (equalsNoCase(tree_.GetItemText(item).GetString(), text)) return true;
    if (containsText(tree_.GetChildItem(item), text)) return true;
  }
  return false;
}

void GUIFavorites::addItem(const std::wstring& text, int kind) {
  // Without a linked Classification page nothing is appended, not even a label.
  if (!gui_) return;
  // A label, or any other kind read from a file, is appended with no duplicate check and keeps its
  // kind as item data, so updateFavorites writes that kind back.
  if (kind != FavoriteItemKind::Object) {
    HTREEITEM item = tree_.InsertItem(text.c_str(), TVI_ROOT, TVI_LAST);
    tree_.SetItemData(item, static_cast<DWORD_PTR>(kind));
    return;
  }
  // Attaches the Classification page's image list the first time an object arrives; loadFavorites
  // detaches it so that a rebuilt list is picked up.
  if (tree_.GetImageList(TVSIL_NORMAL) != gui_->imageList())
    tree_.SetImageList(gui_->imageList(), TVSIL_NORMAL);
  if (containsText(tree_.GetRootItem(), text)) return;
  // An object the Classification page cannot find is not added, so a file line naming an unknown
  // object is dropped at load time.
  if (gui_->findNode(text) < 0) return;
  int image = 0;
  int selectedImage = 0;
  // An object without an image of its own is inserted with the tree's default image.
  HTREEITEM item = gui_->getObjectImage(image, selectedImage, text)
                       ? tree_.InsertItem(text.c_str(), image, selectedImage, TVI_ROOT, TVI_LAST)
                       : tree_.InsertItem(text.c_str(), TVI_ROOT, TVI_LAST);
  tree_.SetItemData(item, FavoriteItemKind::Object);
}

void GUIFavorites::updateImages() {
  if (!gui_ || !tree_.GetSafeHwnd()) return;
  for (HTREEITEM item = tree_.GetRootItem(); item; item = tree_.GetNextSiblingItem(item)) {
    // Only object items carry images; labels are left as they are.
    if (tree_.GetItemData(item) != FavoriteItemKind::Object) continue;
    int image = 0;
    int selectedImage = 0;
    // An object that no longer has an image falls back to image 0, so it does not keep an image
    // from the old list.
    if (!gui_->getObjectImage(image, selectedImage, tree_.GetItemText(item).GetString()))
      image = selectedImage = 0;
    tree_.SetItemImage(item, image, selectedImage);
  }
}

void GUIFavorites::updateFavorites() {
  if (!gui_) return;
  std::vector<ListLine> lines;
  // Serialises the root items in their tree order, each with its kind as the line's value.
  for (HTREEITEM item = tree_.GetRootItem(); item; item = tree_.GetNextSiblingItem(item))
    lines.push_back(
        ListLine{tree_.GetItemText(item).GetString(), static_cast<int>(tree_.GetItemData(item))});
  snapshot_ = listFileText(lines);
  const std::wstring path = listFilePath(gui_->descriptionPath(), L".favorites");
  // If the description path gives no list file, the snapshot belongs to wholeListFile_, which is
  // empty unless the list was read whole.
  snapshotPath_ = path.empty() ? wholeListFile_ : path;
}

// A handle carried by a message can refer to an item deleted since, so a handle is checked here
// before use.
bool GUIFavorites::isRootItem(HTREEITEM item) const {
  if (!item) return false;
  for (HTREEITEM root = tree_.GetRootItem(); root; root = tree_.GetNextSiblingItem(root))
    if (root == item) return true;
  return false;
}

bool GUIFavorites::saveFavorites(const std::wstring& path) {
  // The snapshot is written only when both the snapshot and the loaded list belong to the path, so
  // a list read for another description never overwrites this file.
  if (!sameListFile(snapshotPath_, path)) return false;
  if (!sameListFile(listFile_, path)) return false;
  return writeListFile(snapshotPath_, snapshot_);
}

void GUIFavorites::loadFavorites(const std::wstring& path) {
  listFile_ = path;
  // wholeListFile_ is set only while the Classification page shows a description path, because
  // only then did addItem check the objects against that description.
  wholeListFile_ = gui_ && !gui_->descriptionPath().empty() ? path : std::wstring();
  snapshot_.clear();
  snapshotPath_.clear();
  tree_.DeleteAllItems();
  tree_.SetImageList(nullptr, TVSIL_NORMAL);
  const auto lines = readListFile(path);
  if (!lines) return;
  for (const ListLine& line : *lines) addItem(line.text, line.value);
}

// Posts CANCELCMD first so that a running command is ended before the draw command is sent;
// double-clicking a label does nothing.
void GUIFavorites::onDoubleClick(NMHDR*, LRESULT* result) {
  acedPostCommand(L"CANCELCMD");
  HTREEITEM item = tree_.GetSelectedItem();
  if (item && tree_.GetItemData(item) == FavoriteItemKind::Object)
    sendCommandToCurrentDocument(
        commandWithName(L"vemtrax_draw", tree_.GetItemText(item).GetString()));
  *result = 0;
}

void GUIFavorites::onRightClick(NMHDR*, LRESULT* result) {
  // The scope makes the menu resources load from this module.
  ResourceScope scope;
  CPoint cursor;
  if (HTREEITEM item = selectItemAtCursor(tree_, cursor)) {
    const bool object = tree_.GetItemData(item) == FavoriteItemKind::Object;
    showModuleMenuAt(object ? res::kFavoriteObjectMenu : res::kFavoriteLabelMenu, cursor, this);
  } else {
    // A right click on empty space starts a new label: an empty item whose text is edited at once.
    // If the edit is abandoned, onEndLabelEdit removes the item.
    HTREEITEM label = tree_.InsertItem(L"", TVI_ROOT, TVI_LAST);
    tree_.SetItemData(label, FavoriteItemKind::Label);
    tree_.EditLabel(label);
    if (isRootItem(label)) tree_.SelectItem(label);
  }
  *result = 1;
}

// Returning TRUE cancels the edit, so object names cannot be renamed; labels can.
void GUIFavorites::onBeginLabelEdit(NMHDR* header, LRESULT* result) {
  HTREEITEM item = reinterpret_cast<NMTVDISPINFO*>(header)->item.hItem;
  *result = tree_.GetItemData(item) == FavoriteItemKind::Object ? TRUE : FALSE;
}

// A label keeps its old text when the new one is empty; a new label left empty goes away,
// after the tree has finished the edit. Tabs and line breaks typed into a label become blanks,
// as the list file stores them.
void GUIFavorites::onEndLabelEdit(NMHDR* header, LRESULT* result) {
  const TVITEM& edited = reinterpret_cast<NMTVDISPINFO*>(header)->item;
  const std::wstring typed = edited.pszText ? storableListText(edited.pszText) : std::wstring();
  if (typed.empty()) {
    // The item still has no text only when it is a new label. Its deletion is posted because the
    // tree is still inside the edit.
    if (tree_.GetItemText(edited.hItem).IsEmpty())
      PostMessage(kDeleteEmptyLabel, reinterpret_cast<WPARAM>(edited.hItem));
    *result = FALSE;
  } else {
    // The tree is given the storable form of the text, not the raw typed text.
    tree_.SetItemText(edited.hItem, typed.c_str());
    *result = FALSE;  // the text is set already
  }
  updateFavorites();
}

LRESULT GUIFavorites::onDeleteEmptyLabel(WPARAM item, LPARAM) {
  auto label = reinterpret_cast<HTREEITEM>(item);
  // By the time this message arrives, the item may already be gone, may have been given a text, or
  // may be under a new edit. In any of those cases it is left alone.
  if (isRootItem(label) && tree_.GetItemText(label).IsEmpty() && !tree_.GetEditControl()) {
    tree_.DeleteItem(label);
    updateFavorites();
  }
  return 0;
}

void GUIFavorites::onKeyDown(NMHDR* header, LRESULT* result) {
  if (reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey == VK_DELETE) deleteSelected();
  *result = 0;
}

void GUIFavorites::deleteSelected() {
  // The snapshot is taken again even when nothing was selected.
  if (HTREEITEM item = tree_.GetSelectedItem()) tree_.DeleteItem(item);
  updateFavorites();
}

LRESULT GUIFavorites::onDrop(WPARAM dragged, LPARAM target) {
  auto from = reinterpret_cast<HTREEITEM>(dragged);
  auto after = reinterpret_cast<HTREEITEM>(target);
  if (!isRootItem(from)) return 0;
  // The tree cannot move an item, so the item is copied to its new place and the original is
  // deleted. A null target puts the copy last, and the kind is set on the copy explicitly.
  HTREEITEM copy = tree_.copyItem(from, TVI_ROOT, after ? after : TVI_LAST);
  tree_.SetItemData(copy, tree_.GetItemData(from));
  tree_.DeleteItem(from);
  tree_.SelectItem(copy);
  updateFavorites();
  return 0;
}

void GUIFavorites::onMenuCommand(UINT id) {
  // Both remove entries are handled here; any other id that treeMenuAction does not map is
  // ignored.
  if (id == res::kRemoveObjectFromFavorites || id == res::kRemoveLabelFromFavorites) {
    if (tree_.GetSelectedItem()) deleteSelected();
    return;
  }
  HTREEITEM item = tree_.GetSelectedItem();
  auto action = treeMenuAction(id);
  if (!item || !action) return;
  // Select always sends the object form: a favourite is drawn and selected as an object.
  sendTreeItemCommand(*action, tree_.GetItemText(item).GetString(), false);
}
