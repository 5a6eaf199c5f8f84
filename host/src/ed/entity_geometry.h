#pragma once
// What the editor shows and measures of an entity's geometry: the key values of its class
// as lines of text (LIST), and its defining points (window selection).
#include <string>
#include <vector>

#include "gepnt3d.h"

class AcDbEntity;
class AcDbObjectId;

namespace host::ed {

std::vector<std::wstring> geometryLines(const AcDbEntity* entity);
// Points the entity lies within (corners of its extents for round shapes).
std::vector<AcGePoint3d> definingPoints(const AcDbEntity* entity);
// The name of a symbol table record (block, text or dimension style) or of a multiline
// or multileader style; "" for none.
std::wstring recordName(AcDbObjectId id);

}  // namespace host::ed
