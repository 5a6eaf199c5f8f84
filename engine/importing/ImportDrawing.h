#pragma once
// Copying named items from a dependency drawing into the working drawing.
#include <cstdint>
#include <string>

#include "model/reader/ReaderDrawing.h"

// Reads the drawing into a side database and copies into the working drawing the items of
// the kinds whose bits are set (hatch patterns excepted) whose lower-cased names the lists
// want (an empty list: all of them); items the working drawing has already stay as they are.
// The names taken go to found. False when the drawing or a table cannot be read.
bool importFromDrawing(const std::wstring& path, std::uint32_t kinds, const ItemLists& wanted,
                       ItemLists& found);
