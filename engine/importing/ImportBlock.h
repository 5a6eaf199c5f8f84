#pragma once
// Making a block from a drawing file: the block holds the drawing's model space.
#include <string>

class AcDbDatabase;

// True when the target has a block of that name already, or the drawing could be read (no
// block is made when its model space is empty); false when the drawing cannot be read or the
// block cannot be added under that name.
bool importBlockFromFile(const std::wstring& path, const std::wstring& blockName,
                         AcDbDatabase* target);
