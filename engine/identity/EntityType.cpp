/*
 * Finds an entity's type keyword and tests whether an object accepts an entity's type. The class
 * table is tried in order: each class must match exactly, except the dimensions, which match any
 * kind. A proxy gives the name of the class it stands for. Any other entity gives the name its
 * class writes to DXF. isEntityTypeOfObject compares that keyword with each of the definition's
 * types, ignoring case.
 */
#include "engine/identity/EntityType.h"

#include <utility>
#include <vector>

#include "dbents.h"
#include "engine/odstore/MyDxfFiler.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"

namespace {

// The classes that have a keyword, in the order they are tested, with the index of their
// keyword in EntityTypeKeywords. Each is an exact class except the dimensions, of which
// every kind counts.
struct KeywordClass {
  AcRxClass* cls;
  bool anyKind;
  std::size_t keyword;
};

const std::vector<KeywordClass>& keywordClasses() {
  // The table is built on the first call and kept for later calls.
  static const std::vector<KeywordClass> classes = {
      {AcDbFace::desc(), false, 0},           {AcDb3dPolyline::desc(), false, 1},
      {AcDb3dSolid::desc(), false, 2},        {AcDbArc::desc(), false, 3},
      {AcDbBlockReference::desc(), false, 4}, {AcDbCircle::desc(), false, 5},
      {AcDbDimension::desc(), true, 6},       {AcDbEllipse::desc(), false, 7},
      {AcDbHatch::desc(), false, 8},          {AcDbLine::desc(), false, 9},
      {AcDbSubDMesh::desc(), false, 10},      {AcDbMLeader::desc(), false, 11},
      {AcDbMline::desc(), false, 12},         {AcDbMPolygon::desc(), false, 13},
      {AcDbMText::desc(), false, 14},         {AcDbPoint::desc(), false, 15},
      {AcDbPolyFaceMesh::desc(), false, 16},  {AcDbPolyline::desc(), false, 17},
      {AcDbRay::desc(), false, 18},           {AcDbSpline::desc(), false, 19},
      {AcDbSurface::desc(), false, 20},       {AcDbText::desc(), false, 21},
      {AcDbWipeout::desc(), false, 22},       {AcDbXline::desc(), false, 23},
  };
  return classes;
}

}  // namespace

std::wstring getEntityTypeKeyword(const AcDbEntity* entity) {
  if (!entity) return std::wstring();
  for (const KeywordClass& k : keywordClasses()) {
    // Because the match is exact, a class derived from a listed one, dimensions aside, falls
    // through to the proxy test or the DXF name.
    const bool match = k.anyKind ? entity->isKindOf(k.cls) : entity->isA() == k.cls;
    if (match) return EntityTypeKeywords[k.keyword];
  }
  if (const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(entity)) {
    const ACHAR* name = proxy->originalClassName();
    // A proxy that gives no original class name yields "".
    return name ? name : L"";
  }
  return getDxfClassName(entity);
}

std::wstring getDxfClassName(const AcDbObject* object) {
  std::wstring typeName;
  std::vector<std::wstring> markers;
  if (!object) return typeName;
  util::MyDxfFiler filer(&typeName, &markers);
  object->dxfOutFields(&filer);
  // With no markers, or with none after AcDbEntity, the group-0 text is returned; otherwise the
  // last marker is returned.
  if (markers.empty() || markers.back() == L"AcDbEntity") return typeName;
  return markers.back();
}

bool isEntityTypeOfObject(const ObjectDefinition& definition, const AcDbEntity* entity) {
  if (!definition.isValid() || !entity) return false;
  // The placeholder is rejected before the entity's keyword is worked out.
  if (equalsNoCase(definition.types.front(), PlaceholderType)) return false;
  const std::wstring keyword = getEntityTypeKeyword(entity);
  for (const std::wstring& type : definition.types)
    if (equalsNoCase(type, keyword)) return true;
  return false;
}
