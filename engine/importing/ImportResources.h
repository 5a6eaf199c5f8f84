#pragma once
// Importing named items (blocks, styles, layers, layouts, linetypes, hatch patterns) from a
// dependency file into the working drawing.
#include <cstdint>
#include <string>

#include "model/reader/ReaderDrawing.h"

// Imports from the file (a .dwg/.dwt drawing, .lin, .mln or .pat file) the items of the kinds
// whose bits are set, restricted to the names of each list (an empty list: every item of the
// kind for drawings and linetype files, nothing for multiline-style and pattern files). On
// success every list holds the lower-cased names the file supplied; on failure the lists are
// left as they were (items already copied stay in the drawing). Prints nothing.
bool importResources(const std::wstring& path, std::uint32_t kinds, ItemLists& lists);
