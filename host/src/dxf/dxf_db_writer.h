#pragma once
// Writing a drawing: the database's objects become records again. An object read from a
// file whose own fields have not changed is written from its record as read (with the
// file's handles translated), so nothing the host does not model is lost; other objects
// are written from their fields (dxfOutFields).
#include <string>

class AcDbDatabase;

namespace dxf {

// The drawing as ASCII DXF text (R2013 format, UTF-8).
std::string renderDrawing(AcDbDatabase* db);

}  // namespace dxf
