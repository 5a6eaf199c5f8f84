#pragma once
// Breaking polylines down into lines and arcs.
#include <vector>

#include "dbentity.h"
#include "ent_properties.h"
#include "gepnt2d.h"
#include "gepnt3d.h"

namespace ent_detail {

struct PlanarVertex {
  AcGePoint2d point;
  double bulge = 0.0;
};

using AcDbEntHost::copyCommonProperties;

// New AcDbLine/AcDbArc entities for the segments of a planar polyline (plane coordinates at
// `elevation` under `normal`); zero-length segments are skipped.
void explodePlanar(const AcDbEntity& source, const std::vector<PlanarVertex>& vertices, bool closed, double elevation,
                   const AcGeVector3d& normal, AcDbVoidPtrArray& out);

// New AcDbLine entities between consecutive world points.
void explodeToLines(const AcDbEntity& source, const std::vector<AcGePoint3d>& points, bool closed,
                    AcDbVoidPtrArray& out);

}  // namespace ent_detail
