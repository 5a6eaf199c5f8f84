#pragma once
// The Properties page's template, its controls and the grid's column titles.
#include "windef.h"

inline constexpr UINT kPropertiesPage = 105;
inline constexpr int kObjectList = 103;
inline constexpr int kTableCombo = 104;
inline constexpr int kPropertyGrid = 105;
inline constexpr int kSplitter = 112;

inline constexpr UINT kFieldTitle = 118;
inline constexpr UINT kTypeTitle = 119;
inline constexpr UINT kValueTitle = 120;
inline constexpr UINT kRangeTitle = 121;
inline constexpr UINT kDescriptionTitle = 180;
