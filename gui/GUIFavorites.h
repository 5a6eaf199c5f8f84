#pragma once
// The Favorites page: the user's own flat list of objects to draw often, mixed with free text
// labels, ordered by drag and drop and kept in "<description>.favorites" beside the
// description file.
//
// A palette creates it as a child dialog (`page.Create(res::kFavoritesPage, palette)`) and
// links it to the Classification page with linkClassification.
#include <string>

#include "acuidialog.h"
#include "gui/CTreeCtrlEx.h"

class GUI;

// The item data of a favourite: an object or a label. Other values read from a file behave as
// labels and are written back unchanged.
enum FavoriteItemKind : int { Object = 0, Label = 1 };

class GUIFavorites : public CAcUiDialog {
 public:
  explicit GUIFavorites(CWnd* parent = nullptr, HINSTANCE resource = nullptr);

  void linkClassification(GUI* page) { gui_ = page; }
  GUI* classification() const { return gui_; }

  // Appends an item. An object must be a described object the Classification page shows and
  // not in the list yet (any letter case, labels included); other kinds are always appended.
  void addItem(const std::wstring& text, int kind);
  // Takes the snapshot that saveFavorites writes: the serialised list and the file it belongs
  // to. Called after every change of the items.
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
  const std::wstring& listFile() const { return listFile_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  LRESULT onKeepFocus(WPARAM, LPARAM) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void onDoubleClick(NMHDR* header, LRESULT* result);
  void onRightClick(NMHDR* header, LRESULT* result);
  void onBeginLabelEdit(NMHDR* header, LRESULT* result);
  void onEndLabelEdit(NMHDR* header, LRESULT* result);
  void onKeyDown(NMHDR* header, LRESULT* result);
  LRESULT onDrop(WPARAM dragged, LPARAM target);
  LRESULT onDeleteEmptyLabel(WPARAM item, LPARAM);
  void onFileButton();
  void onEditButton();
  void onCheckButton();
  void onInfoButton();
  void onMenuCommand(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  bool containsText(HTREEITEM first, const std::wstring& text) const;
  void deleteSelected();
  void showButtonMenu(UINT menuId);

  GUI* gui_ = nullptr;
  std::wstring snapshot_;
  std::wstring snapshotPath_;
  std::wstring listFile_;
  CTreeCtrlEx tree_;
};
