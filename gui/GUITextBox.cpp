/*
 * Shows a caption and a text in a sizable dialog whose edit control fills the client area. The
 * caller sets caption, requestedWidth and requestedHeight, and the text through setTextLines,
 * before the dialog opens. OnInitDialog applies them, and each WM_SIZE stores the new client size
 * and fits the edit again.
 */
#include "gui/GUITextBox.h"

#include "gui/DialogIds.h"
#include "windows.h"

IMPLEMENT_DYNAMIC(GUITextBox, CAcUiDialog)

BEGIN_MESSAGE_MAP(GUITextBox, CAcUiDialog)
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, &GUITextBox::onAcadKeepFocus)
  ON_WM_SIZE()
END_MESSAGE_MAP()

GUITextBox::GUITextBox(CWnd* parent, HINSTANCE resource)
    : CAcUiDialog(kTextBoxDialog, parent, resource) {}

void GUITextBox::setTextLines(const CString& text) {
  text_.Empty();
  // Each piece runs up to the next line feed; every piece but the first begins with the line
  // feed that ended the one before.
  int pieceStart = 0;
  for (int feed = text.Find(L'\n', 0); feed >= 0; feed = text.Find(L'\n', feed + 1)) {
    text_ += text.Mid(pieceStart, feed - pieceStart);
    text_ += L'\r';
    pieceStart = feed;
  }
}

BOOL GUITextBox::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  SetWindowText(caption);
  if (CWnd* edit = GetDlgItem(kTextEdit)) edit->SetWindowText(text_);
  // Seeds the stored size so fitEdit has a size even before the first WM_SIZE arrives.
  clientWidth_ = requestedWidth;
  clientHeight_ = requestedHeight;
  SetWindowPos(nullptr, 0, 0, requestedWidth, requestedHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  fitEdit();
  return TRUE;
}

LRESULT GUITextBox::onAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void GUITextBox::OnSize(UINT type, int cx, int cy) {
  CAcUiDialog::OnSize(type, cx, cy);
  clientWidth_ = cx;
  clientHeight_ = cy;
  fitEdit();
}

void GUITextBox::fitEdit() {
  CWnd* edit = GetDlgItem(kTextEdit);
  if (edit == nullptr) return;
  // The edit starts one pixel in from the top left corner and reaches the far edges. For example,
  // a 300 by 200 client area gives an edit of 299 by 199 at (1, 1).
  edit->SetWindowPos(nullptr, 1, 1, clientWidth_ - 1, clientHeight_ - 1,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}
