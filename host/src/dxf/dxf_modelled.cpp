#include "dxf_modelled.h"

#include <initializer_list>
#include <string>
#include <unordered_map>

namespace dxf {

namespace {

// A point or vector: its x, y and z groups.
ModelledGroups points(std::initializer_list<int> codes) {
  ModelledGroups g;
  for (int c : codes) {
    g.add(c);
    g.add(c + 10);
    g.add(c + 20);
  }
  return g;
}

ModelledGroups with(ModelledGroups g, std::initializer_list<int> codes) {
  for (int c : codes) g.add(c);
  return g;
}

// The table. A group written by an object's dxfOutFields but not listed here (a count the
// host does not keep, a format's filler) is written only for objects made by the host;
// a group listed here but written only when not at its default is dropped from the record
// as read when the host's value is the default. Derived groups (a count of the vertices,
// a flag that follows from the pattern) are listed: they must agree with what they count.
std::unordered_map<std::string_view, ModelledGroups> makeTable() {
  std::unordered_map<std::string_view, ModelledGroups> t;
  // Common groups; a handle met after them (older layouts) is the record's own, written
  // in the head.
  t["AcDbEntity"] = {5, 6, 8, 48, 60, 62, 67, 370, 420, 430};
  t["AcDbLine"] = with(points({10, 11, 210}), {39});
  t["AcDbCircle"] = with(points({10, 210}), {39, 40});
  t["AcDbArc"] = {50, 51};
  t["AcDbEllipse"] = with(points({10, 11, 210}), {40, 41, 42});
  t["AcDbRay"] = points({10, 11});
  t["AcDbXline"] = points({10, 11});
  t["AcDbSpline"] = with(points({10, 11, 12, 13, 210}), {40, 41, 42, 43, 44, 70, 71, 72, 73, 74});
  t["AcDbPoint"] = with(points({10, 210}), {39});
  // Plain text files its vertical mode under a second marker of the same name.
  t["AcDbText"] = with(points({10, 11, 210}), {1, 7, 39, 40, 41, 50, 51, 71, 72, 73});
  t["AcDbAttribute"] = {2, 70, 74};
  t["AcDbAttributeDefinition"] = {2, 3, 70, 74};
  // The direction (11/21/31) gives the rotation, which the host writes as 50.
  t["AcDbMText"] = with(points({10, 11, 210}), {1, 3, 7, 40, 41, 44, 50, 71});
  // 66: the attributes follow. 70, 71, 44 and 45 are an array's (MINSERT).
  t["AcDbBlockReference"] = with(points({10, 210}), {2, 41, 42, 43, 44, 45, 50, 66, 70, 71});
  t["AcDbPolyline"] = with(points({210}), {10, 20, 38, 39, 40, 41, 42, 43, 70, 90});
  // The x and y of a polyline's own point are nothing (its elevation is the z).
  t["AcDb2dPolyline"] = with(points({210}), {30, 39, 40, 41, 70, 75});
  t["AcDb3dPolyline"] = {70, 75};
  t["AcDbPolyFaceMesh"] = {70, 71, 72};
  // A vertex's flags tell which kind it is.
  t["AcDb2dVertex"] = with(points({10}), {40, 41, 42, 70});
  t["AcDb3dPolylineVertex"] = with(points({10}), {70});
  t["AcDbPolyFaceMeshVertex"] = with(points({10}), {70});
  t["AcDbFaceRecord"] = {70, 71, 72, 73, 74};
  t["AcDbFace"] = with(points({10, 11, 12, 13}), {70});
  // The boundary, its seeds and a gradient are kept as read: only the pattern is the host's.
  t["AcDbHatch"] = with(points({210}), {2, 30, 41, 52, 70, 71, 75, 76, 77});
  t["AcDbMPolygon"] = with(points({210}), {2, 41, 52, 76});
  // Each vertex with its segment's and its miter's direction; the elements' parameters
  // (73, 74, 75, 41, 42) are kept as read.
  t["AcDbMline"] = with(points({10, 11, 12, 13, 210}), {2, 40, 70, 71, 72, 340});
  t["AcDbDimension"] = with(points({10, 11, 210}), {1, 2, 3, 53, 70});
  t["AcDbAlignedDimension"] = with(points({13, 14}), {50});
  t["AcDbRotatedDimension"] = {};
  t["AcDb2LineAngularDimension"] = points({13, 14, 15, 16});
  t["AcDb3PointAngularDimension"] = points({13, 14, 15});
  t["AcDbArcDimension"] = points({13, 14, 15});
  t["AcDbDiametricDimension"] = with(points({15}), {40});
  t["AcDbRadialDimension"] = with(points({15}), {40});
  t["AcDbRadialDimensionLarge"] = with(points({13, 14, 15}), {40});
  t["AcDbOrdinateDimension"] = points({13, 14});
  // Entities whose content the host keeps as read: a table's cells, a leader's content,
  // solids, surfaces, meshes, images and proxies.
  for (std::string_view kept : {"AcDbTable", "AcDbMLeader", "AcDbModelerGeometry", "AcDb3dSolid", "AcDbSurface",
                                "AcDbExtrudedSurface", "AcDbSubDMesh", "AcDbRasterImage", "AcDbWipeout",
                                "AcDbProxyEntity", "AcDbMInsertBlock", "AcDbVertex", "AcDbCurve"})
    t[kept] = {};
  // Objects.
  t["AcDbDictionary"] = {3, 280, 281, 350, 360};
  t["AcDbSymbolTableRecord"] = {};
  t["AcDbBlockTableRecord"] = {2, 70, 280, 281, 340};
  t["AcDbLayerTableRecord"] = {2, 62, 70, 370};
  t["AcDbLinetypeTableRecord"] = {2, 3, 40, 49, 72, 73};
  t["AcDbTextStyleTableRecord"] = {2, 3, 4, 40, 41, 42, 50};
  t["AcDbDimStyleTableRecord"] = {2};
  t["AcDbLayout"] = {1, 71, 330};
  t["AcDbPlotSettings"] = {};
  t["AcDbMlineStyle"] = {2, 3};
  t["AcDbMLeaderStyle"] = {3};
  t["AcDbSortentsTable"] = {5, 330, 331};
  return t;
}

}  // namespace

const ModelledGroups* modelledGroups(std::string_view marker) {
  static const std::unordered_map<std::string_view, ModelledGroups> table = makeTable();
  const auto it = table.find(marker);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace dxf
