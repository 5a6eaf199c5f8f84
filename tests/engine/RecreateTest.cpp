/*
 * Tests that replacing a block reference with one of another block, or rebuilding a multiline in
 * another style, carries over the entity's placement, graphic state, extension entries, owner and
 * draw-order place, and that a failed attempt leaves the old entity untouched. The free helpers
 * reduce an entity to a Snapshot of comparable text. The fixture's SetUp builds a layer, a
 * linetype, two blocks with attribute definitions and two multiline styles. Each test then builds
 * a dressed entity, snapshots it, runs the re-creation inside inCommand, and compares a second
 * snapshot with the first.
 */
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "CommandDrawing.h"
#include "DrawingFixture.h"
#include "acedads.h"
#include "db_fixtures.h"
#include "dbents.h"
#include "dbsortents.h"
#include "engine/drawing/Recreate.h"
#include "entaccess.h"
#include "model/HostServices.h"
#include "model/SysVarValue.h"

using namespace testing_engine;

namespace {

// Everything of an entity the re-creation must carry over, as comparable text, besides its
// owner and its draw-order place.
struct Snapshot {
  // The block name for a reference, or the style name for a multiline. expectSameButName leaves it
  // out because it is the one thing a re-creation is meant to change.
  std::wstring block;
  std::vector<std::wstring> fields;
  std::map<std::wstring, std::wstring> attributes;
  std::vector<std::wstring> extension;
  AcDbObjectId owner;
  // Stays -1 when drawOrderOf does not find the entity in its owner's order, or when the snapshot
  // could not open the entity at all.
  int drawOrder = -1;
};

// std::to_wstring prints six fixed decimals, so values compare at that precision; 2.5 becomes
// "2.500000".
std::wstring text(double v) { return std::to_wstring(v); }
std::wstring text(const AcGePoint3d& p) { return text(p.x) + L"," + text(p.y) + L"," + text(p.z); }
std::wstring text(const AcGeVector3d& v) { return text(v.x) + L"," + text(v.y) + L"," + text(v.z); }

// Flattens a dictionary tree into lines. Nested dictionary keys become a "/" prefix, and each
// xrecord becomes "key:" followed by its items. The entities from dress give "APP: ..." and
// "NEST/INNER: ...". A null or unopenable id adds nothing. Entries are gathered and the dictionary
// closed before any entry is opened or recursed into.
void describeDictionary(AcDbObjectId dictionaryId, const std::wstring& prefix,
                        std::vector<std::wstring>& out) {
  AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
  if (!dictionary) return;
  std::vector<std::pair<std::wstring, AcDbObjectId>> entries;
  std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next()) entries.emplace_back(it->name(), it->objectId());
  dictionary.close();
  for (const auto& [key, id] : entries) {
    AcDbObjectPointer<AcDbObject> entry(id, AcDb::kForRead);
    const bool nested = AcDbDictionary::cast(entry.object()) != nullptr;
    entry.close();
    if (nested) {
      describeDictionary(id, prefix + key + L"/", out);
      continue;
    }
    std::wstring line = prefix + key + L":";
    for (const std::wstring& item : describeXrecord(id)) line += L" " + item;
    out.push_back(line);
  }
}

// Returns the entity's index in the owner's full draw order, or -1 if it is absent. Without a
// sortents table it falls back to the block's entity order, counting only entities that open for
// read.
int drawOrderOf(AcDbObjectId owner, AcDbObjectId id) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(owner, AcDb::kForRead);
  AcDbObjectIdArray order;
  AcDbSortentsTable* table = nullptr;
  if (block->getSortentsTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getFullDrawOrder(order);
    table->close();
  } else {
    for (AcDbObjectId e : block->entityIds()) {
      AcDbObjectPointer<AcDbEntity> entity(e, AcDb::kForRead);
      if (entity) order.append(e);
    }
  }
  for (int i = 0; i < order.length(); ++i)
    if (order[i] == id) return i;
  return -1;
}

// ObjectARX returns layer and linetype names as allocated copies, so both are freed once copied
// into the text.
void commonFields(const AcDbEntity* e, Snapshot& s) {
  s.fields.push_back(L"color " + std::to_wstring(e->colorIndex()) + L" method " +
                     std::to_wstring(static_cast<int>(e->color().colorMethod())));
  ACHAR* layer = e->layer();
  ACHAR* linetype = e->linetype();
  s.fields.push_back(L"layer " + std::wstring(layer) + L" linetype " + linetype);
  acutDelString(layer);
  acutDelString(linetype);
  s.fields.push_back(L"linetype scale " + text(e->linetypeScale()) + L" lineweight " +
                     std::to_wstring(static_cast<int>(e->lineWeight())));
  s.owner = e->ownerId();
  describeDictionary(e->extensionDictionary(), L"", s.extension);
}

// Returns an empty snapshot if the id does not open as a block reference. Attributes are keyed by
// tag, so their order in the reference does not matter. The owner is copied and the reference
// closed before drawOrderOf opens the owner block.
Snapshot snapshotReference(AcDbObjectId id) {
  Snapshot s;
  AcDbObjectPointer<AcDbBlockReference> r(id, AcDb::kForRead);
  if (!r) return s;
  AcDbObjectPointer<AcDbBlockTableRecord> block(r->blockTableRecord(), AcDb::kForRead);
  const ACHAR* name = nullptr;
  block->getName(name);
  s.block = name;
  s.fields.push_back(L"position " + text(r->position()) + L" normal " + text(r->normal()));
  s.fields.push_back(L"rotation " + text(r->rotation()));
  const AcGeScale3d scale = r->scaleFactors();
  s.fields.push_back(L"scale " + text(scale.sx) + L"," + text(scale.sy) + L"," + text(scale.sz));
  commonFields(r.object(), s);
  for (AcDbObjectId a : attributeIds(*r)) {
    AcDbObjectPointer<AcDbAttribute> attribute(a, AcDb::kForRead);
    s.attributes[attribute->tagConst()] = attribute->textStringConst();
  }
  const AcDbObjectId owner = s.owner;
  r.close();
  s.drawOrder = drawOrderOf(owner, id);
  return s;
}

// Same shape as snapshotReference, with the style name in block, or empty if the style does not
// open. The caps line joins the two flags, so the multiline from addMline gives "caps 01".
Snapshot snapshotMline(AcDbObjectId id) {
  Snapshot s;
  AcDbObjectPointer<AcDbMline> m(id, AcDb::kForRead);
  if (!m) return s;
  AcDbObjectPointer<AcDbMlineStyle> style(m->style(), AcDb::kForRead);
  s.block = style ? style->name() : L"";
  style.close();
  std::wstring vertices = L"vertices";
  for (int i = 0; i < m->numVertices(); ++i) vertices += L" " + text(m->vertexAt(i));
  s.fields.push_back(vertices);
  s.fields.push_back(L"normal " + text(m->normal()) + L" closed " +
                     std::to_wstring(m->closedMline()));
  s.fields.push_back(L"justification " + std::to_wstring(m->justification()) + L" scale " +
                     text(m->scale()));
  s.fields.push_back(L"caps " + std::to_wstring(m->supressStartCaps()) +
                     std::to_wstring(m->supressEndCaps()));
  commonFields(m.object(), s);
  const AcDbObjectId owner = s.owner;
  m.close();
  s.drawOrder = drawOrderOf(owner, id);
  return s;
}

// Opens with erased objects allowed, so an erased object still opens and reports true. An id that
// does not open at all gives false.
bool isErased(AcDbObjectId id) {
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead, true);
  return object && object->isErased();
}

// Compares isA exactly, so subclasses of cls are not counted. Entities that fail to open for read,
// such as erased ones, are not counted either.
int countLive(AcDbObjectId owner, AcRxClass* cls) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(owner, AcDb::kForRead);
  int count = 0;
  for (AcDbObjectId e : block->entityIds()) {
    AcDbObjectPointer<AcDbEntity> entity(e, AcDb::kForRead);
    if (entity && entity->isA() == cls) ++count;
  }
  return count;
}

class RecreateTest : public CommandDrawingTest {
 protected:
  // Door and Window share NUMBER. WIDTH and the preset SIZE (default "M") exist only on Window,
  // and Door has a constant KIND. The attribute tests rely on these differences.
  void SetUp() override {
    CommandDrawingTest::SetUp();
    BuildLock lock = buildLock();
    dbtest::addLayer(db(), L"Walls");
    dbtest::addLinetype(db(), L"Dashed");
    door_ = dbtest::addBlock(db(), L"Door", AcDbBlockTableRecord::kUniform);
    addDefinition(door_, L"NUMBER", L"0", false);
    addDefinition(door_, L"MAKER", L"?", false);
    addDefinition(door_, L"KIND", L"swing", true);
    window_ = dbtest::addBlock(db(), L"Window", AcDbBlockTableRecord::kAny);
    addDefinition(window_, L"NUMBER", L"0", false);
    addDefinition(window_, L"WIDTH", L"1", false);
    addDefinition(window_, L"SIZE", L"M", false, true);
    single_ = dbtest::addMlineStyle(db(), L"Single");
    dbtest::addMlineStyle(db(), L"Double");
  }

  // The tag doubles as the prompt. The constant and preset flags decide whether a reference stores
  // a value and whether the insert command prompts for it.
  void addDefinition(AcDbObjectId block, const wchar_t* tag, const wchar_t* value, bool constant,
                     bool preset = false) {
    auto* definition = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), value, tag, tag);
    definition->setConstant(constant);
    definition->setPreset(preset);
    dbtest::appendEntity(db(), definition, block);
  }

  // The graphic state and extension entries the re-created entity must take over.
  void dress(AcDbEntity* e) {
    e->setColorIndex(3);
    ASSERT_EQ(e->setLayer(L"Walls"), Acad::eOk);
    ASSERT_EQ(e->setLinetype(L"Dashed"), Acad::eOk);
    e->setLinetypeScale(2.5);
    e->setLineWeight(AcDb::kLnWt050);
    // One xrecord at the top and one inside the nested NEST dictionary give describeDictionary
    // exactly two lines, which the reinsertion test asserts before re-creating.
    e->createExtensionDictionary();
    const AcDbObjectId dictionary = e->extensionDictionary();
    ResbufChain app =
        makeChain({{1, std::wstring(L"hello")}, {40, 2.5}, {10, AcGePoint3d(1, 2, 3)}});
    dbtest::addXrecord(dictionary, L"APP", app.get());
    const AcDbObjectId nested = dbtest::addDictionary(dictionary, L"NEST");
    ResbufChain inner = makeChain({{90, 7}});
    dbtest::addXrecord(nested, L"INNER", inner.get());
  }

  // A door reference with attribute values, between two lines of the same space.
  AcDbObjectId addDoor(AcDbObjectId space) {
    // The lines appended before and after the reference put it in the middle of the space's draw
    // order, so keeping its place is a real check. Only NUMBER and MAKER get attribute values; the
    // constant KIND is not appended.
    BuildLock lock = buildLock();
    dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), space);
    auto* reference = new AcDbBlockReference(AcGePoint3d(10, 5, 0), door_);
    reference->setRotation(std::numbers::pi / 6);
    reference->setScaleFactors(AcGeScale3d(2, 2, 2));
    const AcDbObjectId id = dbtest::appendEntity(db(), reference, space);
    {
      AcDbObjectPointer<AcDbBlockReference> open(id, AcDb::kForWrite);
      dress(open.object());
      for (const auto& [tag, value] : {std::pair{L"NUMBER", L"17"}, std::pair{L"MAKER", L"Acme"}}) {
        auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), value, tag);
        EXPECT_EQ(open->appendAttribute(attribute), Acad::eOk);
      }
    }
    dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)), space);
    return id;
  }

  AcDbObjectId addMline(AcDbObjectId space) {
    BuildLock lock = buildLock();
    // A closed, three-vertex multiline of scale 2 with only its end caps suppressed, so each
    // snapshot field differs from a default multiline.
    auto* mline = new AcDbMline();
    mline->setStyle(single_);
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)})
      mline->appendSeg(p);
    mline->setClosedMline(true);
    mline->setJustification(Mline::kZero);
    mline->setScale(2.0);
    mline->setSupressEndCaps(true);
    const AcDbObjectId id = dbtest::appendEntity(db(), mline, space);
    AcDbObjectPointer<AcDbMline> open(id, AcDb::kForWrite);
    dress(open.object());
    open.close();
    dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)), space);
    return id;
  }

  // Attributes are left out because a new block may bring other tags; each test checks them on its
  // own terms.
  static void expectSameButName(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.extension, before.extension);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.drawOrder, before.drawOrder);
  }

  AcDbObjectId door_, window_, single_;
};

TEST_F(RecreateTest, ReinsertedReferenceKeepsPlacementStateRecordsAttributesAndPlace) {
  const AcDbObjectId old = addDoor(db()->modelSpaceId());
  const Snapshot before = snapshotReference(old);
  ASSERT_EQ(before.extension.size(), 2u);
  AcDbObjectId id = old;
  bool replaced = false;
  // The block is asked for as "window" while Window is expected afterwards, so the lookup must
  // ignore case.
  inCommand([&] { replaced = reinsertBlockReference(id, L"window"); });
  ASSERT_TRUE(replaced) << session_->transcript();
  EXPECT_NE(id, old);
  EXPECT_TRUE(isErased(old));
  const Snapshot after = snapshotReference(id);
  EXPECT_EQ(after.block, L"Window");
  expectSameButName(before, after);
  // NUMBER is carried over by its tag; WIDTH, which the door lacks, keeps its default.
  EXPECT_EQ(after.attributes, (std::map<std::wstring, std::wstring>{
                                  {L"NUMBER", L"17"}, {L"SIZE", L"M"}, {L"WIDTH", L"1"}}));
  // The insert command was answered exactly: nothing was left over for other prompts.
  EXPECT_EQ(session_->editor().unusedCommandItems, 0u) << session_->transcript();
  // Exactly one live reference means the old one was erased and no extra reference was left
  // behind.
  EXPECT_EQ(countLive(db()->modelSpaceId(), AcDbBlockReference::desc()), 1);
  SysVarValue echo(L"CMDECHO");
  ASSERT_TRUE(echo.read());
  // The re-insertion must leave CMDECHO reading 1.
  EXPECT_EQ(echo.intValue(), 1);
}

TEST_F(RecreateTest, ReferenceInPaperSpaceIsReinsertedThere) {
  const AcDbObjectId old = addDoor(db()->paperSpaceId());
  const Snapshot before = snapshotReference(old);
  AcDbObjectId id = old;
  bool replaced = false;
  // Re-inserting the same block lets the whole attribute map be compared. TILEMODE must still read
  // true afterwards, even though the reference lives in paper space.
  inCommand([&] { replaced = reinsertBlockReference(id, L"Door"); });
  ASSERT_TRUE(replaced) << session_->transcript();
  expectSameButName(before, snapshotReference(id));
  EXPECT_EQ(snapshotReference(id).attributes, before.attributes);
  EXPECT_TRUE(db()->tilemode());
}

// A failed insertion, and a new reference that cannot take the old one's place, leave the
// old reference as it was and still the caller's entity.
TEST_F(RecreateTest, FailedReinsertionLeavesTheOldReferenceAsItWas) {
  const AcDbObjectId old = addDoor(db()->modelSpaceId());
  const Snapshot before = snapshotReference(old);
  // Each sabotage makes a different step fail. Gate is not a block, a held-open model space lets
  // the insertion append nothing, and the next sortents table fetch is made to fail.
  enum class Sabotage { None, SpaceHeldOpen, DrawOrderRefused };
  struct Case {
    const char* label;
    const wchar_t* block;
    Sabotage sabotage;
  };
  const std::vector<Case> cases = {
      {"unknown block", L"Gate", Sabotage::None},
      {"insertion appends nothing", L"Window", Sabotage::SpaceHeldOpen},
      {"draw order refused", L"Window", Sabotage::DrawOrderRefused},
  };
  for (const Case& c : cases) {
    AcDbObjectId id = old;
    // Starting at true proves that the false result was actually returned.
    bool replaced = true;
    inCommand([&] {
      std::unique_ptr<dbtest::HeldOpen> held;
      if (c.sabotage == Sabotage::SpaceHeldOpen)
        held = std::make_unique<dbtest::HeldOpen>(db()->modelSpaceId());
      if (c.sabotage == Sabotage::DrawOrderRefused) AcDbHost::failNextGetSortentsTable();
      replaced = reinsertBlockReference(id, c.block);
    });
    EXPECT_FALSE(replaced) << c.label;
    EXPECT_EQ(id, old) << c.label;
    // The old id is snapshotted again, so the check also covers that it was neither erased nor
    // altered by the attempt.
    const Snapshot after = snapshotReference(old);
    EXPECT_EQ(after.block, L"Door") << c.label;
    expectSameButName(before, after);
    EXPECT_EQ(after.attributes, before.attributes) << c.label;
    EXPECT_EQ(countLive(db()->modelSpaceId(), AcDbBlockReference::desc()), 1) << c.label;
  }
}

// However many prompts the insert command still asks, the user answers them all; a cancel at a
// pause ends the waiting with the command.
TEST_F(RecreateTest, TheInsertCommandIsPausedUntilItEnds) {
  // Seventy attribute prompts follow the point, scale and rotation answers, so the command keeps
  // prompting long after it has started.
  constexpr int kAttributes = 70;
  {
    BuildLock lock = buildLock();
    const AcDbObjectId many = dbtest::addBlock(db(), L"Many", AcDbBlockTableRecord::kUniform);
    for (int i = 0; i < kAttributes; ++i)
      addDefinition(many, (L"A" + std::to_wstring(i)).c_str(), L"0", false);
  }
  // The first pass answers every prompt. The second cancels at the thirty-first attribute, so it
  // must end with RTCAN, leave no insert command active, and leave no queued input.
  for (const bool cancel : {false, true}) {
    user().line(L"0,0").enter().enter();  // point, scale, rotation
    for (int i = 0; i < kAttributes; ++i) {
      if (cancel && i == 30) {
        user().esc();
        break;
      }
      user().line(L"v" + std::to_wstring(i));
    }
    int status = RTNORM;
    bool activeAfter = true;
    inCommand([&] {
      status = pauseWhileInserting(acedCommand(RTSTR, L"_.-insert", RTSTR, L"Many", RTNONE));
      activeAfter = isCommandActive(L"insert");
    });
    EXPECT_FALSE(activeAfter) << cancel;
    EXPECT_EQ(status, cancel ? RTCAN : RTNORM) << session_->transcript();
    EXPECT_TRUE(user().empty()) << cancel;
  }
  // Only the completed first pass adds a reference; the cancelled one leaves none.
  EXPECT_EQ(countLive(db()->modelSpaceId(), AcDbBlockReference::desc()), 1);
}

TEST_F(RecreateTest, RebuiltMultilineKeepsGeometryStateRecordsSpaceAndPlace) {
  const AcDbObjectId old = addMline(db()->paperSpaceId());
  const Snapshot before = snapshotMline(old);
  AcDbObjectId id = old;
  bool rebuilt = false;
  // "DOUBLE" must find the style named Double, so the style lookup ignores case. The multiline is
  // in paper space, so the owner check covers that space.
  inCommand([&] { rebuilt = rebuildMultiline(id, L"DOUBLE"); });
  ASSERT_TRUE(rebuilt);
  EXPECT_NE(id, old);
  EXPECT_TRUE(isErased(old));
  const Snapshot after = snapshotMline(id);
  EXPECT_EQ(after.block, L"Double");
  expectSameButName(before, after);
}

TEST_F(RecreateTest, MultilineOfAMissingStyleStaysAsItWas) {
  const AcDbObjectId old = addMline(db()->modelSpaceId());
  const Snapshot before = snapshotMline(old);
  AcDbObjectId id = old;
  bool rebuilt = true;
  // Triple is no style of the drawing, so nothing is rebuilt and only the original multiline stays
  // live.
  inCommand([&] { rebuilt = rebuildMultiline(id, L"Triple"); });
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(id, old);
  const Snapshot after = snapshotMline(old);
  EXPECT_EQ(after.block, L"Single");
  expectSameButName(before, after);
  EXPECT_EQ(countLive(db()->modelSpaceId(), AcDbMline::desc()), 1);
}

// With no extension dictionary, collecting succeeds with an empty list. Restoring that list must
// not create a dictionary.
TEST_F(RecreateTest, ExtensionEntriesOfAnEntityWithoutDictionary) {
  BuildLock lock = buildLock();
  const AcDbObjectId id =
      dbtest::appendEntity(db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbObjectPointer<AcDbEntity> line(id, AcDb::kForWrite);
  ExtensionEntryList entries;
  EXPECT_TRUE(collectExtensionEntries(line.object(), entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(restoreExtensionEntries(line.object(), entries));
  EXPECT_TRUE(line->extensionDictionary().isNull());
}

}  // namespace
