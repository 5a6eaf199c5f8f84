#pragma once
// What the Recent and Favorites pages share: the link to the Classification page, the File,
// Edit, Check and Info buttons and the tree filling the page. Each page keeps its own tree, its
// items and its list file's format.
#include <string>

#include "afxcmn.h"
#include "gui/GUIPalettePage.h"

class GUI;

class GUIListPage : public GUIPalettePage {
 public:
  void linkClassification(GUI* page) { gui_ = page; }
  GUI* classification() const { return gui_; }
  const std::wstring& listFile() const { return listFile_; }

 protected:
  GUIListPage(UINT templateId, CWnd* parent, HINSTANCE resource);

  void OnSize(UINT type, int cx, int cy);
  void onFileButton();
  void onEditButton();
  void onCheckButton();
  void onInfoButton();
  DECLARE_MESSAGE_MAP()

  // Selects the tree's item under the cursor and returns it (null when there is none); cursor
  // gets the cursor's screen position, where a context menu opens.
  HTREEITEM selectItemAtCursor(CTreeCtrl& tree, CPoint& cursor);

  GUI* gui_ = nullptr;
  std::wstring listFile_;

 private:
  void showButtonMenu(UINT menuId);
};
