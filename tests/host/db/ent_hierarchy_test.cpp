// Every entity class: its run-time class, its parent, and the subclass markers it writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dbents.h"
#include "ent_test_filer.h"

namespace {

struct ClassCase {
  const wchar_t* name;
  std::function<AcDbEntity*()> make;
  AcRxClass* (*parent)();
  // An empty list means the entity writes only the "AcDbEntity" marker, as the AcDbCurve and
  // AcDbSequenceEnd rows expect.
  std::vector<std::wstring> markers;  // after "AcDbEntity"
};

// Returns a factory that allocates a default-constructed T with `new`. The caller owns the result,
// and the tests wrap it in a unique_ptr straight away.
template <class T>
std::function<AcDbEntity*()> maker() {
  return [] { return new T(); };
}

// A function-local static, so the table is built once on first use and both table-driven tests
// share it. The marker lists do not follow the parent chain. AcDbArc has parent AcDbCurve but
// writes "AcDbCircle" then "AcDbArc". AcDbRotatedDimension has parent AcDbDimension but also
// writes "AcDbAlignedDimension". AcDbText writes "AcDbText" twice.
const std::vector<ClassCase>& classCases() {
  static const std::vector<ClassCase> cases = {
      {L"AcDbCurve", maker<AcDbCurve>(), &AcDbEntity::desc, {}},
      {L"AcDbLine", maker<AcDbLine>(), &AcDbCurve::desc, {L"AcDbLine"}},
      {L"AcDbCircle", maker<AcDbCircle>(), &AcDbCurve::desc, {L"AcDbCircle"}},
      {L"AcDbArc", maker<AcDbArc>(), &AcDbCurve::desc, {L"AcDbCircle", L"AcDbArc"}},
      {L"AcDbEllipse", maker<AcDbEllipse>(), &AcDbCurve::desc, {L"AcDbEllipse"}},
      {L"AcDbSpline", maker<AcDbSpline>(), &AcDbCurve::desc, {L"AcDbSpline"}},
      {L"AcDbPolyline", maker<AcDbPolyline>(), &AcDbCurve::desc, {L"AcDbPolyline"}},
      {L"AcDb2dPolyline", maker<AcDb2dPolyline>(), &AcDbCurve::desc, {L"AcDb2dPolyline"}},
      {L"AcDb3dPolyline", maker<AcDb3dPolyline>(), &AcDbCurve::desc, {L"AcDb3dPolyline"}},
      {L"AcDbRay", maker<AcDbRay>(), &AcDbCurve::desc, {L"AcDbRay"}},
      {L"AcDbXline", maker<AcDbXline>(), &AcDbCurve::desc, {L"AcDbXline"}},
      {L"AcDbText", maker<AcDbText>(), &AcDbEntity::desc, {L"AcDbText", L"AcDbText"}},
      {L"AcDbAttributeDefinition",
       maker<AcDbAttributeDefinition>(),
       &AcDbText::desc,
       // clang-format off
       {L"AcDbText", L"AcDbAttributeDefinition"}},
      {L"AcDbAttribute", maker<AcDbAttribute>(), &AcDbText::desc, {L"AcDbText", L"AcDbAttribute"}},
      {L"AcDbMText", maker<AcDbMText>(), &AcDbEntity::desc, {L"AcDbMText"}},
      {L"AcDbBlockReference", maker<AcDbBlockReference>(), &AcDbEntity::desc, {L"AcDbBlockReference"}},
      // clang-format on
      {L"AcDbMInsertBlock",
       maker<AcDbMInsertBlock>(),
       &AcDbBlockReference::desc,
       // clang-format off
       {L"AcDbBlockReference", L"AcDbMInsertBlock"}},
      {L"AcDbTable", maker<AcDbTable>(), &AcDbBlockReference::desc, {L"AcDbBlockReference", L"AcDbTable"}},
      {L"AcDbDimension", maker<AcDbDimension>(), &AcDbEntity::desc, {L"AcDbDimension"}},
      // clang-format on
      {L"AcDbAlignedDimension",
       maker<AcDbAlignedDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDbAlignedDimension"}},
      {L"AcDbRotatedDimension",
       maker<AcDbRotatedDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDbAlignedDimension", L"AcDbRotatedDimension"}},
      {L"AcDb2LineAngularDimension",
       maker<AcDb2LineAngularDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDb2LineAngularDimension"}},
      {L"AcDb3PointAngularDimension",
       maker<AcDb3PointAngularDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDb3PointAngularDimension"}},
      {L"AcDbArcDimension",
       maker<AcDbArcDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDbArcDimension"}},
      {L"AcDbDiametricDimension",
       maker<AcDbDiametricDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDbDiametricDimension"}},
      {L"AcDbRadialDimension",
       maker<AcDbRadialDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDbRadialDimension"}},
      {L"AcDbRadialDimensionLarge",
       maker<AcDbRadialDimensionLarge>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDbRadialDimensionLarge"}},
      {L"AcDbOrdinateDimension",
       maker<AcDbOrdinateDimension>(),
       &AcDbDimension::desc,
       {L"AcDbDimension", L"AcDbOrdinateDimension"}},
      {L"AcDbSurface",
       maker<AcDbSurface>(),
       &AcDbEntity::desc,
       {L"AcDbModelerGeometry", L"AcDbSurface"}},
      {L"AcDbExtrudedSurface",
       maker<AcDbExtrudedSurface>(),
       &AcDbSurface::desc,
       // clang-format off
       {L"AcDbModelerGeometry", L"AcDbSurface", L"AcDbExtrudedSurface"}},
      {L"AcDb3dSolid", maker<AcDb3dSolid>(), &AcDbEntity::desc, {L"AcDbModelerGeometry", L"AcDb3dSolid"}},
      {L"AcDbRasterImage", maker<AcDbRasterImage>(), &AcDbEntity::desc, {L"AcDbRasterImage"}},
      {L"AcDbWipeout", maker<AcDbWipeout>(), &AcDbRasterImage::desc, {L"AcDbRasterImage", L"AcDbWipeout"}},
      {L"AcDbPoint", maker<AcDbPoint>(), &AcDbEntity::desc, {L"AcDbPoint"}},
      {L"AcDbFace", maker<AcDbFace>(), &AcDbEntity::desc, {L"AcDbFace"}},
      {L"AcDbHatch", maker<AcDbHatch>(), &AcDbEntity::desc, {L"AcDbHatch"}},
      {L"AcDbMPolygon", maker<AcDbMPolygon>(), &AcDbEntity::desc, {L"AcDbMPolygon"}},
      {L"AcDbMline", maker<AcDbMline>(), &AcDbEntity::desc, {L"AcDbMline"}},
      {L"AcDbMLeader", maker<AcDbMLeader>(), &AcDbEntity::desc, {L"AcDbMLeader"}},
      {L"AcDbSubDMesh", maker<AcDbSubDMesh>(), &AcDbEntity::desc, {L"AcDbSubDMesh"}},
      {L"AcDbPolyFaceMesh", maker<AcDbPolyFaceMesh>(), &AcDbEntity::desc, {L"AcDbPolyFaceMesh"}},
      {L"AcDbProxyEntity", maker<AcDbProxyEntity>(), &AcDbEntity::desc, {L"AcDbProxyEntity"}},
      {L"AcDbVertex", maker<AcDbVertex>(), &AcDbEntity::desc, {L"AcDbVertex"}},
      {L"AcDb2dVertex", maker<AcDb2dVertex>(), &AcDbVertex::desc, {L"AcDbVertex", L"AcDb2dVertex"}},
      // clang-format on
      {L"AcDb3dPolylineVertex",
       maker<AcDb3dPolylineVertex>(),
       &AcDbVertex::desc,
       {L"AcDbVertex", L"AcDb3dPolylineVertex"}},
      {L"AcDbPolyFaceMeshVertex",
       maker<AcDbPolyFaceMeshVertex>(),
       &AcDbVertex::desc,
       {L"AcDbVertex", L"AcDbPolyFaceMeshVertex"}},
      {L"AcDbFaceRecord", maker<AcDbFaceRecord>(), &AcDbEntity::desc, {L"AcDbFaceRecord"}},
      {L"AcDbSequenceEnd", maker<AcDbSequenceEnd>(), &AcDbEntity::desc, {}},
  };
  return cases;
}

// For every row, this checks the exact run-time class name, the direct parent descriptor, and that
// the class derives from AcDbEntity. It also checks that looking up the registry by name gives
// back the same descriptor the instance reports.
TEST(EntityClasses, ExactClassNameAndParent) {
  for (const ClassCase& c : classCases()) {
    // The whole table runs inside one test, so the trace names the row a failing expectation came
    // from.
    SCOPED_TRACE(testing::Message() << "class " << std::wstring(c.name).c_str());
    // The unique_ptr deletes the entity the factory allocated, even when an expectation fails.
    std::unique_ptr<AcDbEntity> ent(c.make());
    // STREQ on wide strings compares contents, not pointers.
    EXPECT_STREQ(ent->isA()->name(), c.name);
    // Compares the immediate parent only. AcDbArc's parent must be AcDbCurve itself, not
    // AcDbCircle.
    EXPECT_EQ(ent->isA()->myParent(), c.parent());
    EXPECT_TRUE(ent->isKindOf(AcDbEntity::desc()));
    // The class must be registered under exactly the name its instances report.
    EXPECT_EQ(AcRxClass::find(c.name), ent->isA());
  }
}

// One kind-of question: whether `entity` is of class `cls` or of a class derived from it, with the
// expected answer.
struct KindCase {
  AcDbEntity* entity;
  AcRxClass* cls;
  bool isKind;
};

// Covers the pairs where the marker lists and the class tree disagree. For example, an arc writes
// an "AcDbCircle" marker yet is not a kind of AcDbCircle, while a 3D polyline is a curve but not
// an AcDbPolyline.
TEST(EntityClasses, KindsTheModuleTellsApart) {
  // Each entity is owned here. The raw pointers in `cases` stay valid until the end of the test.
  std::unique_ptr<AcDbEntity> arc(new AcDbArc), attdef(new AcDbAttributeDefinition),
      minsert(new AcDbMInsertBlock), table(new AcDbTable), wipeout(new AcDbWipeout),
      radial(new AcDbRadialDimension), extruded(new AcDbExtrudedSurface), vertex(new AcDb2dVertex),
      pline3d(new AcDb3dPolyline);
  const KindCase cases[] = {
      {arc.get(), AcDbCircle::desc(), false},
      {arc.get(), AcDbCurve::desc(), true},
      {attdef.get(), AcDbText::desc(), true},
      {minsert.get(), AcDbBlockReference::desc(), true},
      {table.get(), AcDbBlockReference::desc(), true},
      {wipeout.get(), AcDbRasterImage::desc(), true},
      {radial.get(), AcDbDimension::desc(), true},
      {radial.get(), AcDbDiametricDimension::desc(), false},
      {extruded.get(), AcDbSurface::desc(), true},
      {vertex.get(), AcDbVertex::desc(), true},
      {vertex.get(), AcDbCurve::desc(), false},
      {pline3d.get(), AcDbCurve::desc(), true},
      {pline3d.get(), AcDbPolyline::desc(), false},
  };
  for (const KindCase& c : cases) {
    // The message converts both wide class names so a failure says which entity and class were
    // paired.
    EXPECT_EQ(c.entity->isKindOf(c.cls), c.isKind)
        << std::wstring(c.entity->isA()->name()).c_str() << " kind of "
        << std::wstring(c.cls->name()).c_str();
  }
  // An attribute definition is a kind of AcDbText (checked above) but its exact class is not
  // AcDbText.
  EXPECT_NE(attdef->isA(), AcDbText::desc());
  // `cast` follows isKindOf, so it gives null for an arc just as the first table row expects.
  EXPECT_EQ(AcDbCircle::cast(arc.get()), nullptr);
}

// Writes each entity's fields into a recording filer with no database attached. It expects
// "AcDbEntity" followed by the row's markers in call order; for AcDbArc that is {"AcDbEntity",
// "AcDbCircle", "AcDbArc"}.
TEST(EntityClasses, SubclassMarkersInHierarchyOrderWithoutDatabase) {
  for (const ClassCase& c : classCases()) {
    SCOPED_TRACE(testing::Message() << "class " << std::wstring(c.name).c_str());
    std::unique_ptr<AcDbEntity> ent(c.make());
    RecordingFiler filer;
    // Calls dxfOutFields directly, so only the field groups are written and no group 0 is
    // expected.
    EXPECT_EQ(ent->dxfOutFields(&filer), Acad::eOk);
    std::vector<std::wstring> expected = {L"AcDbEntity"};
    expected.insert(expected.end(), c.markers.begin(), c.markers.end());
    EXPECT_EQ(filer.markers, expected);
    // `typeName` is set only by a group-0 write, so it stays empty if no class in the chain writes
    // one.
    EXPECT_TRUE(filer.typeName.empty());  // no class writes group 0
  }
}

// The proxy is built from a class name and a second string. It reports the first back as the
// original class name, while its own run-time class stays AcDbProxyEntity.
TEST(EntityClasses, ProxyKeepsTheClassItStandsFor) {
  AcDbProxyEntity proxy(L"AeccDbPoint", L"AECC_POINT");
  EXPECT_STREQ(proxy.originalClassName(), L"AeccDbPoint");
  EXPECT_EQ(proxy.isA(), AcDbProxyEntity::desc());
}

// A circle that was never added to a database clones into an AcDbCircle with the same radius. The
// clone has a null object id.
TEST(EntityClasses, CloneIsACopyOfTheSameClassInNoDatabase) {
  AcDbCircle circle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 5.0);
  // clone returns an AcRxObject pointer that the caller owns, so it goes straight into a
  // unique_ptr.
  std::unique_ptr<AcRxObject> copy(circle.clone());
  // The cast fails, and the ASSERT stops the test, if the clone has a different class.
  auto* c = AcDbCircle::cast(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->radius(), 5.0);
  EXPECT_TRUE(c->objectId().isNull());
}

}  // namespace
