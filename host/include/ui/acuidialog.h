#pragma once
// The host's dialog classes. With a null resource handle the template is found by the resource
// rule (the current resource handle first, then the chain).
#include "afxdlg.h"

class CAdUiBaseDialog : public CDialog {
  DECLARE_DYNAMIC(CAdUiBaseDialog)
 public:
  explicit CAdUiBaseDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resource = nullptr);

 protected:
  const HostDialogTemplate* findTemplate(UINT templateId) const override;
  HINSTANCE resource_ = nullptr;
};

class CAdUiDialog : public CAdUiBaseDialog {
  DECLARE_DYNAMIC(CAdUiDialog)
 public:
  explicit CAdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resource = nullptr)
      : CAdUiBaseDialog(templateId, parent, resource) {}
};

class CAcUiDialog : public CAdUiDialog {
  DECLARE_DYNAMIC(CAcUiDialog)
 public:
  explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resource = nullptr)
      : CAdUiDialog(templateId, parent, resource) {}
};
