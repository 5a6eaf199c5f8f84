/*
 * Renders a colour specification as text: three integers as a parenthesised triple, one index as
 * None, ByBlock, ByLayer or its number, otherwise empty.
 */
#include "model/ObjectProperty.h"

#include "model/NumberText.h"

std::wstring colorSpecToText(const ColorSpec& color) {
  if (color.size() == 3) {
    return L"(" + formatInt(color[0]) + L" " + formatInt(color[1]) + L" " + formatInt(color[2]) +
           L")";
  }
  if (color.size() != 1) return L"";
  switch (color[0]) {
    case -1: return L"None";
    case 0: return L"ByBlock";
    case 256: return L"ByLayer";
    default: return formatInt(color[0]);
  }
}
