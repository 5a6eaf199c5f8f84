#pragma once
// Host services of the drawing-file layer beyond the platform's database members.
#include <string>
#include <string_view>
#include <vector>

#include "acadstrc.h"
#include "adesk.h"

class AcDbDatabase;

namespace dxf {

// What a read of a drawing file gave: the status readDwgFile returns, and, when it failed,
// the message naming the file and the line ("drawing.dxf, line 12: invalid group code 'X'");
// after a success, what the read recovered from (one line each, with file and line).
struct ReadResult {
  Acad::ErrorStatus status = Acad::eOk;
  std::wstring error;
  std::vector<std::wstring> warnings;
};
// Reads the file into `db` as AcDbDatabase::readDwgFile does.
ReadResult readDrawing(AcDbDatabase* db, const ACHAR* fileName);
// The warnings of a read as the user is shown them: the first `shown` one per line
// ("Warning: plan.dxf, line 40: ..."), then one line counting the others.
std::vector<std::wstring> readWarningReport(const std::vector<std::wstring>& warnings, size_t shown = 10);

// What a save gave: the status saveAs returns, and why it failed ("the disk is full", "the
// folder does not exist", ...).
struct SaveResult {
  Acad::ErrorStatus status = Acad::eOk;
  std::wstring error;
};
// Saves `db` to the file as AcDbDatabase::saveAs does.
SaveResult saveDrawing(AcDbDatabase* db, const ACHAR* fileName);

// A save writes the drawing to "<drawing>.~PID-N.tmp" beside it first and renames that over
// the drawing: the process of a file of that name for the drawing named `drawingName` (in
// any letter case), or 0 for another file.
long savingProcessOf(std::string_view drawingName, std::string_view fileName);

}  // namespace dxf
