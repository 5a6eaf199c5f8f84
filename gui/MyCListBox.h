#pragma once
// The Properties page's object list: Ctrl+C copies the selected entry's object name.
#include "afxwin.h"

class MyCListBox : public CListBox {
 public:
  // The object name of an entry "(count) name".
  static CString objectNameOf(const CString& entry);

 protected:
  virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  void copyToClipboard(const CString& text);
};
