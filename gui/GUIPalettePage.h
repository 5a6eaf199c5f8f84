#pragma once
// A page of the module's palettes: it keeps the keyboard focus the host would take back, and
// Enter or Esc never close it but give the keyboard back to the command line.
#include "acuidialog.h"

class GUIPalettePage : public CAcUiDialog {
 protected:
  GUIPalettePage(UINT templateId, CWnd* parent, HINSTANCE resource);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT onKeepFocus(WPARAM, LPARAM) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};
