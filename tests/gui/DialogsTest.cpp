// The classification-parameters, name-list and text dialogs, driven as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceTable.h"
#include "afxlistbox.h"
#include "commands/classify/ClassifyUi.h"
#include "gui/DialogIds.h"
#include "gui/GUIClassify.h"
#include "gui/GUIOD.h"
#include "gui/GUITextBox.h"
#include "hostui.h"
#include "ui_testing.h"
#include "uidriver.h"

namespace {

using host::ui::clickButton;
using host::ui::queueDialogScript;
using host::ui::selectEntry;

// SetUp sets the three static classify options to 1 before each test, because the dialog reads
// these statics and writes them back.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClassifyOptions::assignGraphicalProperties = 1;
    ClassifyOptions::attachOD = 1;
    ClassifyOptions::changeObject = 1;
  }
  // Each script queued with queueDialogScript acts on the next dialog opened with DoModal.
  host::testing::UiFixture ui{moduleResources()};
};

// Returns the button state: 1 when checked, 0 when not.
UINT checkState(CDialog& d, int id) { return d.IsDlgButtonChecked(id); }

// Clearing attach OD disables Change object but leaves it checked, and OK still stores
// changeObject as 0. On the second run the dialog starts from the stored values. Re-enabling the
// control and then cancelling leaves those values untouched.
TEST_F(DialogsTest, ClearingAttachOdDisablesChangeObjectAndOkStoresItAsZero) {
  GUIClassify dialog(nullptr, nullptr);
  bool enabledBefore = false, enabledAfter = true;
  queueDialogScript([&](CDialog& d) {
    EXPECT_EQ(checkState(d, kAssignPropertiesCheck), 1u);
    enabledBefore = d.GetDlgItem(kChangeObjectCheck)->IsWindowEnabled();
    EXPECT_TRUE(clickButton(d.GetDlgItem(kAttachOdCheck)));
    enabledAfter = d.GetDlgItem(kChangeObjectCheck)->IsWindowEnabled();
    EXPECT_EQ(checkState(d, kChangeObjectCheck), 1u);  // the mark stays, disabled
    EXPECT_TRUE(clickButton(d.GetDlgItem(IDOK)));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(enabledBefore);
  EXPECT_FALSE(enabledAfter);
  EXPECT_EQ(ClassifyOptions::assignGraphicalProperties, 1);
  EXPECT_EQ(ClassifyOptions::attachOD, 0);
  EXPECT_EQ(ClassifyOptions::changeObject, 0);

  // Next time: "Change object" unchecked and disabled; a cancel stores nothing.
  GUIClassify again(nullptr, nullptr);
  queueDialogScript([&](CDialog& d) {
    EXPECT_EQ(checkState(d, kChangeObjectCheck), 0u);
    EXPECT_FALSE(d.GetDlgItem(kChangeObjectCheck)->IsWindowEnabled());
    EXPECT_TRUE(clickButton(d.GetDlgItem(kAssignPropertiesCheck)));
    EXPECT_TRUE(clickButton(d.GetDlgItem(kAttachOdCheck)));
    EXPECT_TRUE(d.GetDlgItem(kChangeObjectCheck)->IsWindowEnabled());
    EXPECT_TRUE(clickButton(d.GetDlgItem(IDCANCEL)));
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(ClassifyOptions::assignGraphicalProperties, 1);
  EXPECT_EQ(ClassifyOptions::attachOD, 0);
}

// Each of the three dialogs answers the keep-focus query with TRUE and is then closed with
// IDCANCEL.
TEST_F(DialogsTest, AnsweredWithKeepFocus) {
  GUIClassify classify(nullptr, nullptr);
  GUIOD names(nullptr, nullptr);
  GUITextBox text(nullptr, nullptr);
  for (CDialog* dialog : std::initializer_list<CDialog*>{&classify, &names, &text}) {
    LRESULT answer = 0;
    queueDialogScript([&](CDialog& d) {
      answer = host::ui::sendKeepFocus(&d);
      d.EndDialog(IDCANCEL);
    });
    dialog->DoModal();
    EXPECT_EQ(answer, TRUE);
  }
}

// names is taken by value, so each call starts from a fresh copy. The dialog lists the names
// sorted with none selected, and picks are indices into that sorted list. On OK the vector is
// rewritten to the picked names in their original order. On cancel it comes back unchanged.
std::vector<CString> runNameList(std::vector<CString> names, const std::vector<int>& picks, bool ok,
                                 std::vector<std::wstring>* shown = nullptr) {
  GUIOD dialog(nullptr, nullptr);
  dialog.names = &names;
  queueDialogScript([&](CDialog& d) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(kNameList));
    EXPECT_EQ(list->GetSelCount(), 0);
    for (int i = 0; shown != nullptr && i < list->GetCount(); ++i) {
      CString t;
      list->GetText(i, t);
      shown->push_back(t.GetString());
    }
    for (int pick : picks) EXPECT_TRUE(selectEntry(list, pick));
    EXPECT_TRUE(clickButton(d.GetDlgItem(ok ? IDOK : IDCANCEL)));
  });
  EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
  return names;
}

std::vector<CString> texts(std::initializer_list<const wchar_t*> items) {
  std::vector<CString> out;
  for (const wchar_t* item : items) out.emplace_back(item);
  return out;
}

// Picks 2 and 0 in the sorted list select Road and Cable, and the result keeps their given order.
// No picks gives an empty list, and a cancel returns every name.
TEST_F(DialogsTest, TheNameListKeepsTheSelectedNamesInTheirOrder) {
  const auto names = texts({L"Road", L"pipe", L"Cable"});
  std::vector<std::wstring> shown;
  // Entries sorted: Cable, pipe, Road.
  EXPECT_EQ(runNameList(names, {2, 0}, true, &shown), texts({L"Road", L"Cable"}));
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Cable", L"pipe", L"Road"}));
  EXPECT_EQ(runNameList(names, {}, true), texts({}));
  EXPECT_EQ(runNameList(names, {0, 1, 2}, true), names);
  EXPECT_EQ(runNameList(names, {0}, false), names);
}

// With one of three entries selected, Select all selects all 3. Pressed again with all selected,
// it clears them to 0, and a third press gives 3 again. OK with all selected keeps every name in
// order.
TEST_F(DialogsTest, SelectAllSelectsAllUnlessAllAreSelected) {
  std::vector<CString> names = texts({L"a", L"b", L"c"});
  GUIOD dialog(nullptr, nullptr);
  dialog.names = &names;
  std::vector<int> counts;
  queueDialogScript([&](CDialog& d) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(kNameList));
    selectEntry(list, 1);
    clickButton(d.GetDlgItem(kSelectAllButton));
    counts.push_back(list->GetSelCount());
    clickButton(d.GetDlgItem(kSelectAllButton));
    counts.push_back(list->GetSelCount());
    clickButton(d.GetDlgItem(kSelectAllButton));
    counts.push_back(list->GetSelCount());
    clickButton(d.GetDlgItem(IDOK));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(counts, (std::vector<int>{3, 0, 3}));
  EXPECT_EQ(names, texts({L"a", L"b", L"c"}));
}

// Each piece ended by a line feed becomes the piece plus "\r", and the pieces are joined with
// "\n". A trailing piece with no line feed is dropped, so "x\ny" shows "x\r" and "no line feed"
// shows nothing.
TEST_F(DialogsTest, TextLinesEndInCarriageReturnsAndTheLastPieceIsDropped) {
  const struct {
    const wchar_t* given;
    const wchar_t* shown;
  } cases[] = {
      {L"a\nb\n", L"a\r\nb\r"}, {L"x\ny", L"x\r"}, {L"no line feed", L""},
      {L"\n\n", L"\r\n\r"},     {L"", L""},
  };
  for (const auto& c : cases) {
    GUITextBox box(nullptr, nullptr);
    box.setTextLines(c.given);
    EXPECT_EQ(std::wstring(box.shownText().GetString()), std::wstring(c.shown)) << c.given;
  }
}

// Caption, text and requested size are set before DoModal. The script reads the layout, resizes
// the dialog to 500x400 with SetWindowPos, and reads the layout again.
TEST_F(DialogsTest, TheTextBoxTakesCaptionTextAndSizeAndTheEditFollowsResizing) {
  GUITextBox box(nullptr, nullptr);
  box.caption = L"Statistics";
  box.setTextLines(L"one\ntwo\n");
  box.requestedWidth = 300;
  box.requestedHeight = 200;
  CString caption, text;
  CRect client, edit, resizedClient, resizedEdit;
  queueDialogScript([&](CDialog& d) {
    d.GetWindowText(caption);
    d.GetDlgItemText(kTextEdit, text);
    d.GetClientRect(&client);
    d.GetDlgItem(kTextEdit)->GetWindowRect(&edit);
    d.ScreenToClient(&edit);
    d.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    d.GetClientRect(&resizedClient);
    d.GetDlgItem(kTextEdit)->GetWindowRect(&resizedEdit);
    d.ScreenToClient(&resizedEdit);
    d.EndDialog(IDOK);
  });
  EXPECT_EQ(box.DoModal(), IDOK);
  EXPECT_EQ(caption, CString(L"Statistics"));
  EXPECT_EQ(text, CString(L"one\r\ntwo\r"));
  // Before and after the resize, the edit starts at client (1,1) and is one pixel smaller than the
  // client area in each direction.
  for (const auto& [area, control] :
       {std::pair{client, edit}, std::pair{resizedClient, resizedEdit}}) {
    EXPECT_EQ(control.left, 1);
    EXPECT_EQ(control.top, 1);
    EXPECT_EQ(control.Width(), area.Width() - 1);
    EXPECT_EQ(control.Height(), area.Height() - 1);
  }
  EXPECT_GT(resizedClient.Width(), client.Width());
}

}  // namespace
