// The grid control: owned traits, the combo column, edit begin and complete hooks, colours and
// tooltips, and an exception from a hook behind the window's catch boundary.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CGridEditorComboBox.h"
#include "CGridListCtrlEx.h"
#include "hosttest.h"
#include "ui_testing.h"

namespace {

// Rises and falls with CountedTrait objects, to show whether the grid deletes its traits.
int g_traitsAlive = 0;

class CountedTrait : public CGridColumnTraitCombo {
 public:
  CountedTrait() { ++g_traitsAlive; }
  ~CountedTrait() override { --g_traitsAlive; }
};

class Grid : public CGridListCtrlEx {
 public:
  std::vector<std::wstring> log;
  bool refuse = false;
  bool throwOnComplete = false;
  // The base class supplies the editor. When there is none, or refuse is set, null is returned.
  // Otherwise the combo is loaded with the cell's current text, "2.5" and "7".
  CWnd* OnEditBegin(int row, int col, CPoint pt) override {
    CWnd* editor = CGridListCtrlEx::OnEditBegin(row, col, pt);
    log.push_back(L"begin " + std::to_wstring(row) + L"," + std::to_wstring(col) +
                  (editor ? L" editor" : L" none"));
    // Returning null refuses the edit, and the editor the kit made is then destroyed, as the
    // refusal test shows.
    if (!editor || refuse) return nullptr;
    auto* combo = dynamic_cast<CGridEditorComboBox*>(editor);
    CString text;
    editor->GetWindowText(text);
    CSimpleMap<DWORD_PTR, CString> entries;
    entries.Add(0, text);
    entries.Add(1, L"2.5");
    entries.Add(2, L"7");
    combo->LoadList(entries, 0);
    return editor;
  }
  bool OnEditComplete(int row, int col, CWnd* editor, LV_DISPINFO* info) override {
    // The base class decides whether the edit is accepted. The text is logged before any throw, so
    // the log records the commit attempt.
    const bool accepted = CGridListCtrlEx::OnEditComplete(row, col, editor, info);
    CString text;
    editor->GetWindowText(text);
    log.push_back(L"complete " + std::to_wstring(row) + L"," + std::to_wstring(col) + L" " +
                  text.GetString());
    // The exception leaves through the window's catch boundary. It is reported on the command line
    // and the cell keeps its old text.
    if (throwOnComplete) throw std::runtime_error("malformed point");
    return accepted;
  }
  bool OnDisplayCellColor(int row, int col, COLORREF& text, COLORREF& back) override {
    static_cast<void>(text);
    // Only cell (1,1) gets RGB(234,247,210), which is printed as EAF7D2 when painting; every other
    // cell stays FFFFFF.
    if (row == 1 && col == 1) back = RGB(234, 247, 210);
    return true;
  }
  // Refusing here makes "dragrow" answer that the row cannot be dragged.
  BOOL OnBeginDrag(int, CPoint) override { return FALSE; }
  // Returning false for the other columns makes the tooltip fall back to the cell text, such as
  // "1".
  bool OnDisplayCellTooltip(int row, int col, CString& text) override {
    if (col != 0) return false;
    text = L"Field " + GetItemText(row, col);
    return true;
  }
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.CreateEx(0, L"Test", L"", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
    ASSERT_TRUE(
        grid.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{5, 5, 395, 295}, &parent, 105));
    grid.InsertColumnTrait(0, L"Field", LVCFMT_LEFT, 100);
    auto* combo = new CountedTrait;
    combo->SetSingleClickEdit(true);
    // The grid takes ownership of the trait, which is never deleted here; see the ownership test.
    grid.InsertColumnTrait(1, L"Value", LVCFMT_LEFT, 150, -1, combo);
    grid.SetEmptyMarkupText(L" ");
    // Two rows, DIAMETER and DEPTH, each with "1" in the value column.
    for (const wchar_t* field : {L"DIAMETER", L"DEPTH"}) {
      const int row = grid.InsertItem(grid.GetItemCount(), field);
      grid.SetItemText(row, 1, L"1");
    }
  }
  host::testing::UiFixture ui;
  CWnd parent;
  Grid grid;
  std::wstring message;
};

TEST_F(GridTest, ASingleClickEditsTheComboColumnAndACommitWritesTheCell) {
  EXPECT_EQ(dynamic_cast<CGridColumnTraitCombo*>(grid.GetCellColumnTrait(0, 0)), nullptr);
  EXPECT_NE(dynamic_cast<CGridColumnTraitCombo*>(grid.GetCellColumnTrait(0, 1)), nullptr);
  EXPECT_TRUE(host::ui::performAction(&parent, L"cell 105 0 0",
                                      message));  // a click on a text column only selects
  EXPECT_TRUE(
      host::ui::performAction(&parent, L"dblcell 105 0 0", message));  // and it has no editor
  EXPECT_EQ(grid.hostEditor(), nullptr);
  EXPECT_TRUE(host::ui::performAction(&parent, L"cell 105 1 1", message));
  ASSERT_NE(grid.hostEditor(), nullptr);
  EXPECT_TRUE(host::ui::performAction(&parent, L"choose 2.5", message));  // a combo choice commits
  EXPECT_EQ(grid.hostEditor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 1), L"2.5");
  // The single click on column 0 never reached OnEditBegin. Only the double click did, and it
  // found no editor.
  EXPECT_EQ(grid.log, (std::vector<std::wstring>{L"begin 0,0 none", L"begin 1,1 editor",
                                                 L"complete 1,1 2.5"}));
}

TEST_F(GridTest, AnEditRefusedByTheHookLeavesNoEditor) {
  grid.refuse = true;
  EXPECT_TRUE(host::ui::performAction(&parent, L"cell 105 0 1", message));
  EXPECT_EQ(grid.hostEditor(), nullptr);
  EXPECT_EQ(grid.GetWindow(GW_CHILD), nullptr);  // the editor the kit made is gone
  // With no editor open, there is nothing to commit.
  EXPECT_FALSE(host::ui::performAction(&parent, L"commit", message));
}

TEST_F(GridTest, TypedTextIsCommittedOnceAndAThrowingHookIsReported) {
  host::testing::Session session;
  EXPECT_TRUE(host::ui::performAction(&parent, L"cell 105 0 1", message));
  EXPECT_TRUE(host::ui::performAction(&parent, L"editor 12.75", message));
  EXPECT_TRUE(host::ui::performAction(&parent, L"commit", message));
  // The first commit closed the editor, so a second one fails and the text is written only once.
  EXPECT_FALSE(host::ui::performAction(&parent, L"commit", message));
  EXPECT_EQ(grid.GetItemText(0, 1), L"12.75");
  grid.throwOnComplete = true;
  EXPECT_TRUE(host::ui::performAction(&parent, L"cell 105 1 1", message));
  EXPECT_TRUE(host::ui::performAction(&parent, L"editor 1,2", message));
  host::ui::performAction(&parent, L"commit", message);
  // The exception's message reaches the transcript.
  EXPECT_NE(session.transcript().find(L"malformed point"), std::wstring::npos);
  EXPECT_EQ(grid.hostEditor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 1), L"1");  // not written
  grid.throwOnComplete = false;
  EXPECT_TRUE(host::ui::performAction(&parent, L"cell 105 1 1", message));  // still usable
  EXPECT_NE(grid.hostEditor(), nullptr);
}

TEST_F(GridTest, PaintAsksEveryCellsColourAndHoverTheTooltip) {
  EXPECT_TRUE(host::ui::performAction(&parent, L"paint 105", message));
  // One line per row, giving each cell's background in hex.
  EXPECT_EQ(message, L"Row 0: FFFFFF FFFFFF\nRow 1: FFFFFF EAF7D2");
  EXPECT_TRUE(host::ui::performAction(&parent, L"hover 105 1 0", message));
  EXPECT_EQ(message, L"Tooltip: Field DEPTH");
  EXPECT_TRUE(host::ui::performAction(&parent, L"hover 105 1 1", message));
  EXPECT_EQ(message, L"Tooltip: 1");
  EXPECT_TRUE(host::ui::performAction(&parent, L"dragrow 105 0", message));
  EXPECT_EQ(message, L"The row cannot be dragged.");
}

TEST(GridOwnership, TheGridDeletesItsTraits) {
  {
    CWnd parent;
    parent.CreateEx(0, L"Test", L"", WS_OVERLAPPED, RECT{0, 0, 10, 10}, nullptr, 0);
    CGridListCtrlEx grid;
    grid.Create(WS_CHILD, RECT{0, 0, 10, 10}, &parent, 1);
    // The trait is created with new and handed to the grid, which deletes it when the grid is
    // destroyed.
    grid.InsertColumnTrait(0, L"A", LVCFMT_LEFT, 10, -1, new CountedTrait);
    EXPECT_EQ(g_traitsAlive, 1);
  }
  // Leaving the block destroyed the grid, and with it the trait.
  EXPECT_EQ(g_traitsAlive, 0);
}

}  // namespace
