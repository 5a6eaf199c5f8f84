/*
 * Two single-pass scans over string lists: a duplicate test that ignores case, and a count of one
 * character.
 */
#include "engine/drawing/ListUtils.h"

#include <algorithm>

#include "model/TextUtil.h"

bool hasDuplicateName(const std::vector<std::wstring>& names, std::wstring name) {
  name = toLowerCopy(name);
  int count = 0;
  for (const std::wstring& entry : names)
    if (toLowerCopy(entry) == name && ++count > 1) return true;
  return false;
}

int countCharInStrings(const std::vector<std::wstring>& texts, wchar_t c) {
  int total = 0;
  for (const std::wstring& text : texts)
    total += static_cast<int>(std::count(text.begin(), text.end(), c));
  return total;
}
