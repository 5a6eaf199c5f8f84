#pragma once
// The classification-parameters dialog: three check boxes over ClassifyOptions, stored on OK.
#include "acuidialog.h"

class GUIClassify : public CAcUiDialog {
  DECLARE_DYNAMIC(GUIClassify)

 public:
  explicit GUIClassify(CWnd* parent = nullptr, HINSTANCE resource = nullptr);
  ~GUIClassify() override = default;

 protected:
  BOOL OnInitDialog() override;
  LRESULT onAcadKeepFocus(WPARAM, LPARAM);
  void onOk();
  void onAttachOdClicked();
  DECLARE_MESSAGE_MAP()

 private:
  // "Change object" means something only while "Attach OD" is checked.
  void enableChangeObject();
};
