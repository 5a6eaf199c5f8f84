/*
 * Shows the three ClassifyOptions flags as check boxes and writes them back only when OK is
 * pressed, so Cancel leaves them unchanged. "Change object" is enabled only while "Attach OD" is
 * checked, both when the dialog opens and after each click on that box.
 */
#include "gui/GUIClassify.h"

#include "commands/classify/ClassifyUi.h"
#include "gui/DialogIds.h"

IMPLEMENT_DYNAMIC(GUIClassify, CAcUiDialog)

BEGIN_MESSAGE_MAP(GUIClassify, CAcUiDialog)
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, &GUIClassify::onAcadKeepFocus)
  ON_BN_CLICKED(IDOK, &GUIClassify::onOk)
  ON_BN_CLICKED(kAttachOdCheck, &GUIClassify::onAttachOdClicked)
END_MESSAGE_MAP()

GUIClassify::GUIClassify(CWnd* parent, HINSTANCE resource)
    : CAcUiDialog(kClassifyDialog, parent, resource) {}

BOOL GUIClassify::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  CheckDlgButton(kAssignPropertiesCheck,
                 static_cast<UINT>(ClassifyOptions::assignGraphicalProperties));
  CheckDlgButton(kAttachOdCheck, static_cast<UINT>(ClassifyOptions::attachOD));
  CheckDlgButton(kChangeObjectCheck, static_cast<UINT>(ClassifyOptions::changeObject));
  enableChangeObject();
  return TRUE;
}

// Returning TRUE asks the host to leave focus with this dialog.
LRESULT GUIClassify::onAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void GUIClassify::enableChangeObject() {
  if (CWnd* changeObject = GetDlgItem(kChangeObjectCheck))
    changeObject->EnableWindow(IsDlgButtonChecked(kAttachOdCheck) == BST_CHECKED);
}

void GUIClassify::onAttachOdClicked() { enableChangeObject(); }

void GUIClassify::onOk() {
  CAcUiDialog::OnOK();
  const int attach = IsDlgButtonChecked(kAttachOdCheck) == BST_CHECKED ? 1 : 0;
  ClassifyOptions::assignGraphicalProperties =
      IsDlgButtonChecked(kAssignPropertiesCheck) == BST_CHECKED ? 1 : 0;
  ClassifyOptions::attachOD = attach;
  // Example: with "Attach OD" unchecked and "Change object" checked, 0 is stored.
  ClassifyOptions::changeObject =
      attach != 0 && IsDlgButtonChecked(kChangeObjectCheck) == BST_CHECKED ? 1 : 0;
}
