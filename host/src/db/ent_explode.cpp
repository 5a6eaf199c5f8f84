/*
 * Breaks polyline-like geometry into separate line and arc entities appended to a caller's array.
 * explodePlanar takes 2D vertices with bulges in a plane given by a normal and an elevation, and
 * maps each segment to world coordinates through planeToWorld. It makes a line for a straight
 * segment or an arc for a bulged one. explodeToLines does the same for 3D points, with lines only.
 * Each new entity is allocated with new and takes the source's common display properties.
 */
#include "ent_explode.h"

#include <cmath>

#include "ent_curves.h"
#include "gemat3d.h"

// Null layer and linetype ids are skipped so the target keeps its own. Colour, linetype scale,
// weight and visibility are always copied, and setter results are ignored.
void AcDbEntHost::copyCommonProperties(const AcDbEntity& from, AcDbEntity& to) {
  to.setColor(from.color());
  if (!from.layerId().isNull()) to.setLayer(from.layerId());
  if (!from.linetypeId().isNull()) to.setLinetype(from.linetypeId());
  to.setLinetypeScale(from.linetypeScale());
  to.setLineWeight(from.lineWeight());
  to.setVisibility(from.visibility());
}

namespace ent_detail {

namespace {

AcDbEntity* lineBetween(const AcDbEntity& source, const AcGePoint3d& a, const AcGePoint3d& b) {
  auto* line = new AcDbLine(a, b);
  copyCommonProperties(source, *line);
  return line;
}

// The arc of a bulged segment, centre and angles in plane coordinates. The centre lies off
// the chord's midpoint along its left normal by (c/2)(1-b²)/(2b); a negative bulge turns
// clockwise, so the arc (always counter-clockwise) runs from the end to the start.
AcDbEntity* arcOfBulge(const AcDbEntity& source, const AcGePoint2d& p1, const AcGePoint2d& p2, double bulge,
                       double elevation, const AcGeVector3d& normal, const AcGeMatrix3d& toWorld) {
  const AcGeVector2d chord = p2 - p1;
  const double c = chord.length();
  const AcGeVector2d left = AcGeVector2d(-chord.y, chord.x) / c;
  const AcGePoint2d mid(p1.x + chord.x / 2, p1.y + chord.y / 2);
  // For p1 (0,0), p2 (2,0) and bulge 0.5: c = 2, left = (0,1) and mid = (1,0). The offset is 1 ×
  // 0.75 / 1 = 0.75, giving centre (1, 0.75) and radius 1.25.
  const AcGePoint2d center = mid + left * ((c / 2) * (1 - bulge * bulge) / (2 * bulge));
  const double radius = (p1 - center).length();
  double start = (p1 - center).angle();
  double end = (p2 - center).angle();
  // Swapping lets the counter-clockwise arc cover the same segment when the bulge runs clockwise.
  if (bulge < 0) std::swap(start, end);
  auto* arc = new AcDbArc(toWorld * AcGePoint3d(center.x, center.y, elevation), normal, radius, start, end);
  copyCommonProperties(source, *arc);
  return arc;
}

}  // namespace

void explodePlanar(const AcDbEntity& source, const std::vector<PlanarVertex>& vertices, bool closed, double elevation,
                   const AcGeVector3d& normal, AcDbVoidPtrArray& out) {
  const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
  const size_t n = vertices.size();
  // Fewer than two vertices yield nothing. When closed, the modulo adds a closing segment: with 4
  // vertices there are 4 segments, the last joining vertex 3 to vertex 0.
  const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
  for (size_t i = 0; i < segments; ++i) {
    const PlanarVertex& a = vertices[i];
    const PlanarVertex& b = vertices[(i + 1) % n];
    // Zero-length segments are skipped, which also keeps arcOfBulge from dividing by a zero chord.
    if (a.point.isEqualTo(b.point)) continue;
    // The bulge belongs to the segment's start vertex. A non-finite bulge is drawn as a straight
    // line.
    if (a.bulge == 0.0 || !std::isfinite(a.bulge)) {
      out.append(lineBetween(source, toWorld * AcGePoint3d(a.point.x, a.point.y, elevation),
                             toWorld * AcGePoint3d(b.point.x, b.point.y, elevation)));
    } else {
      out.append(arcOfBulge(source, a.point, b.point, a.bulge, elevation, normal, toWorld));
    }
  }
}

void explodeToLines(const AcDbEntity& source, const std::vector<AcGePoint3d>& points, bool closed,
                    AcDbVoidPtrArray& out) {
  const size_t n = points.size();
  const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
  for (size_t i = 0; i < segments; ++i) {
    const AcGePoint3d& a = points[i];
    const AcGePoint3d& b = points[(i + 1) % n];
    // Consecutive duplicate points produce no line.
    if (!a.isEqualTo(b)) out.append(lineBetween(source, a, b));
  }
}

}  // namespace ent_detail
