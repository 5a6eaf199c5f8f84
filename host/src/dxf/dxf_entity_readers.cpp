// The fields of each entity class, read from its record. One function per class; the
// groups follow the format, and each class's dxfOutFields writes the same groups.
#include <cmath>
#include <cstdlib>

#include "dbents.h"
#include "dxf_dbaccess.h"
#include "dxf_fields.h"
#include "dxf_text.h"
#include "dxf_types.h"
#include "entaccess.h"

namespace dxf {

namespace {

using namespace fields;

// Converts the file's degrees to radians, for example 90 × kDeg = π/2.
constexpr double kDeg = M_PI / 180.0;

// Every point of a repeated group (10/20/30 ...), in order.
AcGePoint3dArray points(const Record& r, int code) {
  // A tag with the code starts a new point. Tags with code+10 and code+20 set y and z of the
  // latest point, and such tags before the first point are ignored. For code 10, the tags 10=1,
  // 20=2, 30=3, 10=4, 20=5 give (1,2,3) and (4,5,0).
  AcGePoint3dArray out;
  for (const Tag& t : r.tags) {
    if (t.code == code)
      out.append(AcGePoint3d(t.toDouble(), 0, 0));
    else if (!out.isEmpty() && t.code == code + 10)
      out[out.length() - 1].y = t.toDouble();
    else if (!out.isEmpty() && t.code == code + 20)
      out[out.length() - 1].z = t.toDouble();
  }
  return out;
}

AcGeDoubleArray reals(const Record& r, int code) {
  // Collects every value with the code, in record order; the result is empty when the code is
  // absent.
  AcGeDoubleArray out;
  for (const Tag& t : r.tags)
    if (t.code == code) out.append(t.toDouble());
  return out;
}

void readText(AcDbText::Data& d, const Record& r, ReadScope& scope) {
  point(r, 10, d.position);
  point(r, 11, d.alignmentPoint);
  d.text = text(r, 1);
  // Height keeps its current value when group 40 is missing, while width factor falls back to 1.
  d.height = real(r, 40, d.height);
  // Normalises the angle into [0, 2π): −90° gives −π/2 + 2π = 3π/2, and 450° gives 9π/2 mod 2π =
  // π/2.
  d.rotation = std::fmod(real(r, 50) * kDeg + 2 * M_PI, 2 * M_PI);
  d.widthFactor = real(r, 41, 1.0);
  d.oblique = real(r, 51) * kDeg;
  d.thickness = real(r, 39);
  const long long gen = integer(r, 71, 0);
  // Bit 2 of the generation flags mirrors in X and bit 4 mirrors in Y; for example 6 sets both.
  d.mirroredInX = gen & 2;
  d.mirroredInY = gen & 4;
  d.horizontalMode = enumerated(r, 72, 0, 5, AcDb::kTextLeft);
  // Group 74 is preferred to 73 when the record has it.
  d.verticalMode = enumerated(r, r.find(74) ? 74 : 73, 0, 3, AcDb::kTextBase);
  // A missing group 7 names the "Standard" text style.
  d.textStyle = scope.textStyleNamed(r.value(7, "Standard"));
  point(r, 210, d.normal);
}

template <class AttData>
void readAttFlags(AttData& a, const Record& r) {
  a.tag = text(r, 2);
  const long long flags = integer(r, 70, 0);
  a.invisible = flags & 1;
  a.constant = flags & 2;
  a.verifiable = flags & 4;
  a.preset = flags & 8;
  // Position lock is set if either the attribute or the attribute-definition section carries a
  // nonzero 280.
  a.lockPosition =
      integer(section(r, "AcDbAttribute"), 280, 0) != 0 || integer(section(r, "AcDbAttributeDefinition"), 280, 0) != 0;
}

// A polyline's flags tell whether it is closed and how it was fitted (75: the spline's kind).
void read2dPolyline(AcDb2dPolyline::Data& d, const Record& r) {
  // Bit 1 closes the polyline and bit 128 sets linetype generation. Bit 4 (spline fit) wins over
  // bit 2 (curve fit). With bit 4, a 75 of 5 gives a quadratic spline and anything else, including
  // the default 6, gives a cubic one. With neither bit set, polyType is left as it was.
  const long long flags = integer(r, 70, 0);
  d.closed = flags & 1;
  d.linetypeGeneration = flags & 128;
  if (flags & 4)
    d.polyType = integer(r, 75, 6) == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly;
  else if (flags & 2)
    d.polyType = AcDb::k2dFitCurvePoly;
  d.elevation = real(r, 30);
  d.thickness = real(r, 39);
  d.defaultStartWidth = real(r, 40);
  d.defaultEndWidth = real(r, 41);
  point(r, 210, d.normal);
}

void read3dPolyline(AcDb3dPolyline::Data& d, const Record& r) {
  const long long flags = integer(r, 70, 0);
  d.closed = flags & 1;
  // Same spline test as the 2D polyline; without bit 4, polyType is left unchanged.
  if (flags & 4) d.polyType = integer(r, 75, 6) == 5 ? AcDb::k3dQuadSplinePoly : AcDb::k3dCubicSplinePoly;
}

void readDimension(AcDbDimension* dim, const Record& r, ReadScope& scope) {
  auto& d = entData(dim);
  // The base fields come from the AcDbDimension section only, while the style name and the
  // per-type points below are looked up in the whole record.
  const Record base = section(r, "AcDbDimension");
  d.dimensionStyle = scope.dimStyleNamed(r.value(3, "Standard"));
  d.dimBlock = scope.blockNamed(base.value(2));
  point(base, 10, d.definitionPoint);
  point(base, 11, d.textPosition);
  const long long flags = integer(base, 70, 0);
  d.userTextPosition = flags & 128;
  // An ordinate dimension's 64 (the X axis) is its own member.
  d.otherFlags = static_cast<Adesk::UInt8>(flags & (AcDbOrdinateDimension::cast(dim) ? 32 : 32 | 64));
  d.dimensionText = text(base, 1);
  d.textRotation = real(base, 53) * kDeg;
  point(base, 210, d.normal);
  // The first class in this chain that matches decides which extra points are read; other
  // dimension kinds keep only the base fields.
  if (auto* aligned = AcDbAlignedDimension::cast(dim)) {
    point(r, 13, aligned->xLine1);
    point(r, 14, aligned->xLine2);
  } else if (auto* rotated = AcDbRotatedDimension::cast(dim)) {
    point(r, 13, rotated->xLine1);
    point(r, 14, rotated->xLine2);
    rotated->angle = real(r, 50) * kDeg;
  } else if (auto* angular = AcDb2LineAngularDimension::cast(dim)) {
    point(r, 13, angular->xLine1Start);
    point(r, 14, angular->xLine1End);
    point(r, 15, angular->xLine2Start);
    point(r, 16, angular->arcPoint);
  } else if (auto* angular3 = AcDb3PointAngularDimension::cast(dim)) {
    point(r, 13, angular3->xLine1);
    point(r, 14, angular3->xLine2);
    point(r, 15, angular3->center);
  } else if (auto* arc = AcDbArcDimension::cast(dim)) {
    point(r, 13, arc->xLine1);
    point(r, 14, arc->xLine2);
    point(r, 15, arc->center);
  } else if (auto* diametric = AcDbDiametricDimension::cast(dim)) {
    point(r, 15, diametric->farChord);
    diametric->leaderLength = real(r, 40);
  } else if (auto* radial = AcDbRadialDimension::cast(dim)) {
    point(r, 15, radial->chord);
    radial->leaderLength = real(r, 40);
  } else if (auto* large = AcDbRadialDimensionLarge::cast(dim)) {
    point(r, 13, large->overrideCenter);
    point(r, 14, large->jogPoint);
    point(r, 15, large->chord);
    large->jogAngle = real(r, 40);
  } else if (auto* ordinate = AcDbOrdinateDimension::cast(dim)) {
    point(r, 13, ordinate->definingPoint);
    point(r, 14, ordinate->leaderEnd);
    ordinate->useXAxis = flags & 64;
  }
}

}  // namespace

// Dispatches on the first class whose cast succeeds. The attribute classes are tested before
// AcDbText, because AcDbAttribute and AcDbAttributeDefinition derive from AcDbText and the text
// branch would otherwise catch them. An entity that matches no branch keeps its fields.
void readEntityFields(AcDbEntity* ent, const Record& r, ReadScope& scope) {
  if (auto* e = AcDbLine::cast(ent)) {
    auto& d = entData(e);
    point(r, 10, d.start);
    point(r, 11, d.end);
    d.thickness = real(r, 39);
    point(r, 210, d.normal);
  } else if (auto* e = AcDbArc::cast(ent)) {
    auto& d = entData(e);
    point(r, 10, d.center);
    // A missing radius keeps the entity's current value.
    d.radius = real(r, 40, d.radius);
    d.thickness = real(r, 39);
    point(r, 210, d.normal);
    d.startAngle = real(r, 50) * kDeg;
    d.endAngle = real(r, 51) * kDeg;
  } else if (auto* e = AcDbCircle::cast(ent)) {
    auto& d = entData(e);
    point(r, 10, d.center);
    d.radius = real(r, 40, d.radius);
    d.thickness = real(r, 39);
    point(r, 210, d.normal);
  } else if (auto* e = AcDbEllipse::cast(ent)) {
    auto& d = entData(e);
    point(r, 10, d.center);
    point(r, 11, d.majorAxis);
    point(r, 210, d.normal);
    // Each of the three ellipse values keeps its current value when its group is missing.
    d.radiusRatio = real(r, 40, d.radiusRatio);
    d.startParam = real(r, 41, d.startParam);
    d.endParam = real(r, 42, d.endParam);
  } else if (auto* e = AcDbRay::cast(ent)) {
    point(r, 10, entData(e).basePoint);
    point(r, 11, entData(e).unitDir);
  } else if (auto* e = AcDbXline::cast(ent)) {
    point(r, 10, entData(e).basePoint);
    point(r, 11, entData(e).unitDir);
  } else if (auto* e = AcDbSpline::cast(ent)) {
    auto& d = entData(e);
    // Bit 1 means closed, bit 2 periodic and bit 4 rational; a missing 71 gives degree 3.
    const long long flags = integer(r, 70, 0);
    d.closed = flags & 1;
    d.periodic = flags & 2;
    d.rational = flags & 4;
    d.degree = static_cast<int>(integer(r, 71, 3));
    d.knotTolerance = real(r, 42, d.knotTolerance);
    d.controlPointTolerance = real(r, 43, d.controlPointTolerance);
    d.fitTolerance = real(r, 44, 0.0);
    point(r, 12, d.startTangent);
    point(r, 13, d.endTangent);
    point(r, 210, d.normal);
    // Knots, weights, control points and fit points come from repeated groups, each in record
    // order.
    d.knots = reals(r, 40);
    d.weights = reals(r, 41);
    d.controlPoints = points(r, 10);
    d.fitPoints = points(r, 11);
    // Fit data counts as present only when at least one 11 point was read.
    d.hasFitData = !d.fitPoints.isEmpty();
  } else if (auto* e = AcDbPoint::cast(ent)) {
    point(r, 10, entData(e).position);
    entData(e).thickness = real(r, 39);
    point(r, 210, entData(e).normal);
  } else if (auto* e = AcDbAttributeDefinition::cast(ent)) {
    readText(entData(e), r, scope);
    readAttFlags(entAttData(e), r);
    entAttData(e).prompt = text(r, 3);
  } else if (auto* e = AcDbAttribute::cast(ent)) {
    readText(entData(e), r, scope);
    readAttFlags(entAttData(e), r);
  } else if (auto* e = AcDbText::cast(ent)) {
    readText(entData(e), r, scope);
  } else if (auto* e = AcDbMText::cast(ent)) {
    auto& d = entData(e);
    // All MText fields are read from its own subclass section.
    const Record own = section(r, "AcDbMText");
    point(own, 10, d.location);
    d.textHeight = real(own, 40, d.textHeight);
    d.width = real(own, 41, 0.0);
    d.attachment = enumerated(own, 71, 1, 9, AcDbMText::kTopLeft);
    d.lineSpacingFactor = real(own, 44, 1.0);
    d.textStyle = scope.textStyleNamed(own.value(7, "Standard"));
    point(own, 210, d.normal);
    // The 11/21 direction vector takes precedence over angle 50. (0,1) gives π/2, and (0,−1) gives
    // −π/2 + 2π = 3π/2.
    if (const Tag* dir = own.find(11)) {
      // The direction of the text's first line gives its rotation.
      const double x = dir->toDouble(), y = real(own, 21);
      d.rotation = std::fmod(std::atan2(y, x) + 2 * M_PI, 2 * M_PI);
    } else {
      d.rotation = real(own, 50) * kDeg;
    }
    // Long contents are split over 3 groups followed by a final 1. They are joined in that order,
    // and carets are decoded before the UTF-8 is converted.
    std::string contents;
    for (const Tag& t : own.tags)
      if (t.code == 3) contents += t.value;
    if (const Tag* last = own.find(1)) contents += last->value;
    d.contents = fromUtf8(decodeCarets(contents));
  } else if (auto* e = AcDbBlockReference::cast(ent)) {
    auto& d = entData(e);
    d.blockTableRecord = scope.blockNamed(r.value(2));
    point(r, 10, d.position);
    // A missing scale group gives a factor of 1, and rotation is normalised as for text.
    d.scaleFactors = AcGeScale3d(real(r, 41, 1.0), real(r, 42, 1.0), real(r, 43, 1.0));
    d.rotation = std::fmod(real(r, 50) * kDeg + 2 * M_PI, 2 * M_PI);
    point(r, 210, d.normal);
    if (auto* m = AcDbMInsertBlock::cast(ent)) {
      auto& a = entArrayData(m);
      // Columns and rows default to 1 and are narrowed to 16 bits.
      a.columns = static_cast<Adesk::UInt16>(integer(r, 70, 1));
      a.rows = static_cast<Adesk::UInt16>(integer(r, 71, 1));
      a.columnSpacing = real(r, 44);
      a.rowSpacing = real(r, 45);
    }
  } else if (auto* e = AcDbPolyline::cast(ent)) {
    auto& d = entData(e);
    const long long flags = integer(r, 70, 0);
    d.closed = flags & 1;
    d.plinegen = flags & 128;
    d.elevation = real(r, 38);
    d.thickness = real(r, 39);
    point(r, 210, d.normal);
    // The constant width in group 43 becomes each vertex's start and end width, unless the
    // vertex's own 40 or 41 overrides it.
    const double width = real(r, 43, 0.0);
    // Clears earlier vertices so that reading again replaces the list instead of appending to it.
    d.vertices.clear();
    for (const Tag& t : section(r, "AcDbPolyline").tags) {
      if (t.code == 10) {
        AcDbPolyline::Vertex v;
        v.point.x = t.toDouble();
        v.startWidth = v.endWidth = width;
        d.vertices.push_back(v);
      } else if (d.vertices.empty()) {
        continue;
      } else if (t.code == 20) {
        d.vertices.back().point.y = t.toDouble();
      } else if (t.code == 40) {
        d.vertices.back().startWidth = t.toDouble();
      } else if (t.code == 41) {
        d.vertices.back().endWidth = t.toDouble();
      } else if (t.code == 42) {
        d.vertices.back().bulge = t.toDouble();
      }
    }
  } else if (auto* e = AcDb2dPolyline::cast(ent)) {
    read2dPolyline(entData(e), r);
  } else if (auto* e = AcDb3dPolyline::cast(ent)) {
    read3dPolyline(entData(e), r);
  } else if (auto* e = AcDb2dVertex::cast(ent)) {
    auto& d = entData(e);
    point(r, 10, d.position);
    d.bulge = real(r, 42);
    d.startWidth = real(r, 40);
    d.endWidth = real(r, 41);
  } else if (auto* e = AcDb3dPolylineVertex::cast(ent)) {
    point(r, 10, entData(e));
  } else if (auto* e = AcDbPolyFaceMeshVertex::cast(ent)) {
    point(r, 10, entData(e));
  } else if (auto* e = AcDbFaceRecord::cast(ent)) {
    // Groups 71 to 74 hold the four vertex indices, narrowed to 16 bits.
    for (int i = 0; i < 4; ++i) entData(e)[i] = static_cast<Adesk::Int16>(integer(r, 71 + i, 0));
  } else if (auto* e = AcDbFace::cast(ent)) {
    auto& d = entData(e);
    for (int i = 0; i < 4; ++i) point(r, 10 + i, d.vertices[i]);
    const long long hidden = integer(r, 70, 0);
    // A set bit i hides edge i. Flags 5 hide edges 0 and 2 and leave edges 1 and 3 visible.
    for (int i = 0; i < 4; ++i) d.edgeVisible[i] = !(hidden & (1 << i));
  } else if (auto* e = AcDbHatch::cast(ent)) {
    auto& d = entData(e);
    d.patternName = text(r, 2);
    d.patternType = enumerated(r, 76, 0, 2, AcDbHatch::kPreDefined);
    d.associative = integer(r, 71, 0) != 0;
    d.hatchStyle = enumerated(r, 75, 0, 2, AcDbHatch::kNormal);
    d.patternAngle = real(r, 52) * kDeg;
    d.patternScale = real(r, 41, 1.0);
    d.patternDouble = integer(r, 77, 0) != 0;
    d.elevation = real(r, 30);
    point(r, 210, d.normal);
  } else if (auto* e = AcDbMPolygon::cast(ent)) {
    auto& d = entData(e);
    d.patternName = text(r, 2);
    d.patternType = enumerated(r, 76, 0, 2, AcDbHatch::kPreDefined);
    d.patternAngle = real(r, 52) * kDeg;
    d.patternScale = real(r, 41, 1.0);
    point(r, 210, d.normal);
  } else if (auto* e = AcDbMline::cast(ent)) {
    auto& d = entData(e);
    // The style lives in the objects section, which is read after the entities.
    const std::string handle(r.value(340)), name(r.value(2));
    scope.later(e, [e, handle, name, &scope] {
      // A style found by handle wins; otherwise the style is looked up by name. The entity is
      // opened for writing only around the assignment.
      AcDbObjectId style = scope.idOfHandle(handle);
      if (style.isNull()) style = scope.mlineStyleNamed(name);
      dbaccess::WriteScope write(e);
      entData(e).style = style;
    });
    d.justification = enumerated(r, 70, 0, 2, Mline::kTop);
    d.scale = real(r, 40, 1.0);
    const long long flags = integer(r, 71, 0);
    // Bit 2 closes the mline; bits 4 and 8 suppress the start and end caps.
    d.closed = flags & 2;
    d.supressStartCaps = flags & 4;
    d.supressEndCaps = flags & 8;
    point(r, 210, d.normal);
    // The vertices come from the repeated 11 groups.
    d.vertices = points(r, 11);
  } else if (auto* e = AcDbDimension::cast(ent)) {
    readDimension(e, r, scope);
  }
}

}  // namespace dxf
