#pragma once
// The host's file dialog, headless: like the host with FILEDIA set to 0, it asks for the
// file name on the command line. Enter keeps the initial name; a cancel is IDCANCEL.
#include "afxframe.h"
#include "atlstr.h"

class CAcUiFileDialog {
 public:
  CAcUiFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr, DWORD flags = 0,
                  LPCTSTR filter = nullptr, CWnd* parent = nullptr);
  virtual ~CAcUiFileDialog() = default;

  virtual INT_PTR DoModal();
  // The chosen file as a full path, after IDOK.
  CString GetPathName() const { return path_; }
  CString GetFileName() const;

 private:
  bool open_;
  CString defaultExtension_;
  CString initialName_;
  CString path_;
};
