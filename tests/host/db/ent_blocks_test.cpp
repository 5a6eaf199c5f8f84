// Block references with attributes, old-style polylines with vertices, and the dynamic view.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "db_fixtures.h"
#include "dbents.h"
#include "dbmain.h"
#include "entaccess.h"

namespace {

// The fixture gives each test a fresh database with one block named DOOR and a ReactorLog attached
// to that database, so tests can check which objects were appended and in what order.
class Subentities : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    blockId = dbtest::addBlock(db.get(), L"DOOR");
    db->addReactor(&log);
  }

  // The append notifications, in order.
  std::vector<std::wstring> appended() const {
    std::vector<std::wstring> out;
    // rfind with position 0 only matches at the start, so this keeps just the lines that begin
    // with "appended ".
    for (const std::wstring& line : log.lines)
      if (line.rfind(L"appended ", 0) == 0) out.push_back(line);
    return out;
  }
  // log is declared after db and is therefore destroyed first, so it has to be detached here while
  // both still exist.
  void TearDown() override { db->removeReactor(&log); }

  std::unique_ptr<AcDbDatabase> db;
  dbtest::ReactorLog log;
  AcDbObjectId blockId;
};

TEST_F(Subentities, AttributeOfAResidentReferenceJoinsAtOnceThenTheSequenceEnd) {
  const AcDbObjectId refId =
      dbtest::appendEntity(db.get(), new AcDbBlockReference(AcGePoint3d(1, 2, 0), blockId));
  ASSERT_FALSE(refId.isNull());
  // The reference's own append is cleared away so that only notifications caused by
  // appendAttribute are counted.
  log.lines.clear();
  AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForWrite);
  ASSERT_EQ(ref.openStatus(), Acad::eOk);
  AcDbObjectId attId;
  // The reference is resident, so the first attribute joins the drawing at once and is followed by
  // the sequence end; the second attribute is appended after that sequence end.
  ASSERT_EQ(ref->appendAttribute(attId, new AcDbAttribute(AcGePoint3d::kOrigin, L"7", L"NUMBER")),
            Acad::eOk);
  ASSERT_EQ(ref->appendAttribute(new AcDbAttribute(AcGePoint3d::kOrigin, L"oak", L"WOOD")),
            Acad::eOk);
  const std::vector<std::wstring> expected = {
      L"appended AcDbAttribute", L"appended AcDbSequenceEnd", L"appended AcDbAttribute"};
  EXPECT_EQ(appended(), expected);
  // attributeIds lists both attributes, in append order, with the first one matching the id that
  // appendAttribute returned.
  ASSERT_EQ(attributeIds(*ref).length(), 2);
  EXPECT_EQ(attributeIds(*ref)[0], attId);

  AcDbObjectPointer<AcDbAttribute> att(attId, AcDb::kForRead);
  ASSERT_EQ(att.openStatus(), Acad::eOk);
  // The attribute's owner is the block reference, not the block.
  EXPECT_EQ(att->ownerId(), refId);
  EXPECT_STREQ(att->tagConst(), L"NUMBER");
}

TEST_F(Subentities, AttributeIteratorWalksTheAttributesInOrderAndSkipsErasedOnes) {
  const AcDbObjectId refId =
      dbtest::appendEntity(db.get(), new AcDbBlockReference(AcGePoint3d(1, 2, 0), blockId));
  AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForWrite);
  ASSERT_EQ(ref.openStatus(), Acad::eOk);
  AcDbObjectId ids[3];
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(ref->appendAttribute(ids[i], new AcDbAttribute(AcGePoint3d::kOrigin, L"v", L"T")),
              Acad::eOk);
  {
    AcDbObjectPointer<AcDbAttribute> middle(ids[1], AcDb::kForWrite);
    ASSERT_EQ(middle->erase(), Acad::eOk);
  }
  struct Case {
    bool backwards;
    bool skipErased;
    std::vector<AcDbObjectId> expected;
  };
  // Going forward while skipping erased attributes gives 0 then 2, going backwards gives 2 then 0,
  // and not skipping keeps the erased attribute 1 in its place.
  const Case cases[] = {{false, true, {ids[0], ids[2]}},
                        {true, true, {ids[2], ids[0]}},
                        {false, false, {ids[0], ids[1], ids[2]}}};
  for (const Case& c : cases) {
    // The caller owns the iterator that attributeIterator returns, so unique_ptr deletes it after
    // each case.
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    // start(true) begins at the last attribute, and step must be passed the same direction plus
    // the skip flag for every move.
    it->start(c.backwards);
    std::vector<AcDbObjectId> seen;
    for (; !it->done(); it->step(c.backwards, c.skipErased)) seen.push_back(it->objectId());
    EXPECT_EQ(seen, c.expected) << "backwards " << c.backwards << ", skip erased " << c.skipErased;
  }
}

TEST_F(Subentities, VerticesHeldInNoDatabaseFollowTheirOwner) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(4, 0, 0));
  pts.append(AcGePoint3d(4, 3, 0));
  auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0.0, true);
  AcDbObjectId plineId;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
    ASSERT_EQ(space->appendAcDbEntity(plineId, pline), Acad::eOk);
    AcDbEntHost::appendOwnedSubents(pline);  // what the database does after an append
    // appendAcDbEntity leaves the polyline open for write, so it is closed here before the reopen
    // below.
    pline->close();
  }
  // The polyline comes first, then its three held vertices in order, and the sequence end comes
  // last.
  const std::vector<std::wstring> expected = {L"appended AcDb2dPolyline", L"appended AcDb2dVertex",
                                              L"appended AcDb2dVertex", L"appended AcDb2dVertex",
                                              L"appended AcDbSequenceEnd"};
  EXPECT_EQ(appended(), expected);

  AcDbObjectPointer<AcDb2dPolyline> reopened(plineId, AcDb::kForRead);
  ASSERT_EQ(reopened.openStatus(), Acad::eOk);
  // The three vertices held before the append now have ids in the drawing.
  ASSERT_EQ(reopened->vertexIds().length(), 3);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(reopened->explode(pieces), Acad::eOk);
  EXPECT_EQ(pieces.length(), 3);  // closed: three edges
  // Exploded pieces belong to the caller and are deleted here.
  for (void* p : pieces) delete static_cast<AcDbEntity*>(p);
}

TEST_F(Subentities, HeldAttributesJoinWhenTheListIsFirstUsed) {
  // This reference is in no database, so its two attributes are only held until it is appended.
  auto* ref = new AcDbBlockReference(AcGePoint3d::kOrigin, blockId);
  ref->appendAttribute(new AcDbAttribute(AcGePoint3d::kOrigin, L"1", L"A"));
  ref->appendAttribute(new AcDbAttribute(AcGePoint3d::kOrigin, L"2", L"B"));
  const AcDbObjectId refId = dbtest::appendEntity(db.get(), ref);
  AcDbObjectPointer<AcDbBlockReference> reopened(refId, AcDb::kForRead);
  const ent_detail::SubentList& list = ownedSubents(*reopened);
  // Once ownedSubents is read on the reopened reference, the list has two ids and a sequence end
  // that is not null.
  EXPECT_EQ(list.ids().length(), 2);
  EXPECT_FALSE(list.sequenceEndId().isNull());
  // The log shows the reference first, then its attributes and the sequence end appended after it.
  const std::vector<std::wstring> expected = {L"appended AcDbBlockReference",
                                              L"appended AcDbAttribute", L"appended AcDbAttribute",
                                              L"appended AcDbSequenceEnd"};
  EXPECT_EQ(appended(), expected);
}

TEST_F(Subentities, PropertiesReachTheSubentitiesOnlyWhenAsked) {
  auto* ref = new AcDbBlockReference(AcGePoint3d::kOrigin, blockId);
  ref->appendAttribute(new AcDbAttribute(AcGePoint3d::kOrigin, L"1", L"A"));
  const AcDbObjectId refId = dbtest::appendEntity(db.get(), ref);
  // Each call opens the reference and its first attribute for read and closes both on return, so
  // the write opens that follow can succeed.
  const auto attributeColour = [&] {
    AcDbObjectPointer<AcDbBlockReference> r(refId, AcDb::kForRead);
    AcDbObjectPointer<AcDbAttribute> att(ownedSubents(*r).ids()[0], AcDb::kForRead);
    return att->colorIndex();
  };
  const Adesk::UInt16 before = attributeColour();
  {
    AcDbObjectPointer<AcDbBlockReference> r(refId, AcDb::kForWrite);
    // Passing false keeps the new colour off the attribute, which the next check confirms.
    ASSERT_EQ(r->setColorIndex(4, false), Acad::eOk);
  }
  EXPECT_EQ(attributeColour(), before);
  {
    AcDbObjectPointer<AcDbBlockReference> r(refId, AcDb::kForWrite);
    // With the default argument the colour reaches the attribute, which ends up as 3.
    ASSERT_EQ(r->setColorIndex(3), Acad::eOk);
    // The layer does not exist, so setLayer fails, yet the colour already set in the same open
    // stays at 3.
    EXPECT_NE(r->setLayer(L"NO SUCH LAYER"), Acad::eOk);
  }
  EXPECT_EQ(attributeColour(), 3);

  // A mesh in no database holds its vertices, so setColorIndex changes the vertex object directly.
  AcDbPolyFaceMesh mesh;  // in no database: the held sub-entities change
  auto* vertex = new AcDbPolyFaceMeshVertex(AcGePoint3d::kOrigin);
  mesh.appendVertex(vertex);
  mesh.setColorIndex(5);
  EXPECT_EQ(vertex->colorIndex(), 5);
}

TEST_F(Subentities, AReferenceInNoDatabaseKeepsItsAttributes) {
  AcDbBlockReference ref(AcGePoint3d::kOrigin, blockId);
  ASSERT_EQ(ref.appendAttribute(new AcDbAttribute(AcGePoint3d::kOrigin, L"x", L"TAG")), Acad::eOk);
  // The held attribute is counted but has no id, so attributeIds is empty.
  EXPECT_EQ(attributeCount(ref), 1);
  EXPECT_TRUE(attributeIds(ref).isEmpty());
  std::unique_ptr<AcRxObject> copy(ref.clone());
  // The clone carries its own held attribute.
  EXPECT_EQ(attributeCount(AcDbBlockReference::cast(copy.get())), 1);
}

TEST(BlockReference, PlacementAndTransform) {
  // Worked example: the point (1,1) is scaled by (2,3) to (2,3), rotated by -π/2 to (3,-2), then
  // moved by (10,0) to (13,-2).
  AcDbBlockReference ref(AcGePoint3d(10, 0, 0), AcDbObjectId::kNull);
  EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(2, 3, 1)), Acad::eOk);
  EXPECT_EQ(ref.setRotation(-std::numbers::pi / 2), Acad::eOk);
  // A rotation set as -π/2 is reported as 1.5π, a full turn higher.
  EXPECT_NEAR(ref.rotation(), 1.5 * std::numbers::pi, 1e-12);
  const AcGePoint3d p = blockTransform(ref) * AcGePoint3d(1, 1, 0);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(13, -2, 0))) << p.x << "," << p.y;
}

TEST_F(Subentities, ExplodedReferenceGivesPlacedCopiesOfTheBlock) {
  // The block holds a line from (0,0) to (1,0) and a circle of radius 0.5 at (1,0).
  dbtest::appendEntity(db.get(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), blockId);
  dbtest::appendEntity(db.get(), new AcDbCircle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 0.5),
                       blockId);
  AcDbBlockReference ref(AcGePoint3d(10, 0, 0), blockId);
  ref.setRotation(std::numbers::pi / 2);
  ref.setScaleFactors(AcGeScale3d(2.0));

  AcDbVoidPtrArray pieces;
  ASSERT_EQ(ref.explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  std::unique_ptr<AcDbEntity> first(static_cast<AcDbEntity*>(pieces[0]));
  std::unique_ptr<AcDbEntity> second(static_cast<AcDbEntity*>(pieces[1]));
  auto* line = AcDbLine::cast(first.get());
  auto* circle = AcDbCircle::cast(second.get());
  ASSERT_TRUE(line && circle);
  // With rotation π/2 and scale 2, the point (1,0) maps to (0,2) and then to (10,2); (0,0) maps to
  // (10,0), and the radius 0.5 becomes 1.
  EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(10, 2, 0)));
  EXPECT_TRUE(circle->center().isEqualTo(AcGePoint3d(10, 2, 0)));
  EXPECT_NEAR(circle->radius(), 1.0, 1e-12);
  // Exploded pieces are new objects in no database.
  EXPECT_TRUE(line->objectId().isNull());

  ref.setScaleFactors(AcGeScale3d(1, 2, 1));
  AcDbVoidPtrArray none;
  // With the non-uniform scale (1,2,1) explode returns eNotApplicable and adds no pieces.
  EXPECT_EQ(ref.explode(none), Acad::eNotApplicable);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(Subentities, ExplodedOwnersGetCopiesOfTheirSubentities) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 1, 1));
  const AcDbObjectId plineId =
      dbtest::appendEntity(db.get(), new AcDb3dPolyline(AcDb::k3dSimplePoly, pts), blockId);
  {
    AcDbObjectPointer<AcDb3dPolyline> pline(plineId, AcDb::kForWrite);
    ASSERT_EQ(pline->vertexIds().length(), 2);  // the vertices live in the drawing
  }
  AcDbBlockReference ref(AcGePoint3d(5, 5, 0), blockId);
  AcDbVoidPtrArray pieces;
  // The reference is unrotated at (5,5,0), so the vertex at (0,0,0) lands at (5,5,0) in the copy.
  ASSERT_EQ(ref.explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(pieces[0]));
  auto* copy = AcDb3dPolyline::cast(piece.get());
  ASSERT_NE(copy, nullptr);
  // The exploded copy is in no database, so it holds its two vertices as objects instead of ids.
  ASSERT_EQ(ownedSubents(copy).held().size(), 2u);
  EXPECT_EQ(AcDb3dPolylineVertex::cast(ownedSubents(copy).held()[0].get())->position(),
            AcGePoint3d(5, 5, 0));
  // The definition's own vertices were not moved.
  AcDbObjectPointer<AcDb3dPolyline> pline(plineId, AcDb::kForRead);
  AcDbObjectPointer<AcDb3dPolylineVertex> vertex(ownedSubents(*pline).ids()[0], AcDb::kForRead);
  EXPECT_EQ(vertex->position(), AcGePoint3d(0, 0, 0));
}

// VALVE is marked dynamic by an empty ACAD_ENHANCEDBLOCK xrecord in its extension dictionary; *U7
// points back to VALVE through a 340 item in an AcDbBlockRepresentation xrecord; PLAIN has
// neither.
class DynamicBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    dynamicId = dbtest::addBlock(db.get(), L"VALVE");
    anonymousId = dbtest::addBlock(db.get(), L"*U7");
    plainId = dbtest::addBlock(db.get(), L"PLAIN");
    markDynamic(dynamicId);
    // The anonymous block drawn for the dynamic one names it.
    resbuf link{};
    link.restype = 340;
    acdbGetAdsName(link.resval.rlname, dynamicId);
    dbtest::addXrecord(extensionDictionary(anonymousId), L"AcDbBlockRepresentation", &link);
  }

  // The write pointer closes the record on return, before the caller opens the dictionary.
  AcDbObjectId extensionDictionary(AcDbObjectId recordId) {
    AcDbObjectPointer<AcDbBlockTableRecord> record(recordId, AcDb::kForWrite);
    record->createExtensionDictionary();
    return record->extensionDictionary();
  }
  void markDynamic(AcDbObjectId recordId) {
    // The chain is null because the record only has to be present to mark the block.
    dbtest::addXrecord(extensionDictionary(recordId), L"ACAD_ENHANCEDBLOCK", nullptr);
  }
  AcDbObjectId reference(AcDbObjectId recordId) {
    return dbtest::appendEntity(db.get(), new AcDbBlockReference(AcGePoint3d::kOrigin, recordId));
  }

  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId dynamicId, anonymousId, plainId;
};

TEST_F(DynamicBlocks, WhichReferencesAreDynamic) {
  struct Case {
    const char* name;
    AcDbObjectId record;
    bool dynamic;
    AcDbObjectId definition;
  };
  // Each reference must report whether it is dynamic and which definition it belongs to; the
  // anonymous block resolves to VALVE through its link.
  const Case cases[] = {
      {"the definition itself", dynamicId, true, dynamicId},
      {"its anonymous representation", anonymousId, true, dynamicId},
      {"an ordinary block", plainId, false, AcDbObjectId::kNull},
  };
  for (const Case& c : cases) {
    const AcDbObjectId refId = reference(c.record);
    AcDbDynBlockReference byId(refId);
    EXPECT_EQ(byId.isDynamicBlock(), c.dynamic) << c.name;
    EXPECT_EQ(byId.dynamicBlockTableRecord(), c.definition) << c.name;
    AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForRead);
    // The same answer must come when the helper is built from an already open reference.
    AcDbDynBlockReference byPointer(ref.object());
    EXPECT_EQ(byPointer.isDynamicBlock(), c.dynamic) << c.name;
  }
}

TEST_F(DynamicBlocks, ReferenceOpenForWriteCannotBeReadByItsId) {
  const AcDbObjectId refId = reference(anonymousId);
  AcDbObjectPointer<AcDbBlockReference> writing(refId, AcDb::kForWrite);
  ASSERT_EQ(writing.openStatus(), Acad::eOk);
  // While the reference is open for write, the helper built from its id reports it as not dynamic,
  // whereas the helper built from the open object still sees it as dynamic.
  EXPECT_FALSE(AcDbDynBlockReference(refId).isDynamicBlock());
  EXPECT_TRUE(AcDbDynBlockReference(writing.object()).isDynamicBlock());
}

}  // namespace
