#pragma once
// The Favorites page: the user's own flat list of objects to draw often, mixed with free text
// labels, ordered by drag and drop and kept in "<description>.favorites" beside the
// description file.
//
// A palette creates it as a child dialog (`page.Create(res::kFavoritesPage, palette)`) and
// links it to the Classification page with linkClassification.
#include <string>

#include "gui/CTreeCtrlEx.h"
#include "gui/GUIListPage.h"

// The item data of a favourite: an object or a label. Other values read from a file behave as
// labels and are written back unchanged.
enum FavoriteItemKind : int { Object = 0, Label = 1 };

class GUIFavorites : public GUIListPage {
 public:
  explicit GUIFavorites(CWnd* parent = nullptr, HINSTANCE resource = nullptr);

  // Appends an item. An object must be a name the Classification page shows (an object or a
  // class) and not in the list yet (any letter case, labels included); other kinds are always
  // appended.
  void addItem(const std::wstring& text, int kind);
  // Takes the snapshot that saveFavorites writes: the serialised list and the file it belongs
  // to. Called after every change of the items. While the description could not be read, a
  // list read whole beside it still belongs to its file.
  void updateFavorites();
  // Writes the snapshot to the path when it was taken for that path and the list was read from
  // it (letter case ignored); false when nothing was written.
  bool saveFavorites(const std::wstring& path);
  // Replaces the list by the file's items (an empty list when it cannot be opened).
  void loadFavorites(const std::wstring& path);
  void refresh() {}
  // Gives the object items the images of the Classification page's rebuilt image list.
  void updateImages();

  CTreeCtrlEx& tree() { return tree_; }
  const std::wstring& snapshot() const { return snapshot_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

  void onDoubleClick(NMHDR* header, LRESULT* result);
  void onRightClick(NMHDR* header, LRESULT* result);
  void onBeginLabelEdit(NMHDR* header, LRESULT* result);
  void onEndLabelEdit(NMHDR* header, LRESULT* result);
  void onKeyDown(NMHDR* header, LRESULT* result);
  LRESULT onDrop(WPARAM dragged, LPARAM target);
  LRESULT onDeleteEmptyLabel(WPARAM item, LPARAM);
  void onMenuCommand(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  bool containsText(HTREEITEM first, const std::wstring& text) const;
  // Whether the item is still in the tree (every item is a root item).
  bool isRootItem(HTREEITEM item) const;
  void deleteSelected();

  std::wstring snapshot_;
  std::wstring snapshotPath_;
  // The list file when it was read with a description that knew its objects: no item was
  // dropped, so the list may replace the file even while a later reading has failed.
  std::wstring wholeListFile_;
  CTreeCtrlEx tree_;
};
