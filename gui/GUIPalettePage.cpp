/*
 * Turns the OK and Cancel commands raised by Enter and Esc into giving the focus back to the host
 * frame, so the page never closes itself.
 */
#include "gui/GUIPalettePage.h"

#include "commands/frame/CommandLine.h"

BEGIN_MESSAGE_MAP(GUIPalettePage, CAcUiDialog)
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, &GUIPalettePage::onKeepFocus)
END_MESSAGE_MAP()

GUIPalettePage::GUIPalettePage(UINT templateId, CWnd* parent, HINSTANCE resource)
    : CAcUiDialog(templateId, parent, resource) {}

BOOL GUIPalettePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
    focusHostFrame();
    return FALSE;
  }
  return CAcUiDialog::OnCommand(wParam, lParam);
}
