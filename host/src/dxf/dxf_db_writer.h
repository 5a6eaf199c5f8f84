#pragma once
// Writing a drawing: the database's objects become records again. An object read from a
// file whose own fields have not changed is written from its record as read (with the
// file's handles translated), so nothing the host does not model is lost; other objects
// are written from their fields (dxfOutFields).
#include <string>
#include <vector>

#include "dxf_structure.h"
#include "dxf_writer.h"

class AcDbDatabase;

namespace dxf {

// Writes the drawing as ASCII DXF text (UTF-8; R2013 format, or the version of the file it
// was read from when that is R2007 or later).
void writeDrawing(AcDbDatabase* db, TextDrain& out);

// The header variables the host models, with their values in the drawing now.
std::vector<HeaderVar> modelledHeader(AcDbDatabase* db);

}  // namespace dxf
