#pragma once
// Ids of the module's page templates, their controls, its menus, menu entries and strings.
#include "windef.h"

namespace res {

// Page templates.
inline constexpr UINT kClassificationPage = 103;
inline constexpr UINT kRecentPage = 168;
inline constexpr UINT kFavoritesPage = 170;

// Controls of the Classification page.
inline constexpr int kFileButton = 100;
inline constexpr int kSearchEdit = 101;
inline constexpr int kTree = 102;
inline constexpr int kEditButton = 104;
inline constexpr int kCheckButton = 105;
inline constexpr int kInfoButton = 106;
// Buttons of the Recent and Favorites pages (the tree is kTree there too).
inline constexpr int kListFileButton = 100;
inline constexpr int kListEditButton = 101;
inline constexpr int kListCheckButton = 103;
inline constexpr int kListInfoButton = 104;

// Menus: the four button menus and the tree context menus.
inline constexpr UINT kFileMenu = 102;
inline constexpr UINT kClassItemMenu = 103;
inline constexpr UINT kObjectItemMenu = 104;
inline constexpr UINT kCheckMenu = 109;
inline constexpr UINT kEditMenu = 110;
inline constexpr UINT kFavoriteObjectMenu = 111;
inline constexpr UINT kFavoriteLabelMenu = 112;
inline constexpr UINT kInfoMenu = 113;

// Entries of the button menus.
inline constexpr UINT kLoadDescription = 32768;
inline constexpr UINT kReloadDescription = 32769;
inline constexpr UINT kGenerateTemplate = 32837;
inline constexpr UINT kDefine = 32770;
inline constexpr UINT kAssignProperties = 32771;
inline constexpr UINT kRestoreProperties = 32836;
inline constexpr UINT kDisplayOrder = 32772;
inline constexpr UINT kRoundValues = 32774;
inline constexpr UINT kRemoveAll = 32822;
inline constexpr UINT kRemoveDuplicates = 32775;
inline constexpr UINT kProperties = 32820;
inline constexpr UINT kNullFieldValues = 32776;
inline constexpr UINT kNullRequiredFieldValues = 32839;
inline constexpr UINT kIllegalFieldValues = 32777;
inline constexpr UINT kIllegalRequiredFieldValues = 32838;
inline constexpr UINT kNormalElements = 32778;
inline constexpr UINT kAbnormalElements = 32779;
inline constexpr UINT kNormalObjects = 32780;
inline constexpr UINT kAbnormalObjects = 32781;
inline constexpr UINT kOwnObjects = 32782;
inline constexpr UINT kForeignObjects = 32783;
inline constexpr UINT kDuplicates = 32784;
inline constexpr UINT kStatistics = 32840;
inline constexpr UINT kAbout = 32841;

// Entries of the class item menu.
inline constexpr UINT kClassRemove = 32785;
inline constexpr UINT kClassSelect = 32786;
inline constexpr UINT kClassNormalElements = 32787;
inline constexpr UINT kClassAbnormalElements = 32788;
inline constexpr UINT kClassNormalObjects = 32789;
inline constexpr UINT kClassAbnormalObjects = 32790;
// Entries of the object item menu (Classification and Recent pages).
inline constexpr UINT kObjectDefine = 32791;
inline constexpr UINT kObjectRestore = 32835;
inline constexpr UINT kObjectRemove = 32792;
inline constexpr UINT kObjectSelect = 32793;
inline constexpr UINT kObjectNormalElements = 32794;
inline constexpr UINT kObjectAbnormalElements = 32795;
inline constexpr UINT kObjectNormalObjects = 32796;
inline constexpr UINT kObjectAbnormalObjects = 32797;
inline constexpr UINT kAddToFavorites = 32824;
// Entries of the Favorites menus.
inline constexpr UINT kFavoriteDefine = 32825;
inline constexpr UINT kFavoriteRestore = 32834;
inline constexpr UINT kFavoriteRemove = 32826;
inline constexpr UINT kFavoriteSelect = 32827;
inline constexpr UINT kFavoriteNormalElements = 32828;
inline constexpr UINT kFavoriteAbnormalElements = 32829;
inline constexpr UINT kFavoriteNormalObjects = 32830;
inline constexpr UINT kFavoriteAbnormalObjects = 32831;
inline constexpr UINT kRemoveObjectFromFavorites = 32832;
inline constexpr UINT kRemoveLabelFromFavorites = 32833;

// Strings.
inline constexpr UINT kUnableToOpenString = 172;
inline constexpr const wchar_t* kUnableToOpenText = L"warning: unable to open '%s'\n";

}  // namespace res
