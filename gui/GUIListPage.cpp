// The frame of the Recent and Favorites pages.
#include "gui/GUIListPage.h"

#include "gui/GUI.h"
#include "resources/ResourceIds.h"
#include "winuser.h"

// The page resizes its tree, and each of the four buttons opens its menu on the Classification
// page.
BEGIN_MESSAGE_MAP(GUIListPage, GUIPalettePage)
  ON_WM_SIZE()
  ON_BN_CLICKED(res::kListFileButton, &GUIListPage::onFileButton)
  ON_BN_CLICKED(res::kListEditButton, &GUIListPage::onEditButton)
  ON_BN_CLICKED(res::kListCheckButton, &GUIListPage::onCheckButton)
  ON_BN_CLICKED(res::kListInfoButton, &GUIListPage::onInfoButton)
END_MESSAGE_MAP()

GUIListPage::GUIListPage(UINT templateId, CWnd* parent, HINSTANCE resource)
    : GUIPalettePage(templateId, parent, resource) {}

void GUIListPage::OnSize(UINT type, int cx, int cy) {
  CAcUiDialog::OnSize(type, cx, cy);
  // The tree fills the page below the 28-pixel button row with a 5-pixel margin. For example, a
  // 200 by 300 page gives a tree of 190 by 267 at (5, 28).
  if (CWnd* tree = GetDlgItem(res::kTree)) tree->MoveWindow(5, 28, cx - 10, cy - 33);
}

// The hit test runs on the cursor's current position in the tree's client coordinates, while the
// caller gets the screen position that context menus need.
HTREEITEM GUIListPage::selectItemAtCursor(CTreeCtrl& tree, CPoint& cursor) {
  GetCursorPos(&cursor);
  CPoint client = cursor;
  tree.ScreenToClient(&client);
  HTREEITEM item = tree.HitTest(client);
  if (item) tree.SelectItem(item);
  return item;
}

void GUIListPage::showButtonMenu(UINT menuId) {
  // Without a linked Classification page the buttons do nothing.
  if (gui_) gui_->showButtonMenu(menuId);
}
void GUIListPage::onFileButton() { showButtonMenu(res::kFileMenu); }
void GUIListPage::onEditButton() { showButtonMenu(res::kEditMenu); }
void GUIListPage::onCheckButton() { showButtonMenu(res::kCheckMenu); }
void GUIListPage::onInfoButton() { showButtonMenu(res::kInfoMenu); }
