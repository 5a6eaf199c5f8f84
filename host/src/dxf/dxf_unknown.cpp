/*
 * Defines the run-time class members of the two record classes that keep unmodelled DXF records as
 * read.
 */
#include "dxf_unknown.h"

namespace dxf {
ACRX_DEFINE_MEMBERS(DxfUnknownObject, AcDbObject)
ACRX_DEFINE_MEMBERS(DxfUnknownEntity, AcDbEntity)
}  // namespace dxf
