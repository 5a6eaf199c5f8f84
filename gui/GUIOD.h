#pragma once
// A multiple-selection list of names: on OK the caller's vector keeps the names whose entries
// were selected, in their order. The vector belongs to the caller.
#include <vector>

#include "acuidialog.h"
#include "atlstr.h"

class GUIOD : public CAcUiDialog {
  DECLARE_DYNAMIC(GUIOD)

 public:
  explicit GUIOD(CWnd* parent = nullptr, HINSTANCE resource = nullptr);
  ~GUIOD() override = default;

  // Set before DoModal.
  std::vector<CString>* names = nullptr;

 protected:
  BOOL OnInitDialog() override;
  LRESULT onAcadKeepFocus(WPARAM, LPARAM);
  void onOk();
  void onSelectAll();
  DECLARE_MESSAGE_MAP()
};
