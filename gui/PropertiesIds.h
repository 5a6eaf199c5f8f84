#pragma once
// The Properties page's template, its controls and the grid's column titles.
#include "afxresource.h"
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

// The page template and the titles, as the module carries them.
HostResourceTable propertiesResources();
// Attaches them to the module for as long as it is loaded; attaching again changes nothing.
void attachPropertiesResources();
