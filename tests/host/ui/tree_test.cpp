// Tree views in a dialog: label editing (refusal, Enter, Esc, deleting the edited item), double
// and right clicks, Delete key, the gesture a drag plays on the tree, drag images and the drop
// highlight.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acuidialog.h"
#include "afxtreectrl.h"
#include "hostui.h"
#include "ui_testing.h"

namespace {

constexpr UINT kPage = 500;

std::vector<std::wstring> g_log;

// Null maps to "nothing", which is what a drag released below the last item logs.
std::wstring textOf(const CTreeCtrl& tree, HTREEITEM item) {
  return item ? std::wstring(tree.GetItemText(item).GetString()) : L"nothing";
}

// Records the gesture the host plays on a tree: where a drag starts, the items the mouse
// crosses with the button down and the item it is released over.
class GestureTree : public CTreeCtrl {
 public:
  // While a label editor exists, Enter and Esc are dispatched straight to it and TRUE stops
  // further translation, so the dialog never turns them into IDOK or IDCANCEL and they end the
  // edit instead.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && GetEditControl() &&
        (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
      ::TranslateMessage(msg);
      ::DispatchMessage(msg);
      return TRUE;
    }
    return CTreeCtrl::PreTranslateMessage(msg);
  }
  // Logs the dragged item and the item at the drag point, then switches on logging of moves and of
  // the release.
  void onBeginDrag(NMHDR* header, LRESULT* result) {
    *result = 0;
    auto* info = reinterpret_cast<NMTREEVIEW*>(header);
    g_log.push_back(L"begin drag " + textOf(*this, info->itemNew.hItem) + L" under " +
                    textOf(*this, HitTest(info->ptDrag)));
    dragging_ = true;
  }
  void OnMouseMove(UINT flags, CPoint point) {
    // Only moves with the left button down during a drag are part of the gesture.
    if (dragging_ && (flags & MK_LBUTTON))
      g_log.push_back(L"move over " + textOf(*this, HitTest(point)));
    CTreeCtrl::OnMouseMove(flags, point);
  }
  void OnLButtonUp(UINT flags, CPoint point) {
    // The base handler runs first; a release without a begun drag is not logged.
    CTreeCtrl::OnLButtonUp(flags, point);
    if (!dragging_) return;
    dragging_ = false;
    g_log.push_back(L"release over " + textOf(*this, HitTest(point)));
  }
  DECLARE_MESSAGE_MAP()

 private:
  bool dragging_ = false;
};

BEGIN_MESSAGE_MAP(GestureTree, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &GestureTree::onBeginDrag)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class Page : public CAcUiDialog {
 public:
  Page() : CAcUiDialog(kPage) {}
  // Bound to the tree with id 102 by DDX_Control, so TVN_BEGINDRAG and the mouse messages go
  // through GestureTree's map.
  GestureTree tree;
  // When set, ending a label edit deletes the edited item.
  bool deleteOnEnd = false;
  void DoDataExchange(CDataExchange* dx) override {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, 102, tree);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Enter and Esc reaching the page are logged and swallowed, so the page stays open.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
      g_log.push_back(LOWORD(wParam) == IDOK ? L"page IDOK" : L"page IDCANCEL");
      return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
  }
  void onBeginEdit(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    g_log.push_back(L"begin edit " + std::wstring(tree.GetItemText(info->item.hItem).GetString()));
    *result = info->item.lParam == 0 ? TRUE : FALSE;  // data 0: the label is fixed
  }
  void onEndEdit(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    // pszText is null when the edit is cancelled; the editor still exists while this notification
    // runs.
    g_log.push_back(L"end edit " +
                    std::wstring(info->item.pszText ? info->item.pszText : L"(null)") +
                    (tree.GetEditControl() ? L" editor alive" : L""));
    // Deleting the item from inside the end-edit notification is allowed, and the item is gone
    // afterwards.
    if (deleteOnEnd) tree.DeleteItem(info->item.hItem);
    *result = TRUE;
  }
  void onDblClk(NMHDR*, LRESULT* result) {
    HTREEITEM h = tree.GetSelectedItem();
    g_log.push_back(L"dblclk " + std::wstring(h ? tree.GetItemText(h).GetString() : L"none"));
    *result = 0;
  }
  void onRClick(NMHDR*, LRESULT* result) {
    // NM_RCLICK carries no point, so the cursor position is read and turned into tree client
    // coordinates; "space" means no item lies under it.
    CPoint p;
    GetCursorPos(&p);
    tree.ScreenToClient(&p);
    HTREEITEM h = tree.HitTest(p);
    g_log.push_back(L"rclick " + std::wstring(h ? tree.GetItemText(h).GetString() : L"space"));
    *result = 1;
  }
  void onKey(NMHDR* header, LRESULT* result) {
    // TVN_KEYDOWN reaches the page for every key; only Delete is logged.
    if (reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey == VK_DELETE) g_log.push_back(L"delete key");
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CAcUiDialog)
  ON_NOTIFY(TVN_BEGINLABELEDIT, 102, &Page::onBeginEdit)
  ON_NOTIFY(TVN_ENDLABELEDIT, 102, &Page::onEndEdit)
  ON_NOTIFY(NM_DBLCLK, 102, &Page::onDblClk)
  ON_NOTIFY(NM_RCLICK, 102, &Page::onRClick)
  ON_NOTIFY(TVN_KEYDOWN, 102, &Page::onKey)
END_MESSAGE_MAP()

HostResourceTable resources() {
  HostDialogTemplate page;
  page.style = WS_CHILD | WS_VISIBLE;
  page.cx = 200;
  page.cy = 150;
  // TVS_EDITLABELS lets EditLabel open an editor; the tree sits at 7, 23 and is 180 x 100 dialog
  // units.
  page.items.push_back(host::testing::dialogItem(102, WC_TREEVIEW, L"",
                                                 TVS_HASBUTTONS | TVS_EDITLABELS, 7, 23, 180, 100));
  HostResourceTable t;
  t.dialogs[kPage] = page;
  return t;
}

class TreeTest : public ::testing::Test {
 protected:
  // Each test starts with an empty log, a visible parent, the page as its child and three root
  // items, Alpha, Beta and Gamma, appended in that order, all with data 1 so their labels can be
  // edited.
  void SetUp() override {
    g_log.clear();
    parent.CreateEx(0, L"Palette", L"", WS_OVERLAPPED | WS_VISIBLE, RECT{100, 100, 500, 500},
                    nullptr, 0);
    ASSERT_TRUE(page.Create(kPage, &parent));
    a = page.tree.InsertItem(L"Alpha");
    b = page.tree.InsertItem(L"Beta");
    c = page.tree.InsertItem(L"Gamma");
    for (HTREEITEM h : {a, b, c}) page.tree.SetItemData(h, 1);
  }
  // Walks the top-level items forward from the root and puts ";" after each label, so children
  // never appear.
  std::wstring texts() {
    std::wstring out;
    for (HTREEITEM h = page.tree.GetRootItem(); h; h = page.tree.GetNextSiblingItem(h))
      out += std::wstring(page.tree.GetItemText(h).GetString()) + L";";
    return out;
  }
  host::testing::UiFixture ui{resources()};
  CWnd parent;
  Page page;
  HTREEITEM a{}, b{}, c{};
};

// Each item keeps its place among its siblings: inserting at either end, after an item, in
// sorted order, and deleting, both ways of stepping see the same order.
TEST_F(TreeTest, SiblingsKeepTheirOrderThroughInsertsAndDeletes) {
  CTreeCtrl& tree = page.tree;
  // Finds the last sibling, then walks backwards prepending each label; the result matches texts()
  // only if the forward and backward links agree.
  auto backwards = [&] {
    std::wstring out;
    HTREEITEM last = tree.GetRootItem();
    while (HTREEITEM next = tree.GetNextSiblingItem(last)) last = next;
    for (HTREEITEM h = last; h; h = tree.GetPrevSiblingItem(h))
      out = std::wstring(tree.GetItemText(h).GetString()) + L";" + out;
    return out;
  };
  // Each step changes the tree and gives the order both walks must then see: TVI_SORT puts Bravo
  // between Beta and Gamma, TVI_FIRST puts First at the front, an item handle as the position
  // inserts right after that item, and a child of Alpha leaves the top level unchanged.
  struct Step {
    std::function<void()> act;
    const wchar_t* order;
  } steps[] = {
      {[&] { tree.InsertItem(L"Bravo", 0, 0, TVI_ROOT, TVI_SORT); }, L"Alpha;Beta;Bravo;Gamma;"},
      {[&] { tree.InsertItem(L"First", 0, 0, TVI_ROOT, TVI_FIRST); },
       L"First;Alpha;Beta;Bravo;Gamma;"},
      {[&] { tree.InsertItem(L"AfterBeta", 0, 0, TVI_ROOT, b); },
       L"First;Alpha;Beta;AfterBeta;Bravo;Gamma;"},
      {[&] { tree.DeleteItem(b); }, L"First;Alpha;AfterBeta;Bravo;Gamma;"},
      {[&] { tree.DeleteItem(c); }, L"First;Alpha;AfterBeta;Bravo;"},
      {[&] { tree.InsertItem(L"Child", 0, 0, a, TVI_LAST); }, L"First;Alpha;AfterBeta;Bravo;"},
      {[&] { tree.InsertItem(L"Last", 0, 0, TVI_ROOT, a); }, L"First;Alpha;Last;AfterBeta;Bravo;"},
  };
  // Both directions are checked after every step, so a broken link shows at the step that made it.
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(texts(), step.order);
    EXPECT_EQ(backwards(), step.order);
  }
  // The only child of Alpha has no siblings and points back to Alpha as its parent.
  HTREEITEM child = tree.GetChildItem(a);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(tree.GetNextSiblingItem(child), nullptr);
  EXPECT_EQ(tree.GetPrevSiblingItem(child), nullptr);
  EXPECT_EQ(tree.GetParentItem(child), a);
}

TEST_F(TreeTest, LabelEditsEndWithEnterOrEscAndTheirResultDecides) {
  // cancel picks Esc over Enter, typed is the text entered, logged is the expected end-edit entry
  // and after is the expected list of labels.
  struct Case {
    bool cancel;
    const wchar_t* typed;
    const wchar_t* logged;
    const wchar_t* after;
  } cases[] = {
      {false, L"Delta", L"end edit Delta editor alive", L"Delta;Beta;Gamma;"},
      {true, L"", L"end edit (null) editor alive", L"Alpha;Beta;Gamma;"},
  };
  for (const Case& k : cases) {
    // Restores Alpha's label, since the first case renames it to Delta.
    page.tree.SetItemText(a, L"Alpha");
    g_log.clear();
    ASSERT_NE(page.tree.EditLabel(a), nullptr);
    ASSERT_NE(page.tree.GetEditControl(), nullptr);
    // Types the text and ends the edit with Enter, or with Esc when cancel is true; the editor is
    // gone afterwards.
    EXPECT_TRUE(host::ui::finishLabelEdit(&page.tree, k.typed, k.cancel));
    EXPECT_EQ(page.tree.GetEditControl(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::wstring>{L"begin edit Alpha",
                                                k.logged}));  // the page saw no IDOK/IDCANCEL
    EXPECT_EQ(texts(), k.after);
  }
}

TEST_F(TreeTest, BeginLabelEditCanRefuseAndEndLabelEditMayDeleteTheItem) {
  // Data 0 makes onBeginEdit refuse, so EditLabel returns null and no editor opens.
  page.tree.SetItemData(b, 0);
  EXPECT_EQ(page.tree.EditLabel(b), nullptr);
  EXPECT_EQ(page.tree.GetEditControl(), nullptr);
  page.deleteOnEnd = true;
  ASSERT_NE(page.tree.EditLabel(a), nullptr);
  // Zeta is accepted, but onEndEdit deletes the item, so neither Alpha nor Zeta remains and two
  // items are left.
  EXPECT_TRUE(host::ui::finishLabelEdit(&page.tree, L"Zeta", false));
  EXPECT_EQ(texts(), L"Beta;Gamma;");
  EXPECT_FALSE(page.tree.hasItem(a));
  EXPECT_EQ(page.tree.GetCount(), 2u);
}

TEST_F(TreeTest, ClicksAndKeysReachThePageAsNotifications) {
  // The double click selects Beta, which onDblClk reads back through GetSelectedItem.
  EXPECT_TRUE(host::ui::doubleClickTreeItem(&page.tree, b));
  EXPECT_TRUE(host::ui::rightClickTreeItem(&page.tree, c));
  // Null clicks the empty space below the items.
  EXPECT_TRUE(host::ui::rightClickTreeItem(&page.tree, nullptr));
  EXPECT_TRUE(host::ui::pressKey(VK_DELETE, &page.tree));
  EXPECT_TRUE(host::ui::pressKey(VK_RETURN, &page.tree));  // Enter in a page: WM_COMMAND IDOK
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"dblclk Beta", L"rclick Gamma", L"rclick space",
                                              L"delete key", L"page IDOK"}));
  EXPECT_EQ(page.tree.GetSelectedItem(), b);  // a right click does not select
}

TEST_F(TreeTest, ADragStartsOnTheItemAndIsReleasedOverTheTarget) {
  // Holds pointers to the fixture's handles; each gesture is a begin, two moves and a release.
  struct Case {
    HTREEITEM* from;
    HTREEITEM* onto;
    std::vector<std::wstring> gesture;
  } cases[] = {
      {&c,
       &a,
       {L"begin drag Gamma under Gamma", L"move over Beta", L"move over Alpha",
        L"release over Alpha"}},
      {&b,
       &b,
       {L"begin drag Beta under Beta", L"move over Beta", L"move over Beta", L"release over Beta"}},
  };
  // From Gamma to Alpha the mouse crosses Beta and then Alpha, while dragging Beta onto itself
  // moves over Beta twice.
  for (const Case& k : cases) {
    g_log.clear();
    EXPECT_TRUE(host::ui::dragTreeItem(&page.tree, *k.from, *k.onto));
    EXPECT_EQ(g_log, k.gesture);
  }
  g_log.clear();
  EXPECT_TRUE(host::ui::dragTreeItem(&page.tree, a, nullptr));  // below the last item
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.front(), L"begin drag Alpha under Alpha");
  EXPECT_EQ(g_log.back(), L"release over nothing");
}

TEST_F(TreeTest, ADragImageRecordsItsCallsAndTheDropTargetIsHighlighted) {
  // CreateDragImage hands back a new image list that the caller owns, so unique_ptr frees it.
  std::unique_ptr<CImageList> images(page.tree.CreateDragImage(c));
  ASSERT_NE(images, nullptr);
  // A reference to the recorded state, read again after the calls below.
  const auto& drag = host::ui::dragImageState();
  EXPECT_TRUE(images->BeginDrag(0, CPoint(-15, -15)));
  EXPECT_TRUE(CImageList::DragEnter(nullptr, CPoint(1, 2)));
  // BeginDrag starts the drag and DragEnter shows the image.
  EXPECT_TRUE(drag.dragging && drag.shown);
  // The drop highlight is kept apart from the selection and is cleared by passing null.
  page.tree.SelectDropTarget(a);
  EXPECT_EQ(page.tree.GetDropHilightItem(), a);
  CImageList::DragLeave(nullptr);
  CImageList::EndDrag();
  page.tree.SelectDropTarget(nullptr);
  EXPECT_EQ(page.tree.GetDropHilightItem(), nullptr);
  // EndDrag ends the drag; calls keeps each call with its arguments, in order.
  EXPECT_FALSE(drag.dragging);
  EXPECT_EQ(drag.calls, (std::vector<std::wstring>{L"BeginDrag 0 -15,-15", L"DragEnter 1,2",
                                                   L"DragLeave", L"EndDrag"}));
}

TEST_F(TreeTest, DeletingTheWholeTreeByMessageAndFindingItemsByPath) {
  // The child gets image 2 and selected image 3.
  HTREEITEM child = page.tree.InsertItem(L"Child", 2, 3, b);
  // The path is matched label by label from the root down, separated by "/", regardless of case.
  EXPECT_EQ(host::ui::findTreeItem(&page.tree, L"beta/child"), child);
  int image = 0, selected = 0;
  EXPECT_TRUE(page.tree.GetItemImage(child, image, selected));
  // Packs both values into one number: 2 * 10 + 3 = 23.
  EXPECT_EQ(image * 10 + selected, 23);
  EXPECT_TRUE(page.tree.ItemHasChildren(b));
  page.tree.SelectItem(child);
  // Sent as a message with TVI_ROOT, this deletes every item, the child under Beta too, and clears
  // the selection.
  page.SendDlgItemMessage(102, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(page.tree.GetCount(), 0u);
  EXPECT_EQ(page.tree.GetSelectedItem(), nullptr);
}

}  // namespace
