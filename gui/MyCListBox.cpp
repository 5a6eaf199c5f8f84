/*
 * Copies the selected entry's object name to the clipboard as Unicode text on Ctrl+C. objectNameOf
 * cuts the name out of the entry, and copyToClipboard stores it.
 */
#include "gui/MyCListBox.h"

#include <cstring>

#include "winbase.h"
#include "winuser.h"

BEGIN_MESSAGE_MAP(MyCListBox, CListBox)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CString MyCListBox::objectNameOf(const CString& entry) {
  // The name starts two characters after the first ')': "(3) Pipe" has ')' at 2 and gives "Pipe".
  // Without ')' the name is empty and nothing is copied.
  const int close = entry.Find(L')');
  return close < 0 ? CString() : entry.Mid(close + 2);
}

void MyCListBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == 'C' && GetKeyState(VK_CONTROL) < 0) {
    const int selected = GetCurSel();
    if (selected < 0) return;
    CString entry;
    GetText(selected, entry);
    copyToClipboard(objectNameOf(entry));
  }
  CListBox::OnKeyDown(key, repeat, flags);
}

void MyCListBox::copyToClipboard(const CString& text) {
  if (text.IsEmpty()) return;
  // The list box owns the clipboard while it fills it, so that the data is accepted.
  if (!OpenClipboard(GetSafeHwnd())) return;
  EmptyClipboard();
  // The block holds the terminating null too, so four characters need 10 bytes.
  const std::size_t bytes = (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block) {
    if (void* target = GlobalLock(block)) {
      std::memcpy(target, text.GetString(), bytes);
      GlobalUnlock(block);
      // After a successful call the clipboard owns the block; only a failed call leaves it to be
      // freed here.
      if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    } else {
      GlobalFree(block);
    }
  }
  CloseClipboard();
}
