/*
 * Tests the drawing database: the defaults of its variables and the rules for setting them, the
 * modified flag, object ids and handles and how they behave once their database is deleted, handle
 * lookup and reservation, entity-name conversion, acdbEntLast, address reuse, the working
 * database, misuse reports and the class tree. Tests that install a current-database provider, a
 * misuse reporter or address reuse through AcDbHost reset it before returning, since the provider
 * lambdas refer to databases local to the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "db_fixtures.h"
#include "dbhost.h"
#include "test_entity.h"

namespace {
// Builds an RTSHORT buffer by value, so nothing is allocated and nothing needs releasing.
resbuf shortRb(short v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = v;
  return rb;
}
// The buffer borrows the caller's string without copying it, so the string must outlive the buffer
// and is never freed here.
resbuf textRb(const ACHAR* v) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<ACHAR*>(v);
  return rb;
}
// Returns "?" when the lookup fails or the value is not a string; otherwise the string getSysVar
// hands back is copied out and then freed with acutDelString, so every call frees its own buffer.
std::wstring textVar(AcDbDatabase& db, const ACHAR* name) {
  resbuf rb{};
  if (db.getSysVar(name, rb) != Acad::eOk || rb.restype != RTSTR) return L"?";
  std::wstring value = rb.resval.rstring;
  acutDelString(rb.resval.rstring);
  return value;
}
}  // namespace

// A fresh database answers through both typed accessors and getSysVar, and names match in any
// case, as "cecolor" shows.
TEST(Database, DrawingVariablesHaveTheirDefaults) {
  AcDbDatabase db;
  EXPECT_EQ(db.luprec(), 4);
  EXPECT_EQ(db.insunits(), AcDb::kUnitsInches);
  struct Case {
    const ACHAR* name;
    const ACHAR* text;
  };
  for (const Case& c :
       {Case{L"CLAYER", L"0"}, Case{L"cecolor", L"BYLAYER"}, Case{L"CELTYPE", L"BYLAYER"},
        Case{L"TEXTSTYLE", L"Standard"}, Case{L"DIMSTYLE", L"Standard"},
        Case{L"CMLSTYLE", L"Standard"}, Case{L"CMLEADERSTYLE", L"Standard"}})
    EXPECT_EQ(textVar(db, c.name), c.text) << c.name;
  // One buffer is reused for several reads of non-string variables, so nothing has to be freed
  // between them.
  resbuf rb{};
  ASSERT_EQ(db.getSysVar(L"TEXTSIZE", rb), Acad::eOk);
  EXPECT_EQ(rb.restype, RTREAL);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 0.2);
  ASSERT_EQ(db.getSysVar(L"CELWEIGHT", rb), Acad::eOk);
  EXPECT_EQ(rb.resval.rint, -1);
  ASSERT_EQ(db.getSysVar(L"TILEMODE", rb), Acad::eOk);
  EXPECT_EQ(rb.resval.rint, 1);
  // An unknown name gives eKeyNotFound, and hasSysVar agrees.
  EXPECT_EQ(db.getSysVar(L"NOSUCHVAR", rb), Acad::eKeyNotFound);
  EXPECT_FALSE(db.hasSysVar(L"NOSUCHVAR"));
}

// The rows run in order on one database, so each row's stored text depends on the rows before it:
// a refused value leaves the earlier setting, and "nowhere" leaves Roads in place.
TEST(Database, SetSysVarChecksNamesAndTypes) {
  AcDbDatabase db;
  AcDbObjectId roads = dbtest::addLayer(&db, L"Roads");
  struct Case {
    const ACHAR* name;
    resbuf value;
    Acad::ErrorStatus expected;
    const ACHAR* stored;  // text read back, or nullptr
  };
  // Accepted names are stored in the table's own spelling, not the input's: "roads" reads back as
  // Roads, "continuous" as Continuous, "STANDARD" as Standard, and an rgb colour comes back
  // upper-cased.
  const Case cases[] = {
      {L"CLAYER", textRb(L"roads"), Acad::eOk, L"Roads"},
      {L"CLAYER", textRb(L"nowhere"), Acad::eInvalidInput, L"Roads"},
      {L"CELTYPE", textRb(L"continuous"), Acad::eOk, L"Continuous"},
      {L"CELTYPE", textRb(L"bylayer"), Acad::eOk, L"BYLAYER"},
      {L"CELTYPE", textRb(L"Dotted"), Acad::eInvalidInput, L"BYLAYER"},
      {L"CECOLOR", textRb(L"1"), Acad::eOk, L"1"},
      {L"CECOLOR", textRb(L"rgb:10,20,30"), Acad::eOk, L"RGB:10,20,30"},
      {L"CECOLOR", textRb(L"300"), Acad::eInvalidInput, L"RGB:10,20,30"},
      {L"CMLSTYLE", textRb(L"STANDARD"), Acad::eOk, L"Standard"},
      {L"CMLSTYLE", textRb(L"Other"), Acad::eInvalidInput, L"Standard"},
      {L"LUPREC", textRb(L"3"), Acad::eInvalidInput, nullptr},
      {L"LUPREC", shortRb(2), Acad::eOk, nullptr},
      {L"DBMOD", shortRb(0), Acad::eInvalidInput, nullptr},
      {L"USERI1", shortRb(7), Acad::eOk, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db.setSysVar(c.name, c.value), c.expected) << c.name;
    // Rows with a null stored value set non-text variables, which textVar would only report as
    // "?".
    if (c.stored) {
      EXPECT_EQ(textVar(db, c.name), c.stored) << c.name;
    }
  }
  // LUPREC keeps the 2 from the short-valued row, because the string "3" was refused for its type.
  EXPECT_EQ(db.luprec(), 2);
  EXPECT_EQ(db.clayer(), roads);
  AcCmColor color = db.cecolor();
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.green(), 20);
  resbuf rb{};
  ASSERT_EQ(db.getSysVar(L"useri1", rb), Acad::eOk);
  EXPECT_EQ(rb.resval.rint, 7);
  // The typed setters check ranges: 9 places and unit value 21 are refused with eOutOfRange, and
  // the refused write leaves luprec at 2.
  EXPECT_EQ(db.setLuprec(9), Acad::eOutOfRange);
  EXPECT_EQ(db.setInsunits(static_cast<AcDb::UnitsValue>(21)), Acad::eOutOfRange);
  EXPECT_EQ(db.luprec(), 2);
}

TEST(Database, EveryWriteSetsTheModifiedFlag) {
  AcDbDatabase db;
  resbuf rb{};
  // Reads DBMOD into the shared buffer and returns its short value.
  auto dbmod = [&] {
    db.getSysVar(L"DBMOD", rb);
    return rb.resval.rint;
  };
  EXPECT_EQ(dbmod(), 0);
  {  // reading changes nothing
    // Both objects are opened for read inside this scope and closed at its end; DBMOD must still
    // be 0 afterwards.
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId());
    EXPECT_TRUE(table->has(L"0"));
  }
  EXPECT_EQ(dbmod(), 0);
  // Adding an xrecord to the named-object dictionary is the first write, and it sets DBMOD to 1.
  dbtest::addXrecord(db.namedObjectsDictionaryId(), L"ODEMUDATA", nullptr);
  EXPECT_EQ(dbmod(), 1);
  // Clearing the flag before each step makes each later check depend only on that step: first an
  // append, then a colour change through a write-open pointer.
  db.setModified(false);
  AcDbObjectId id = dbtest::appendEntity(&db, new DbTestEntity);
  EXPECT_TRUE(db.isModified());
  db.setModified(false);
  {
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    ent->setColorIndex(2);
  }
  EXPECT_TRUE(db.isModified());
}

TEST(Database, SideDatabaseStartsEmpty) {
  // With these constructor flags the database has no block table and no named-object dictionary,
  // and its file name is empty.
  AcDbDatabase side(false, true);
  EXPECT_TRUE(side.blockTableId().isNull());
  EXPECT_TRUE(side.namedObjectsDictionaryId().isNull());
  AcDbBlockTable* table = nullptr;
  // Asking for the missing block table fails and leaves the output pointer null.
  EXPECT_NE(side.getBlockTable(table), Acad::eOk);
  EXPECT_EQ(table, nullptr);
  const ACHAR* path = nullptr;
  ASSERT_EQ(side.getFilename(path), Acad::eOk);
  EXPECT_STREQ(path, L"");
}

// Ids from one database compare in creation order, carry their database and distinct handles, and
// resolve back through their handle; a handle never used in the other database gives
// eUnknownHandle.
TEST(Database, IdsAndHandles) {
  AcDbDatabase a, b;
  AcDbObjectId x = dbtest::appendEntity(&a, new DbTestEntity);
  AcDbObjectId y = dbtest::appendEntity(&a, new DbTestEntity);
  EXPECT_TRUE(x < y);
  EXPECT_FALSE(y < x);
  EXPECT_NE(x, y);
  EXPECT_EQ(x.database(), &a);
  EXPECT_NE(x.handle(), y.handle());
  AcDbObjectId byHandle;
  ASSERT_EQ(a.getAcDbObjectId(byHandle, false, x.handle()), Acad::eOk);
  EXPECT_EQ(byHandle, x);
  AcDbObjectId inB;
  EXPECT_EQ(b.getAcDbObjectId(inB, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
  // Handles print as upper-case hexadecimal with no prefix and parse in any case, so 0x2A prints
  // "2A" and "2a" parses back to it.
  ACHAR text[20];
  AcDbHandle(0x2A).getIntoAsciiBuffer(text, 20);
  EXPECT_STREQ(text, L"2A");
  EXPECT_EQ(AcDbHandle(L"2a"), AcDbHandle(0x2A));
  EXPECT_EQ(x.objectClass(), DbTestEntity::desc());
  EXPECT_EQ(AcDbObjectId::kNull.objectClass(), nullptr);
  EXPECT_TRUE(AcDbObjectId::kNull.isNull());
  EXPECT_FALSE(AcDbObjectId::kNull.isValid());
}

TEST(Database, IdsStaySafeAfterTheirDatabaseDies) {
  auto* db = new AcDbDatabase;
  AcDbObjectId id = dbtest::appendEntity(db, new DbTestEntity);
  ads_name name;
  // The entity name is taken while the database lives. After deletion the id reports no database,
  // is neither valid nor erased, cannot be opened, and converting it to a name gives
  // eInvalidInput.
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  delete db;
  EXPECT_FALSE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(id.database(), nullptr);
  AcDbObject* obj = nullptr;
  EXPECT_NE(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(acdbGetAdsName(name, id), Acad::eInvalidInput);
}

// An id tells whether its object is erased as the object does, through erasing and
// unerasing, for an object erased while another took its stub's place in a database that
// died, and for the null id.
TEST(Database, AnIdTellsErasedAsItsObjectDoes) {
  auto* db = new AcDbDatabase;
  const AcDbObjectId id = dbtest::appendEntity(db, new DbTestEntity);
  // Opens with the open-erased flag so the object can be read even while erased, and returns the
  // object's own flag to compare with the id's.
  auto objectErased = [&] {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, true), Acad::eOk);
    const bool erased = obj->isErased();
    obj->close();
    return erased;
  };
  // Erase, unerase, then erase again: after each step both the id and the object must match the
  // request, so the loop ends with the object erased.
  for (bool erasing : {true, false, true}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(obj->erase(erasing), Acad::eOk);
    obj->close();
    EXPECT_EQ(id.isErased(), erasing);
    EXPECT_EQ(objectErased(), erasing);
  }
  delete db;  // erased when its database died: the id names nothing
  EXPECT_FALSE(id.isErased());
  auto* later = new AcDbDatabase;  // a later object may take the stub's slot
  const AcDbObjectId fresh = dbtest::appendEntity(later, new DbTestEntity);
  EXPECT_FALSE(fresh.isErased());
  // The reused slot must not make the old id answer for the new object, so it still reports not
  // erased.
  EXPECT_FALSE(id.isErased());
  delete later;
  EXPECT_FALSE(AcDbObjectId::kNull.isErased());
}

// Ids compare in creation order across databases, also when a later object takes the stub
// of an object whose database died; the old object's id and entity name then name nothing.
TEST(Database, IdsKeepCreationOrderWhenStubsServeLaterObjects) {
  // Three entities live in a database deleted before the later ones exist, and the kept database
  // gets one entity before them and one after, so creation order can be checked on both sides of
  // the dead ids.
  auto* early = new AcDbDatabase;
  std::vector<AcDbObjectId> gone;
  for (int i = 0; i < 3; ++i) gone.push_back(dbtest::appendEntity(early, new DbTestEntity));
  AcDbDatabase kept;
  const AcDbObjectId before = dbtest::appendEntity(&kept, new DbTestEntity);
  delete early;
  AcDbDatabase late;
  std::vector<AcDbObjectId> later;
  for (int i = 0; i < 3; ++i) later.push_back(dbtest::appendEntity(&late, new DbTestEntity));
  const AcDbObjectId after = dbtest::appendEntity(&kept, new DbTestEntity);
  for (const AcDbObjectId& id : later) {
    EXPECT_LT(before, id);
    EXPECT_LT(id, after);
    EXPECT_EQ(id.database(), &late);
    // For live ids the old-id form round-trips; for ids of the deleted database it gives the null
    // id.
    EXPECT_EQ(AcDbObjectId().setFromOldId(id.asOldId()), id);
  }
  for (const AcDbObjectId& id : gone) {
    EXPECT_LT(id, before);
    EXPECT_FALSE(id.isValid());
    EXPECT_EQ(id.objectClass(), nullptr);
    EXPECT_EQ(id.handle(), AcDbHandle());
    // A dead id never equals an id of a later object, even one that may sit in its stub.
    for (const AcDbObjectId& other : later) EXPECT_NE(id, other);
    EXPECT_TRUE(AcDbObjectId().setFromOldId(id.asOldId()).isNull());
  }
  // Values no id ever had name nothing.
  for (Adesk::IntPtr bogus : {Adesk::IntPtr{-1}, Adesk::IntPtr{1}, Adesk::IntPtr{0x7FFFFFFF},
                              Adesk::IntPtr{0x7FFFFFFFFFFFFFFF}, before.asOldId() + 1})
    EXPECT_TRUE(AcDbObjectId().setFromOldId(bogus).isNull()) << bogus;
}

// Every object of a large drawing is found by its handle; handles reserved ahead (as a file
// reader does) are found too and skipped by new objects, and absent handles are not found.
TEST(Database, ManyObjectsAreFoundByTheirHandles) {
  AcDbDatabase db;
  // Each of the five thousand unit lines must resolve to itself through its handle.
  const std::vector<AcDbObjectId> ids = dbtest::appendUnitLines(&db, 5000);
  for (const AcDbObjectId& id : ids) {
    AcDbObjectId found;
    ASSERT_EQ(db.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
    EXPECT_EQ(found, id);
  }
  // nextHandle is the handle the next object would get, so next+1 and the far value are unused and
  // must not be found.
  const Adesk::UInt64 next = AcDbHost::nextHandle(&db);
  AcDbObjectId absent;
  EXPECT_EQ(db.getAcDbObjectId(absent, false, AcDbHandle(next + 1)), Acad::eUnknownHandle);
  EXPECT_EQ(db.getAcDbObjectId(absent, false, AcDbHandle(0xFFFFFFFFFFFFull)), Acad::eUnknownHandle);
  AcDbObjectId reserved, far;
  // With the create flag set, the lookup reserves the handle and returns an id with no object yet;
  // a later lookup without creating gives that same id.
  ASSERT_EQ(db.getAcDbObjectId(reserved, true, AcDbHandle(next)), Acad::eOk);
  ASSERT_EQ(db.getAcDbObjectId(far, true, AcDbHandle(0xFFFFFFFFFFFFull)), Acad::eOk);
  EXPECT_FALSE(reserved.isValid());  // a placeholder: no object yet
  AcDbObjectId again;
  ASSERT_EQ(db.getAcDbObjectId(again, false, AcDbHandle(next)), Acad::eOk);
  EXPECT_EQ(again, reserved);
  // A new object takes a handle above the highest reservation, 0xFFFFFFFFFFFF, so no reserved
  // handle is handed out again; the first line is still found afterwards.
  const AcDbObjectId added = dbtest::appendEntity(&db, new DbTestEntity);
  EXPECT_GT(added.handle().value(), 0xFFFFFFFFFFFFull);
  ASSERT_EQ(db.getAcDbObjectId(again, false, ids.front().handle()), Acad::eOk);
  EXPECT_EQ(again, ids.front());
}

// Handles of any spread are found: runs of neighbours, sparse ones, and a few far apart (as
// files number their objects); the handles between them are not, and new objects go above.
TEST(Database, HandlesOfAnySpreadAreFound) {
  AcDbDatabase db;
  std::vector<Adesk::UInt64> handles;
  // The handles start 16 above the next free one and come in five runs of 3000: consecutive,
  // stride 3, stride 700, stride 65537, and stride 2^36 starting 2^40 above base, 15000
  // reservations in all. For example, the second run is base+10000, base+10003, and so on.
  const Adesk::UInt64 base = AcDbHost::nextHandle(&db) + 16;
  using Run = std::pair<Adesk::UInt64, Adesk::UInt64>;  // (first handle, stride)
  for (const auto& [start, stride] :
       {Run{base, 1}, Run{base + 10000, 3}, Run{base + 100000, 700}, Run{base + 3000000, 65537},
        Run{base + (1ull << 40), 1ull << 36}})
    for (Adesk::UInt64 i = 0; i < 3000; ++i) handles.push_back(start + i * stride);
  std::vector<AcDbObjectId> ids;
  for (Adesk::UInt64 h : handles) {
    AcDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, true, AcDbHandle(h)), Acad::eOk) << h;
    ids.push_back(id);
  }
  for (size_t i = 0; i < handles.size(); ++i) {
    AcDbObjectId found;
    ASSERT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(handles[i])), Acad::eOk) << handles[i];
    EXPECT_EQ(found, ids[i]);
    EXPECT_EQ(found.handle().value(), handles[i]);
  }
  // Each probe lies between reservations: just past the end of the consecutive run, one into a
  // stride-3 gap, halfway into a stride-700 gap, 350 past the end of the stride-700 run, one into
  // a stride-65537 gap, and one below the last far handle.
  for (Adesk::UInt64 h : {handles[2999] + 1, handles[3000] + 1, handles[6000] + 350,
                          handles[8999] + 350, handles[9000] + 1, handles.back() - 1})
    EXPECT_EQ(db.getAcDbObjectId(ids[0], false, AcDbHandle(h)), Acad::eUnknownHandle) << h;
  // The new object goes above the highest reservation and is found by its own handle.
  const AcDbObjectId added = dbtest::appendEntity(&db, new DbTestEntity);
  EXPECT_GT(added.handle().value(), handles.back());
  AcDbObjectId found;
  ASSERT_EQ(db.getAcDbObjectId(found, false, added.handle()), Acad::eOk);
  EXPECT_EQ(found, added);
}

// Objects read from a file take the file's handles whatever order the pairs come in; an
// object named under two handles takes the lower, and what the host made moves above.
TEST(Database, FileHandlesAreAdoptedInAnyOrder) {
  using Pair = std::pair<int, Adesk::UInt64>;  // (object, handle)
  // Each order gives object 0 both 0x100 and 0x300 and gives object 1 0x200; object 2 gets no file
  // handle, and the checks below expect it at or above 0x250.
  const std::vector<std::vector<Pair>> orders = {
      {{0, 0x100}, {1, 0x200}, {0, 0x300}},
      {{0, 0x300}, {1, 0x200}, {0, 0x100}},  // the lower handle comes later
      {{1, 0x200}, {0, 0x300}, {0, 0x100}},
  };
  for (const std::vector<Pair>& order : orders) {
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(dbtest::appendEntity(&db, new DbTestEntity));
    AcDbHost::adoptFileHandles(
        &db,
        [&](const auto& pair) {
          for (const auto& [k, h] : order) pair(ids[static_cast<size_t>(k)], h);
        },
        0x250);
    // Object 0 keeps the lower of its two handles whichever came first, so 0x300 is left naming
    // nothing.
    EXPECT_EQ(ids[0].handle().value(), 0x100u);
    EXPECT_EQ(ids[1].handle().value(), 0x200u);
    EXPECT_GE(ids[2].handle().value(), 0x250u);  // made by the host: moved above
    // Each id resolves through its final handle, so the lookup map follows the moved host object
    // too.
    for (const AcDbObjectId& id : ids) {
      AcDbObjectId found;
      ASSERT_EQ(db.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
      EXPECT_EQ(found, id);
    }
    AcDbObjectId none;
    EXPECT_EQ(db.getAcDbObjectId(none, false, AcDbHandle(0x300)), Acad::eUnknownHandle);
    // Later appends go above the moved host object.
    const AcDbObjectId added = dbtest::appendEntity(&db, new DbTestEntity);
    EXPECT_GT(added.handle().value(), ids[2].handle().value());
  }
}

TEST(Database, EntityNamesConvertBothWays) {
  AcDbDatabase db;
  AcDbObjectId id = dbtest::appendEntity(&db, new DbTestEntity);
  ads_name name;
  // A null id gives eNullObjectId, a real id round-trips through its name, and a name whose first
  // word was never handed out gives eInvalidAdsName.
  EXPECT_EQ(acdbGetAdsName(name, AcDbObjectId::kNull), Acad::eNullObjectId);
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, id);
  ads_name bogus = {0x7FFFFFFF, 0};
  EXPECT_EQ(acdbGetObjectId(back, bogus), Acad::eInvalidAdsName);
}

TEST(Database, EntLastSeesLayoutBlocksOfTheCurrentDatabaseOnly) {
  AcDbDatabase db;
  AcDbHost::setCurrentDatabaseProvider([&] { return &db; });
  ads_name last;
  // An empty database has no last entity, so RTERROR.
  EXPECT_EQ(acdbEntLast(last), RTERROR);
  AcDbObjectId inModel = dbtest::appendEntity(&db, new DbTestEntity);
  AcDbObjectId inPaper = dbtest::appendEntity(&db, new DbTestEntity, db.paperSpaceId());
  // The entity in an ordinary block is newer but is not counted, so the paper-space entity is
  // last.
  dbtest::appendEntity(&db, new DbTestEntity, dbtest::addBlock(&db, L"Definition"));
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  acdbGetObjectId(id, last);
  EXPECT_EQ(id, inPaper);
  {
    AcDbEntityPointer ent(inPaper, AcDb::kForWrite);
    // Erasing the newest layout entity makes the earlier model-space entity last.
    ent->erase();
  }
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  acdbGetObjectId(id, last);
  EXPECT_EQ(id, inModel);

  // An entity added to another database is ignored, since the provider still returns db.
  AcDbDatabase other;
  dbtest::appendEntity(&other, new DbTestEntity);
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  acdbGetObjectId(id, last);
  EXPECT_EQ(id, inModel);
  AcDbHost::setCurrentDatabaseProvider(nullptr);
}

// The last entity is kept as the drawing changes: each step changes one thing it depends on.
TEST(Database, EntLastFollowsAppendsErasuresAndLayoutBlocks) {
  AcDbDatabase db;
  AcDbHost::setCurrentDatabaseProvider([&] { return &db; });
  const AcDbObjectId definition = dbtest::addBlock(&db, L"Definition");
  std::vector<AcDbObjectId> ids;  // in the order made
  // Returns a closure rather than running, so the step table can be built before any step runs; db
  // and ids outlive the table.
  const auto append = [&](AcDbObjectId block) {
    return
        [&db, &ids, block] { ids.push_back(dbtest::appendEntity(&db, new DbTestEntity, block)); };
  };
  const auto erase = [&](std::size_t entity, bool erasing) {
    return [&ids, entity, erasing] {
      // The open-erased flag allows an erased entity to be reopened and unerased.
      AcDbEntityPointer ent(ids[entity], AcDb::kForWrite, true);
      ASSERT_EQ(ent->erase(erasing), Acad::eOk);
    };
  };
  const auto renameDefinition = [&] {
    AcDbObjectPointer<AcDbBlockTableRecord> block(definition, AcDb::kForWrite);
    // A paper-space name makes the ordinary block a layout block, so its entity, ids[2], becomes
    // last at that step.
    ASSERT_EQ(block->setName(L"*Paper_Space3"), Acad::eOk);
  };
  const auto eraseDefinition = [&] {
    AcDbObjectPointer<AcDbBlockTableRecord> block(definition, AcDb::kForWrite);
    ASSERT_EQ(block->erase(), Acad::eOk);
  };
  const int kNone = -1;
  const struct {
    const char* step;
    std::function<void()> change;
    int last;  // position in ids
  } steps[] = {
      {"model space", append(db.modelSpaceId()), 0},
      {"paper space", append(db.paperSpaceId()), 1},
      {"an ordinary block", append(definition), 1},
      {"model space again", append(db.modelSpaceId()), 3},
      {"the last erased", erase(3, true), 1},
      {"the last un-erased", erase(3, false), 3},
      {"another erased", erase(1, true), 3},
      {"all erased",
       [&] {
         // After this only ids[2] is unerased, and it sits in the ordinary block, so there is no
         // last entity.
         erase(0, true)();
         erase(3, true)();
       },
       kNone},
      {"the first un-erased", erase(0, false), 0},
      {"the block renamed a layout", renameDefinition, 2},
      {"the layout block erased", eraseDefinition, 0},
      {"model space after all", append(db.modelSpaceId()), 4},
  };
  // Steps run in order, each on top of the last, and SCOPED_TRACE names the step in any failure.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.change();
    ads_name last;
    if (s.last == kNone) {
      EXPECT_EQ(acdbEntLast(last), RTERROR);
      continue;
    }
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    EXPECT_EQ(id, ids[static_cast<std::size_t>(s.last)]);
  }
  AcDbHost::setCurrentDatabaseProvider(nullptr);
}

TEST(Database, AddressesAreNotReusedUnlessAsked) {
  // With reuse off, a new database must not land at an address just freed; with reuse on, the
  // freed address is expected back, and the setting is turned off again at the end.
  auto* first = new AcDbDatabase(false, true);
  void* address = first;
  delete first;
  auto* second = new AcDbDatabase(false, true);
  EXPECT_NE(static_cast<void*>(second), address);
  delete second;

  AcDbHost::setReuseDatabaseAddresses(true);
  auto* third = new AcDbDatabase(false, true);
  void* reused = third;
  delete third;
  auto* fourth = new AcDbDatabase(false, true);
  EXPECT_EQ(static_cast<void*>(fourth), reused);
  delete fourth;
  AcDbHost::setReuseDatabaseAddresses(false);
}

TEST(Database, WorkingDatabaseIsClearedWhenItDies) {
  auto* db = new AcDbDatabase;
  // Deleting the working database resets the host's working database to null.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
  delete db;
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}

TEST(Database, DestroyingWithOpenObjectsIsReported) {
  // Drains earlier reports so the count below covers this test only; with the empty reporter
  // installed, reports are still collected for takeMisuseReports.
  AcDbHost::takeMisuseReports();
  AcDbHost::setMisuseReporter([](const std::wstring&) {});
  auto* db = new AcDbDatabase;
  AcDbObjectId id = dbtest::appendEntity(db, new DbTestEntity);
  {
    // HeldOpen keeps the entity open for write within this scope, so a read open fails with
    // eWasOpenForWrite.
    dbtest::HeldOpen held(id);
    ASSERT_EQ(held.status, Acad::eOk);
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  }
  AcDbObject* obj = nullptr;
  // This read open is never closed, so deleting the database reports exactly one object still
  // open.
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  delete db;  // obj is gone with its database
  auto reports = AcDbHost::takeMisuseReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(L"1 objects still open"), std::wstring::npos);
  AcDbHost::setMisuseReporter(nullptr);
}

TEST(Database, ClassHierarchyOfTheDatabaseClasses) {
  struct Case {
    AcRxClass* cls;
    AcRxClass* parent;
  };
  const Case cases[] = {
      {AcDbObject::desc(), AcRxObject::desc()},
      {AcDbEntity::desc(), AcDbObject::desc()},
      {AcDbDictionary::desc(), AcDbObject::desc()},
      {AcDbXrecord::desc(), AcDbObject::desc()},
      {AcDbLayout::desc(), AcDbPlotSettings::desc()},
      {AcDbPlotSettings::desc(), AcDbObject::desc()},
      {AcDbMlineStyle::desc(), AcDbObject::desc()},
      {AcDbMLeaderStyle::desc(), AcDbObject::desc()},
      {AcDbSortentsTable::desc(), AcDbObject::desc()},
      {AcDbSymbolTable::desc(), AcDbObject::desc()},
      {AcDbBlockTable::desc(), AcDbSymbolTable::desc()},
      {AcDbLayerTable::desc(), AcDbSymbolTable::desc()},
      {AcDbLinetypeTable::desc(), AcDbSymbolTable::desc()},
      {AcDbTextStyleTable::desc(), AcDbSymbolTable::desc()},
      {AcDbDimStyleTable::desc(), AcDbSymbolTable::desc()},
      {AcDbSymbolTableRecord::desc(), AcDbObject::desc()},
      {AcDbBlockTableRecord::desc(), AcDbSymbolTableRecord::desc()},
      {AcDbLayerTableRecord::desc(), AcDbSymbolTableRecord::desc()},
      {AcDbLinetypeTableRecord::desc(), AcDbSymbolTableRecord::desc()},
      {AcDbTextStyleTableRecord::desc(), AcDbSymbolTableRecord::desc()},
      {AcDbDimStyleTableRecord::desc(), AcDbSymbolTableRecord::desc()},
      {DbTestEntity::desc(), AcDbEntity::desc()},
  };
  // Each class must have the listed parent and be found by its own name; AcDbLayout's parent is
  // AcDbPlotSettings.
  for (const Case& c : cases) {
    EXPECT_EQ(c.cls->myParent(), c.parent) << c.cls->name();
    EXPECT_EQ(AcRxClass::find(c.cls->name()), c.cls) << c.cls->name();
  }
  AcDbLayout layout;
  EXPECT_TRUE(layout.isKindOf(AcDbPlotSettings::desc()));
  EXPECT_FALSE(layout.isKindOf(AcDbEntity::desc()));
  // cast gives null for an object not of the class.
  EXPECT_EQ(AcDbEntity::cast(&layout), nullptr);
}
