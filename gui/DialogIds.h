#pragma once
// The module's dialog templates and their controls.
#include "windef.h"

inline constexpr UINT kClassifyDialog = 106;
inline constexpr UINT kRemoveDialog = 110;
inline constexpr UINT kTextBoxDialog = 195;

// Classification parameters.
inline constexpr int kAssignPropertiesCheck = 106;
inline constexpr int kAttachOdCheck = 107;
inline constexpr int kChangeObjectCheck = 108;
// Name list.
inline constexpr int kSelectAllButton = 100;
inline constexpr int kNameList = 103;
// Text box.
inline constexpr int kTextEdit = 101;
