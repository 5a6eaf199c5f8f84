#pragma once
// The third and fourth layers of reading: records become host objects, then the file's
// handles are bound to the new objects' ids. Unknown content is kept in the drawing's store.
#include <string>
#include <vector>

#include "dxf_structure.h"

class AcDbDatabase;

namespace dxf {

// Fills the database from a parsed file. Faults that can be recovered (a missing layer, a
// dangling handle, a record the host refuses) are appended to `warnings`.
void bindDrawing(DxfFile& file, AcDbDatabase* db, std::vector<std::string>& warnings);

}  // namespace dxf
