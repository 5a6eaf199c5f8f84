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
// The warnings of the last read as the user is shown them: the first `shown` one per line
// ("Warning: plan.dxf, line 40: ..."), then one line counting the others.
std::vector<std::wstring> readWarningReport(size_t shown = 10);
// Why the last failed saveAs of this process failed ("the disk is full", "the folder does
// not exist", ...); "" after a successful save.
std::wstring lastSaveError();

}  // namespace dxf
