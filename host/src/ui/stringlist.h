#pragma once
// The strings of a list box or a combo box (host internal).
#include <string>
#include <vector>

#include "atlstr.h"
#include "wndstate.h"

namespace host::ui {

struct ListEntry {
  CString text;
  DWORD_PTR data = 0;
  bool selected = false;
};

struct StringListState : ControlState {
  std::vector<ListEntry> entries;
  int current = -1;
  int horizontalExtent = 0;

  bool valid(int i) const { return i >= 0 && i < static_cast<int>(entries.size()); }
  // Where a sorted list takes a new text: after every entry that is not greater, ignoring case
  // first, then in ordinal order.
  int sortedPosition(const CString& text) const {
    int i = 0;
    for (; i < static_cast<int>(entries.size()); ++i) {
      int c = entries[i].text.CompareNoCase(text);
      if (c == 0) c = entries[i].text.Compare(text);
      if (c > 0) break;
    }
    return i;
  }
  int insert(int index, const CString& text) {
    if (index < 0 || index > static_cast<int>(entries.size())) index = static_cast<int>(entries.size());
    entries.insert(entries.begin() + index, ListEntry{text, 0, false});
    if (current >= index) ++current;
    return index;
  }
  int erase(int index) {
    if (!valid(index)) return -1;
    entries.erase(entries.begin() + index);
    if (current == index)
      current = -1;
    else if (current > index)
      --current;
    return static_cast<int>(entries.size());
  }
  int findExact(int startAfter, const wchar_t* text) const {
    const int n = static_cast<int>(entries.size());
    for (int k = 1; k <= n; ++k) {
      const int i = (startAfter + k) % n;
      if (i >= 0 && entries[i].text.CompareNoCase(text) == 0) return i;
    }
    return -1;
  }
};

}  // namespace host::ui
