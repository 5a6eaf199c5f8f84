/*
 * Lets the user keep only some of the caller's names. OnInitDialog lists each name of the caller's
 * vector, Select All switches between all entries and none, and OK erases from the vector each
 * name whose entry was left unselected. The vector must be set before the dialog opens; without
 * one the list stays empty and OK leaves everything as it was.
 */
#include "gui/GUIOD.h"

#include <algorithm>

#include "afxwin.h"
#include "gui/DialogIds.h"

IMPLEMENT_DYNAMIC(GUIOD, CAcUiDialog)

BEGIN_MESSAGE_MAP(GUIOD, CAcUiDialog)
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, &GUIOD::onAcadKeepFocus)
  ON_BN_CLICKED(IDOK, &GUIOD::onOk)
  ON_BN_CLICKED(kSelectAllButton, &GUIOD::onSelectAll)
END_MESSAGE_MAP()

namespace {
CListBox* nameList(CWnd* dialog) { return static_cast<CListBox*>(dialog->GetDlgItem(kNameList)); }
}  // namespace

GUIOD::GUIOD(CWnd* parent, HINSTANCE resource) : CAcUiDialog(kRemoveDialog, parent, resource) {}

BOOL GUIOD::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  CListBox* list = nameList(this);
  if (list != nullptr && names != nullptr)
    for (const CString& name : *names) list->AddString(name);
  return TRUE;
}

LRESULT GUIOD::onAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void GUIOD::onSelectAll() {
  CListBox* list = nameList(this);
  if (list == nullptr) return;
  const int count = list->GetCount();
  // When every entry is already selected, the button clears them all; otherwise it selects them
  // all.
  const BOOL select = list->GetSelCount() == count ? FALSE : TRUE;
  for (int i = 0; i < count; ++i) list->SetSel(i, select);
}

void GUIOD::onOk() {
  CAcUiDialog::OnOK();
  CListBox* list = nameList(this);
  if (list == nullptr || names == nullptr) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    // Each unselected entry erases the first equal name, so of two equal names with one kept,
    // exactly one remains.
    if (list->GetSel(i) > 0) continue;
    CString text;
    list->GetText(i, text);
    const auto found = std::find(names->begin(), names->end(), text);
    if (found != names->end()) names->erase(found);
  }
}
