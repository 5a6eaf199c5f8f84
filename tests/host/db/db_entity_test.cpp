/*
 * Exercises the common entity properties on a test entity appended to a fresh database. Refused
 * setter values must leave the old value, and layer and linetype names come back with their stored
 * spelling. Setters need write access, and persistent reactors are kept once per id and copied by
 * clone. Two free tests cover AcCmColor's methods, palette lookup and equality, and the line
 * weight values the host accepts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "db_fixtures.h"
#include "test_entity.h"

namespace {
// Each test gets its own database with one test entity held open for write. The pointer is
// declared after the database, so it is destroyed and the entity closed before the database goes.
class EntityProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    id = dbtest::appendEntity(&db, new DbTestEntity);
    ent.open(id, AcDb::kForWrite);
    ASSERT_TRUE(ent);
  }
  AcDbDatabase db;
  AcDbObjectId id;
  AcDbObjectPointer<DbTestEntity> ent;
};
}  // namespace

// Each refusal has its own status: an unknown name gives eKeyNotFound, a hidden layer
// eInvalidLayer, and an id that is not a layer eInvalidInput. The two extra true arguments let the
// hidden layer be chosen, and the lookup ignores case ("hidden" finds "Hidden").
TEST_F(EntityProperties, RefusedValuesKeepTheOldOne) {
  AcDbObjectId hidden = dbtest::addLayer(&db, L"Hidden", {.hidden = true});
  AcDbObjectId layer0 = ent->layerId();
  EXPECT_EQ(ent->setLayer(L"NoSuchLayer"), Acad::eKeyNotFound);
  EXPECT_EQ(ent->setLayer(hidden), Acad::eInvalidLayer);
  EXPECT_EQ(ent->setLayer(db.linetypeTableId()), Acad::eInvalidInput);
  EXPECT_EQ(ent->layerId(), layer0);
  EXPECT_EQ(ent->setLayer(L"hidden", true, true), Acad::eOk);
  EXPECT_EQ(ent->layerId(), hidden);

  AcDbObjectId linetype = ent->linetypeId();
  EXPECT_EQ(ent->setLinetype(L"NoSuchLinetype"), Acad::eKeyNotFound);
  EXPECT_EQ(ent->linetypeId(), linetype);
  // The linetype lookup also ignores case, and linetype() returns a new string with the table's
  // spelling that the caller frees.
  EXPECT_EQ(ent->setLinetype(L"continuous"), Acad::eOk);
  ACHAR* name = ent->linetype();
  EXPECT_STREQ(name, L"Continuous");
  acutDelString(name);

  // Color 300, a zero or negative scale and weight 17 are refused, leaving the defaults 256, 1.0
  // and by layer.
  EXPECT_EQ(ent->setColorIndex(300), Acad::eOutOfRange);
  EXPECT_EQ(ent->colorIndex(), 256);
  EXPECT_EQ(ent->setLinetypeScale(0.0), Acad::eInvalidInput);
  EXPECT_EQ(ent->setLinetypeScale(-1.0), Acad::eInvalidInput);
  EXPECT_DOUBLE_EQ(ent->linetypeScale(), 1.0);
  EXPECT_EQ(ent->setLineWeight(static_cast<AcDb::LineWeight>(17)), Acad::eInvalidInput);
  EXPECT_EQ(ent->lineWeight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(ent->setLineWeight(AcDb::kLnWt211), Acad::eOk);
  EXPECT_EQ(ent->lineWeight(), AcDb::kLnWt211);
}

// WATER matches Water, and layer() returns a caller-owned copy with the table's spelling.
TEST_F(EntityProperties, LayerNameIsACopyWithItsSpelling) {
  dbtest::addLayer(&db, L"Water");
  ASSERT_EQ(ent->setLayer(L"WATER"), Acad::eOk);
  ACHAR* name = ent->layer();
  EXPECT_STREQ(name, L"Water");
  free(name);  // the host's strings come from the malloc family
}

// Once downgraded to read, setters and erase report eNotOpenForWrite and the colour keeps its
// default.
TEST_F(EntityProperties, SettersNeedWriteAccess) {
  ent->downgradeOpen();
  EXPECT_EQ(ent->setColorIndex(1), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setLayer(L"0"), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->erase(), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->colorIndex(), 256);
}

TEST_F(EntityProperties, ExplodeIsNotApplicableByDefault) {
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(ent->explode(pieces), Acad::eNotApplicable);
  EXPECT_TRUE(pieces.isEmpty());
}

// Special weights, zero and the largest listed weight are all stored as given; visibility value 2
// is refused without changing the stored value.
TEST_F(EntityProperties, LineWeightsAndVisibilityComeBackAsSet) {
  for (AcDb::LineWeight weight :
       {AcDb::kLnWtByLwDefault, AcDb::kLnWtByBlock, AcDb::kLnWt000, AcDb::kLnWt211}) {
    ASSERT_EQ(ent->setLineWeight(weight), Acad::eOk);
    EXPECT_EQ(ent->lineWeight(), weight);
  }
  ASSERT_EQ(ent->setVisibility(AcDb::kInvisible), Acad::eOk);
  EXPECT_EQ(ent->visibility(), AcDb::kInvisible);
  EXPECT_EQ(ent->setVisibility(static_cast<AcDb::Visibility>(2)), Acad::eInvalidInput);
  EXPECT_EQ(ent->visibility(), AcDb::kInvisible);
}

// Persistent reactors are recorded once per id, removed one by one, and copied with the object.
TEST_F(EntityProperties, PersistentReactorsAreRecordedOnce) {
  EXPECT_TRUE(ent->persistentReactorIds().isEmpty());
  EXPECT_EQ(ent->removePersistentReactor(db.layerTableId()), Acad::eKeyNotFound);
  ent->addPersistentReactor(db.layerTableId());
  ent->addPersistentReactor(db.linetypeTableId());
  ent->addPersistentReactor(db.layerTableId());
  ASSERT_EQ(ent->persistentReactorIds().length(), 2);
  std::unique_ptr<AcRxObject> copy(ent->clone());
  EXPECT_EQ(ent->removePersistentReactor(db.layerTableId()), Acad::eOk);
  EXPECT_EQ(ent->removePersistentReactor(db.layerTableId()), Acad::eKeyNotFound);
  ASSERT_EQ(ent->persistentReactorIds().length(), 1);
  EXPECT_EQ(ent->persistentReactorIds().first(), db.linetypeTableId());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(AcDbObject::cast(copy.get())->persistentReactorIds().length(), 2);
}

// The default is by layer with index 256 and index 0 means by block. None gives 257, and a failed
// setColorIndex(258) leaves it none. Method values are compared as raw numbers.
TEST(Colors, MethodsIndicesAndEquality) {
  AcCmColor color;
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(color.colorIndex(), 256);
  color.setColorIndex(0);
  EXPECT_TRUE(color.isByBlock());
  color.setNone();
  EXPECT_EQ(color.colorIndex(), 257);
  EXPECT_EQ(int(color.colorMethod()), 0xC8);
  EXPECT_FALSE(color.setColorIndex(258));
  EXPECT_TRUE(color.isNone());

  AcCmColor aciRed;
  aciRed.setColorIndex(1);
  AcCmColor rgbRed;
  rgbRed.setRGB(255, 0, 0);
  EXPECT_EQ(int(rgbRed.colorMethod()), 0xC2);
  EXPECT_EQ(int(aciRed.colorMethod()), 0xC3);
  EXPECT_EQ(rgbRed.colorIndex(), 1);  // the nearest palette entry
  EXPECT_NE(rgbRed, aciRed);          // a true colour never equals a palette colour
  AcCmColor rgbRed2;
  rgbRed2.setRGB(255, 0, 0);
  EXPECT_EQ(rgbRed, rgbRed2);
  AcCmColor nearlyBlue;
  nearlyBlue.setRGB(2, 3, 250);
  // An RGB value near blue maps to palette index 5, and a palette colour reports its RGB parts
  // (index 1 gives red 255, green 0).
  EXPECT_EQ(nearlyBlue.colorIndex(), 5);
  EXPECT_EQ(aciRed.red(), 255);
  EXPECT_EQ(aciRed.green(), 0);
}

TEST(LineWeights, OnlyTheHostListIsValid) {
  for (int v : {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211})
    EXPECT_TRUE(AcDb::isValidLineWeight(v)) << v;
  // The rejected values sit next to accepted ones: -4 below -3, 1 above 0, 10 between 9 and 13,
  // and 212 above 211.
  for (int v : {-4, 1, 10, 212, 255}) EXPECT_FALSE(AcDb::isValidLineWeight(v)) << v;
}
