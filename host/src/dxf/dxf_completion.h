#pragma once
// Groups that other DXF readers require but that some host classes do not model (the
// elements of a multiline style, the matrices of an extruded surface, the counts of a
// mesh): added with the values of a new object when an object's own fields lack them;
// groups a class writes under another code than the format's are given the format's code.
#include <string_view>

#include "dxf_tag.h"

namespace dxf {

void completeRecord(std::string_view dxfType, Tags& fields);

}  // namespace dxf
