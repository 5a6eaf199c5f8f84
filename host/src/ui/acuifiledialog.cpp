/*
 * Asks for a file name on the command line instead of showing a window: DoModal prompts, completes
 * the answer and stores an absolute path, which GetFileName trims to its last component.
 */
#include "acuifiledialog.h"

#include <vector>

#include "acedads.h"
#include "winbase.h"

namespace {
constexpr size_t kMaxPath = 4096;  // what one answer may hold: a path, not a 132-character name
}

CAcUiFileDialog::CAcUiFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD, LPCTSTR, CWnd*)
    : open_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension ? defaultExtension : L""),
      initialName_(fileName ? fileName : L"") {}

INT_PTR CAcUiFileDialog::DoModal() {
  CString prompt = open_ ? L"Enter name of file to open" : L"Enter name of file to save";
  if (!initialName_.IsEmpty()) prompt += L" <" + initialName_ + L">";
  prompt += L": ";
  std::vector<ACHAR> answer(kMaxPath + 1, 0);
  if (acedGetString(1, prompt, answer.data(), answer.size()) != RTNORM) return IDCANCEL;
  CString name = answer.data();
  name.Trim();
  // An empty answer takes the initial name; when that is empty too, the dialog counts as
  // cancelled.
  if (name.IsEmpty()) name = initialName_;
  if (name.IsEmpty()) return IDCANCEL;
  const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  // Adds the extension only when no dot follows the last separator, so "dir.v1/plan" with
  // extension "dwg" becomes "dir.v1/plan.dwg"; with no separator the search starts at 0.
  if (!defaultExtension_.IsEmpty() && name.Find(L'.', slash + 1) < 0) name += L"." + defaultExtension_;
  std::vector<wchar_t> full(kMaxPath + 1, 0);
  const DWORD n = GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
  // GetFullPathNameW returns 0 on failure and the required size when the buffer is too small; in
  // either case the name is kept as entered.
  path_ = (n > 0 && n < full.size()) ? CString(full.data()) : name;
  return IDOK;
}

CString CAcUiFileDialog::GetFileName() const {
  const int slash = std::max(path_.ReverseFind(L'\\'), path_.ReverseFind(L'/'));
  return path_.Mid(slash + 1);
}
