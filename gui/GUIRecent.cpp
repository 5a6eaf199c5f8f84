// The Recent page and its list file.
#include "gui/GUIRecent.h"

#include <algorithm>

#include "acedads.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/CommandLine.h"
#include "gui/GUI.h"
#include "gui/GUIFavorites.h"
#include "gui/ListFile.h"
#include "gui/TreeItemCommands.h"
#include "model/Description.h"
#include "model/TextUtil.h"
#include "resources/ResourceIds.h"
#include "winuser.h"

// Only tree double clicks, right clicks and the object menu range reach this page.
BEGIN_MESSAGE_MAP(GUIRecent, GUIListPage)
  ON_NOTIFY(NM_DBLCLK, res::kTree, &GUIRecent::onDoubleClick)
  ON_NOTIFY(NM_RCLICK, res::kTree, &GUIRecent::onRightClick)
  ON_COMMAND_RANGE(res::kObjectDefine, res::kObjectRestore, &GUIRecent::onMenuCommand)
END_MESSAGE_MAP()

GUIRecent::GUIRecent(CWnd* parent, HINSTANCE resource)
    : GUIListPage(res::kRecentPage, parent, resource) {}

BOOL GUIRecent::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  // Reserves room for the shown items only; the list itself can grow past that number.
  items_.reserve(kShownItems);
  return TRUE;
}

void GUIRecent::DoDataExchange(CDataExchange* dx) {
  CAcUiDialog::DoDataExchange(dx);
  DDX_Control(dx, res::kTree, tree_);
}

void GUIRecent::recordUse(const std::wstring& name) {
  const std::wstring key = toLowerCopy(name);
  auto it =
      std::find_if(items_.begin(), items_.end(), [&](const RecentItem& i) { return i.key == key; });
  if (it != items_.end()) {
    // A used item moves to the end of the list with its count raised. The stable sort keeps that
    // order among equal counts, and refresh walks from the end, so the latest use shows first. For
    // example, [a:1, b:2] after using a becomes [b:2, a:2], shown as a, then b.
    RecentItem used = *it;
    ++used.count;
    items_.erase(it);
    items_.push_back(used);
  } else {
    items_.push_back(RecentItem{name, key, 0});
  }
  refresh();
}

void GUIRecent::refresh() {
  if (!gui_ || !tree_.GetSafeHwnd()) return;
  tree_.DeleteAllItems();
  // The image list is attached again on every refresh, so a rebuilt list on the Classification
  // page is picked up.
  tree_.SetImageList(gui_->imageList(), TVSIL_NORMAL);
  std::stable_sort(items_.begin(), items_.end(),
                   [](const RecentItem& a, const RecentItem& b) { return a.count < b.count; });
  const Description* description = gui_->description();
  const bool judgeNames = description && !description->objects.empty();
  std::size_t position = 0;
  // The walk runs backwards so that the highest counts come first and erasing the current index
  // leaves the unvisited, lower indices in place.
  for (std::size_t i = items_.size(); i-- > 0; ++position) {
    RecentItem& item = items_[i];
    const bool known = gui_->findNode(item.key) >= 0;
    // An item is shown only when both the Classification page and the described objects know it.
    const ObjectEntry* object = known ? gui_->findDescribedObject(item.key) : nullptr;
    if (!object) {
      if (judgeNames) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Items past the shown limit stay in the list and are still saved; they just get no tree item.
    if (position >= kShownItems) continue;
    // The shown name takes the description's spelling, so a name written in another case is
    // corrected.
    item.text = object->definition.name;
    int image = 0;
    int selectedImage = 0;
    if (gui_->getObjectImage(image, selectedImage, item.key))
      tree_.InsertItem(item.text.c_str(), image, selectedImage, TVI_ROOT, TVI_LAST);
    else
      tree_.InsertItem(item.text.c_str(), TVI_ROOT, TVI_LAST);
  }
}

void GUIRecent::loadRecent(const std::wstring& path) {
  listFile_ = path;
  items_.clear();
  const auto lines = readListFile(path);
  if (!lines) return;
  // A line's value is the use count, and the key is recomputed from the text. The tree is not
  // refreshed here.
  for (const ListLine& line : *lines)
    items_.push_back(RecentItem{line.text, toLowerCopy(line.text), line.value});
}

bool GUIRecent::saveRecent(const std::wstring& path) {
  if (!gui_) return false;
  if (!sameListFile(listFile_, path)) return false;
  // The list must also belong to the description now shown, so a list loaded for another
  // description is not written over this one.
  if (!sameListFile(listFilePath(gui_->descriptionPath(), L".recent"), path)) return false;
  std::vector<ListLine> lines;
  lines.reserve(items_.size());
  // Every item is written in its current order, including items beyond the shown limit.
  for (const RecentItem& item : items_) lines.push_back(ListLine{item.text, item.count});
  return writeListFile(path, listFileText(lines));
}

void GUIRecent::onDoubleClick(NMHDR*, LRESULT* result) {
  // Ends any running command before drawing the item again.
  acedPostCommand(L"CANCELCMD");
  if (HTREEITEM item = tree_.GetSelectedItem())
    sendCommandToCurrentDocument(
        commandWithName(L"vemtrax_draw", tree_.GetItemText(item).GetString()));
  *result = 0;
}

void GUIRecent::onRightClick(NMHDR*, LRESULT* result) {
  ResourceScope scope;
  CPoint cursor;
  // A right click outside the items opens no menu.
  if (selectItemAtCursor(tree_, cursor)) showModuleMenuAt(res::kObjectItemMenu, cursor, this);
  *result = 1;
}

void GUIRecent::onMenuCommand(UINT id) {
  // Only the entries up to kObjectAbnormalObjects, Restore and Add to Favorites are acted on; any
  // other id of the range is ignored.
  const bool objectMenuEntry =
      id <= res::kObjectAbnormalObjects || id == res::kObjectRestore || id == res::kAddToFavorites;
  HTREEITEM item = objectMenuEntry ? tree_.GetSelectedItem() : nullptr;
  if (!item) return;
  const std::wstring text = tree_.GetItemText(item).GetString();
  if (id == res::kAddToFavorites) {
    if (gui_ && gui_->favorites()) {
      gui_->favorites()->addItem(text, FavoriteItemKind::Object);
      // Takes the Favorites snapshot at once, so the next saveFavorites writes the added item.
      gui_->favorites()->updateFavorites();
    }
    return;
  }
  // Select always sends the object form: the Recent page lists objects only.
  if (auto action = treeMenuAction(id)) sendTreeItemCommand(*action, text, false);
}
