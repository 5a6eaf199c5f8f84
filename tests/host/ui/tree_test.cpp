// Tree views in a dialog: label editing (refusal, Enter, Esc, deleting the edited item), double
// and right clicks, Delete key, and drag and drop with a drag-and-drop tree as the pages build it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acuidialog.h"
#include "afxtreectrl.h"
#include "hostui.h"
#include "ui_testing.h"

namespace {

constexpr UINT kPage = 500;
constexpr UINT kDrop = WM_USER + 100;

std::vector<std::wstring> g_log;

// Drags items within the tree and reports the drop to the parent, as the pages' tree does.
class DragTree : public CTreeCtrl {
 public:
  ~DragTree() override { delete dragImages_; }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && GetEditControl() && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
      ::TranslateMessage(msg);
      ::DispatchMessage(msg);
      return TRUE;
    }
    return CTreeCtrl::PreTranslateMessage(msg);
  }
  void onBeginDrag(NMHDR* header, LRESULT* result) {
    *result = 0;
    auto* info = reinterpret_cast<NMTREEVIEW*>(header);
    dragged_ = info->itemNew.hItem;
    target_ = nullptr;
    dragImages_ = CreateDragImage(dragged_);
    if (!dragImages_) return;
    dragging_ = true;
    dragImages_->BeginDrag(0, CPoint(-15, -15));
    CPoint p = info->ptDrag;
    ClientToScreen(&p);
    CImageList::DragEnter(nullptr, p);
    SetCapture();
  }
  void OnMouseMove(UINT flags, CPoint point) {
    if (dragging_) {
      CPoint screen = point;
      ClientToScreen(&screen);
      CImageList::DragMove(screen);
      HTREEITEM hit = HitTest(point);
      if (hit != target_) {
        CImageList::DragShowNolock(FALSE);
        SelectDropTarget(hit);
        target_ = hit;
        CImageList::DragShowNolock(TRUE);
        g_log.push_back(L"drop highlight " + std::wstring(hit ? GetItemText(hit).GetString() : L"none"));
      }
    }
    CTreeCtrl::OnMouseMove(flags, point);
  }
  void OnLButtonUp(UINT flags, CPoint point) {
    CTreeCtrl::OnLButtonUp(flags, point);
    if (!dragging_) return;
    dragging_ = false;
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    ReleaseCapture();
    delete dragImages_;
    dragImages_ = nullptr;
    SelectDropTarget(nullptr);
    if (target_ == dragged_) return;
    GetParent()->SendMessage(kDrop, reinterpret_cast<WPARAM>(dragged_), reinterpret_cast<LPARAM>(target_));
  }
  DECLARE_MESSAGE_MAP()

 private:
  CImageList* dragImages_ = nullptr;
  bool dragging_ = false;
  HTREEITEM dragged_ = nullptr;
  HTREEITEM target_ = nullptr;
};

BEGIN_MESSAGE_MAP(DragTree, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &DragTree::onBeginDrag)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class Page : public CAcUiDialog {
 public:
  Page() : CAcUiDialog(kPage) {}
  DragTree tree;
  bool deleteOnEnd = false;
  void DoDataExchange(CDataExchange* dx) override {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, 102, tree);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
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
    g_log.push_back(L"end edit " + std::wstring(info->item.pszText ? info->item.pszText : L"(null)") +
                    (tree.GetEditControl() ? L" editor alive" : L""));
    if (deleteOnEnd) tree.DeleteItem(info->item.hItem);
    *result = TRUE;
  }
  void onDblClk(NMHDR*, LRESULT* result) {
    HTREEITEM h = tree.GetSelectedItem();
    g_log.push_back(L"dblclk " + std::wstring(h ? tree.GetItemText(h).GetString() : L"none"));
    *result = 0;
  }
  void onRClick(NMHDR*, LRESULT* result) {
    CPoint p;
    GetCursorPos(&p);
    tree.ScreenToClient(&p);
    HTREEITEM h = tree.HitTest(p);
    g_log.push_back(L"rclick " + std::wstring(h ? tree.GetItemText(h).GetString() : L"space"));
    *result = 1;
  }
  void onKey(NMHDR* header, LRESULT* result) {
    if (reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey == VK_DELETE) g_log.push_back(L"delete key");
    *result = 0;
  }
  LRESULT onDrop(WPARAM dragged, LPARAM target) {
    auto from = reinterpret_cast<HTREEITEM>(dragged);
    auto to = reinterpret_cast<HTREEITEM>(target);
    g_log.push_back(L"drop " + std::wstring(tree.GetItemText(from).GetString()) + L" on " +
                    std::wstring(to ? tree.GetItemText(to).GetString() : L"nothing"));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CAcUiDialog)
  ON_NOTIFY(TVN_BEGINLABELEDIT, 102, &Page::onBeginEdit)
  ON_NOTIFY(TVN_ENDLABELEDIT, 102, &Page::onEndEdit)
  ON_NOTIFY(NM_DBLCLK, 102, &Page::onDblClk)
  ON_NOTIFY(NM_RCLICK, 102, &Page::onRClick)
  ON_NOTIFY(TVN_KEYDOWN, 102, &Page::onKey)
  ON_MESSAGE(kDrop, &Page::onDrop)
END_MESSAGE_MAP()

HostResourceTable resources() {
  HostDialogTemplate page;
  page.style = WS_CHILD | WS_VISIBLE;
  page.cx = 200;
  page.cy = 150;
  page.items.push_back(host::testing::dialogItem(102, WC_TREEVIEW, L"", TVS_HASBUTTONS | TVS_EDITLABELS, 7, 23, 180, 100));
  HostResourceTable t;
  t.dialogs[kPage] = page;
  return t;
}

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    parent.CreateEx(0, L"Palette", L"", WS_OVERLAPPED | WS_VISIBLE, RECT{100, 100, 500, 500}, nullptr, 0);
    ASSERT_TRUE(page.Create(kPage, &parent));
    a = page.tree.InsertItem(L"Alpha");
    b = page.tree.InsertItem(L"Beta");
    c = page.tree.InsertItem(L"Gamma");
    for (HTREEITEM h : {a, b, c}) page.tree.SetItemData(h, 1);
  }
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
  auto backwards = [&] {
    std::wstring out;
    HTREEITEM last = tree.GetRootItem();
    while (HTREEITEM next = tree.GetNextSiblingItem(last)) last = next;
    for (HTREEITEM h = last; h; h = tree.GetPrevSiblingItem(h))
      out = std::wstring(tree.GetItemText(h).GetString()) + L";" + out;
    return out;
  };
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
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(texts(), step.order);
    EXPECT_EQ(backwards(), step.order);
  }
  HTREEITEM child = tree.GetChildItem(a);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(tree.GetNextSiblingItem(child), nullptr);
  EXPECT_EQ(tree.GetPrevSiblingItem(child), nullptr);
  EXPECT_EQ(tree.GetParentItem(child), a);
}

TEST_F(TreeTest, LabelEditsEndWithEnterOrEscAndTheirResultDecides) {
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
    page.tree.SetItemText(a, L"Alpha");
    g_log.clear();
    ASSERT_NE(page.tree.EditLabel(a), nullptr);
    ASSERT_NE(page.tree.GetEditControl(), nullptr);
    EXPECT_TRUE(host::ui::finishLabelEdit(&page.tree, k.typed, k.cancel));
    EXPECT_EQ(page.tree.GetEditControl(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::wstring>{L"begin edit Alpha", k.logged}));  // the page saw no IDOK/IDCANCEL
    EXPECT_EQ(texts(), k.after);
  }
}

TEST_F(TreeTest, BeginLabelEditCanRefuseAndEndLabelEditMayDeleteTheItem) {
  page.tree.SetItemData(b, 0);
  EXPECT_EQ(page.tree.EditLabel(b), nullptr);
  EXPECT_EQ(page.tree.GetEditControl(), nullptr);
  page.deleteOnEnd = true;
  ASSERT_NE(page.tree.EditLabel(a), nullptr);
  EXPECT_TRUE(host::ui::finishLabelEdit(&page.tree, L"Zeta", false));
  EXPECT_EQ(texts(), L"Beta;Gamma;");
  EXPECT_FALSE(page.tree.hasItem(a));
  EXPECT_EQ(page.tree.GetCount(), 2u);
}

TEST_F(TreeTest, ClicksAndKeysReachThePageAsNotifications) {
  EXPECT_TRUE(host::ui::doubleClickTreeItem(&page.tree, b));
  EXPECT_TRUE(host::ui::rightClickTreeItem(&page.tree, c));
  EXPECT_TRUE(host::ui::rightClickTreeItem(&page.tree, nullptr));
  EXPECT_TRUE(host::ui::pressKey(VK_DELETE, &page.tree));
  EXPECT_TRUE(host::ui::pressKey(VK_RETURN, &page.tree));  // Enter in a page: WM_COMMAND IDOK
  EXPECT_EQ(g_log, (std::vector<std::wstring>{L"dblclk Beta", L"rclick Gamma", L"rclick space", L"delete key",
                                              L"page IDOK"}));
  EXPECT_EQ(page.tree.GetSelectedItem(), b);  // a right click does not select
}

TEST_F(TreeTest, DragAndDropHighlightsTheTargetAndReportsTheDrop) {
  EXPECT_TRUE(host::ui::dragTreeItem(&page.tree, c, a));
  EXPECT_EQ(g_log.back(), L"drop Gamma on Alpha");
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), L"drop highlight Alpha"), g_log.end());
  EXPECT_EQ(page.tree.GetDropHilightItem(), nullptr);
  EXPECT_EQ(::GetCapture(), nullptr);
  const auto& drag = host::ui::dragImageState();
  EXPECT_FALSE(drag.dragging);
  ASSERT_FALSE(drag.calls.empty());
  EXPECT_EQ(drag.calls.front(), L"BeginDrag 0 -15,-15");
  EXPECT_EQ(drag.calls.back(), L"EndDrag");
  g_log.clear();
  EXPECT_TRUE(host::ui::dragTreeItem(&page.tree, a, nullptr));
  EXPECT_EQ(g_log.back(), L"drop Alpha on nothing");
  g_log.clear();
  EXPECT_TRUE(host::ui::dragTreeItem(&page.tree, b, b));  // onto itself: no drop
  EXPECT_TRUE(std::none_of(g_log.begin(), g_log.end(), [](const std::wstring& s) { return s.rfind(L"drop ", 0) == 0 && s.find(L" on ") != std::wstring::npos; }));
}

TEST_F(TreeTest, DeletingTheWholeTreeByMessageAndFindingItemsByPath) {
  HTREEITEM child = page.tree.InsertItem(L"Child", 2, 3, b);
  EXPECT_EQ(host::ui::findTreeItem(&page.tree, L"beta/child"), child);
  int image = 0, selected = 0;
  EXPECT_TRUE(page.tree.GetItemImage(child, image, selected));
  EXPECT_EQ(image * 10 + selected, 23);
  EXPECT_TRUE(page.tree.ItemHasChildren(b));
  page.tree.SelectItem(child);
  page.SendDlgItemMessage(102, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(page.tree.GetCount(), 0u);
  EXPECT_EQ(page.tree.GetSelectedItem(), nullptr);
}

}  // namespace
