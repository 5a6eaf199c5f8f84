#pragma once
// Host services of the drawing-file layer beyond the platform's database members.
#include <string>
#include <vector>

namespace dxf {

// The message of the last failed readDwgFile of this process, naming the file and the line
// ("drawing.dxf, line 12: invalid group code 'X'"); "" after a successful read.
std::wstring lastReadError();
// What the last successful read recovered from (one line each, with file and line).
std::vector<std::wstring> lastReadWarnings();

}  // namespace dxf
