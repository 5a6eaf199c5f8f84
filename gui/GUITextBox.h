#pragma once
// A resizable read-only text window: the caller sets caption, text and size, then DoModal.
#include "acuidialog.h"
#include "atlstr.h"

class GUITextBox : public CAcUiDialog {
  DECLARE_DYNAMIC(GUITextBox)

 public:
  explicit GUITextBox(CWnd* parent = nullptr, HINSTANCE resource = nullptr);
  ~GUITextBox() override = default;

  // The lines of a text whose lines end with a line feed, in the edit control's form: each
  // line but the last ends with a carriage return and line feed; what follows the last line
  // feed is not shown.
  void setTextLines(const CString& text);
  const CString& shownText() const { return text_; }

  CString caption;
  int requestedWidth = 0;
  int requestedHeight = 0;

 protected:
  BOOL OnInitDialog() override;
  LRESULT onAcadKeepFocus(WPARAM, LPARAM);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // The edit fills the client area but a one-pixel margin at the left and top.
  void fitEdit();

  CString text_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
};
