/*
 * Tests entity identity: whether an entity's object-data records make it carry an object or class
 * of a Description. Also tested: which object a single record names, removing an object's records,
 * and attaching an object's default record. The fixture describes Road, Bridge, Lamp and Ghost
 * under a class tree Transport over Crossings, stores the Roads, Structures and Lights tables, and
 * registers their key columns in desc_.tableKeys. Free functions such as isEntityOfObject and
 * findObjectForRecord are the reference the reusable EntityIdentity must agree with, entity after
 * entity. Other tests change stored definitions or use a second drawing to check remembered
 * definitions never outlive a change.
 */
#include <cwctype>
#include <memory>
#include <optional>

#include "DrawingFixture.h"
#include "acmap.h"
#include "db_fixtures.h"
#include "dbxrecord.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "ent_curves.h"
#include "tests/support/ODFields.h"

using namespace testing_engine;

namespace {

ODTableDefinition keyedTable(const std::wstring& name) {
  // The key field name is of character type with default "$(obj_name)". The default-record tests
  // show it filled with the object's name, as in "Signs:Stop Sign".
  return {name, {fieldOf(L"name", FieldTypeCharacter, FieldModeKey, L"$(obj_name)")}};
}

// Roads: name (key), width (Real, Range 1..10, default 2.5), surface (NotEmpty, free),
// lanes (Integer, Required, one of 1 or 2), kind (Default "road", never examined).
ODTableDefinition roadsTable() {
  ODTableDefinition t = keyedTable(L"Roads");
  // Width has bounds 1 and 10, so 12.0 fails it. It is neither NotEmpty nor Required, so only the
  // full check sees that failure.
  t.fields.push_back(fieldOf(L"width", FieldTypeReal, FieldModeRange, L"2.5", 0, {L"1", L"10"}));
  t.fields.push_back(
      fieldOf(L"surface", FieldTypeCharacter, FieldModeFree, L"", FieldFlagNotEmpty));
  // Lanes is Required with the list 1 and 2, and its default 1 is what a default record stores.
  t.fields.push_back(
      fieldOf(L"lanes", FieldTypeInteger, FieldModeList, L"1", FieldFlagRequired, {L"1", L"2"}));
  t.fields.push_back(fieldOf(L"kind", FieldTypeCharacter, FieldModeDefault, L"road"));
  return t;
}

// Road (Roads) in class Transport; Bridge (Roads and Structures) in its child Crossings;
// Lamp (Lights) and Ghost (no tables) in no class.
class IdentityTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Objects are kept under lower-case keys, which is also how the class tree below lists them.
    addObject(L"Road", {roadsTable()});
    addObject(L"Bridge", {roadsTable(), keyedTable(L"Structures")});
    addObject(L"Lamp", {keyedTable(L"Lights")});
    addObject(L"Ghost", {});
    // Each of the three tables is ensured, and a result of 1 stops setup.
    for (const ODTableDefinition& t :
         {roadsTable(), keyedTable(L"Structures"), keyedTable(L"Lights")})
      ASSERT_NE(ensureStoredTable(t, od_), 1);
    for (const wchar_t* name : {L"Roads", L"Structures", L"Lights"}) {
      ODTableKeys keys;
      // The key columns are a copy of the stored definition, kept under the lower-case table name,
      // with name as the only key field.
      keys.columns = std::make_shared<const std::vector<ODColumn>>(stored(name)->columns);
      keys.keyFields = {L"name"};
      desc_.tableKeys[toLowerName(name)] = keys;
    }
    // Transport lists road and has Crossings, listing bridge, as its child. A query for Transport
    // therefore also reaches Bridge, while Crossings does not reach Road.
    ClassNode transport;
    transport.name = L"Transport";
    transport.objects = {L"road"};
    ClassNode crossings;
    crossings.name = L"Crossings";
    crossings.objects = {L"bridge"};
    transport.children.push_back(crossings);
    desc_.classRoot.children.push_back(transport);
  }

  static std::wstring toLowerName(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
  }

  void addObject(const std::wstring& name, std::vector<ODTableDefinition> tables) {
    ObjectEntry entry;
    entry.definition = ObjectDefinition(name, L"Line");
    entry.definition.tables = std::move(tables);
    // Replaces any earlier entry whose name is the same without case.
    desc_.objects[toLowerName(name)] = entry;
  }

  std::unique_ptr<ODStoredTable> stored(const std::wstring& table) {
    std::unique_ptr<ODStoredTable> out;
    // Each call reads the definition from the drawing again, so a change made between calls is
    // seen.
    EXPECT_EQ(readStoredTable(od_, out, table), AcMap::kOk);
    return out;
  }

  // A record of the table whose first columns take the values.
  ODRecord record(const std::wstring& table, const std::vector<ODValue>& values) {
    ODRecord r;
    // The record starts from the stored columns and their defaults. Values go into the first
    // columns in order and the rest keep the stored default, so values must not outnumber the
    // columns.
    initRecordFromStoredTable(*stored(table), r);
    for (std::size_t i = 0; i < values.size(); ++i) r.columns[i].value().assign(values[i]);
    return r;
  }

  void append(AcDbObjectId entity, const std::wstring& table, const std::vector<ODValue>& values) {
    ODRecord r = record(table, values);
    ASSERT_EQ(appendEntityRecord(*stored(table), r, entity), AcMap::kOk);
  }

  // A Roads record with a valid width and lanes.
  void appendRoad(AcDbObjectId entity, const std::wstring& key,
                  const std::wstring& surface = L"asphalt", int lanes = 2) {
    // Width 2.5 lies inside 1..10, and only surface and lanes vary between calls; kind keeps the
    // stored default.
    append(entity, L"Roads", {ODValue(key), ODValue(2.5), ODValue(surface), ODValue(lanes)});
  }

  // "table:key" per record the entity carries, in storage order.
  std::vector<std::wstring> keysOn(AcDbObjectId entity) {
    std::vector<std::wstring> out;
    ODRecordIterator it;
    // An entity with no records gives an empty list, and a record that cannot be read is skipped.
    if (it.start(entity) != AcMap::kOk) return out;
    ODRecord r;
    for (; !it.done(); it.next())
      if (it.getRecord(r) == AcMap::kOk)
        out.push_back(r.tableName + L":" + formatValue(r.columns[0].value()));
    return out;
  }

  bool carries(AcDbObjectId entity, const std::wstring& name, bool check = false,
               bool required = false) {
    return isEntityOfObject(desc_, od_, entity, name, check, required);
  }

  // Every entry of the description asked of the identity's entity by its name, as the free
  // test asks it, with and without checks.
  void expectEachObjectAskedByName(EntityIdentity& identity, AcDbObjectId entity) {
    // The three settings are no checks, every check, and checks on Required fields only.
    for (const auto& [key, entry] : desc_.objects)
      for (const auto& [check, required] :
           std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {true, true}})
        EXPECT_EQ(identity.isOfObjectByName(entry.definition, check, required),
                  carries(entity, entry.definition.name, check, required))
            << key << check << required;
  }

  Description desc_;
};

struct KeyCase {
  const char* what;
  std::vector<std::pair<std::wstring, std::wstring>> records;  // (table, key)
  std::wstring name;
  bool expected;
};

// Names of objects and classes compare without case, but key values do not: a record keyed "road"
// does not make Road carried. Bridge needs records in both of its tables.
TEST_F(IdentityTest, IdentityByKey) {
  const std::vector<KeyCase> cases = {
      {"matching key", {{L"Roads", L"Road"}}, L"Road", true},
      {"name in another case", {{L"Roads", L"Road"}}, L"ROAD", true},
      {"key in another case", {{L"Roads", L"road"}}, L"Road", false},
      {"no records", {}, L"Road", false},
      {"one of two tables", {{L"Roads", L"Bridge"}}, L"Bridge", false},
      {"both tables", {{L"Roads", L"Bridge"}, {L"Structures", L"Bridge"}}, L"Bridge", true},
      {"other object's key", {{L"Roads", L"Bridge"}}, L"Road", false},
      {"class with own object", {{L"Roads", L"Road"}}, L"Transport", true},
      {"class with descendant's object",
       {{L"Roads", L"Bridge"}, {L"Structures", L"Bridge"}},
       L"transport",
       true},
      {"class without the object", {{L"Roads", L"Road"}}, L"Crossings", false},
      {"unknown name", {{L"Roads", L"Road"}}, L"Nothing", false},
      {"object without tables", {{L"Roads", L"Road"}}, L"Ghost", false},
  };
  for (const KeyCase& c : cases) {
    // A new line per case keeps each case's records apart.
    const AcDbObjectId line = addLine();
    for (const auto& [table, key] : c.records)
      table == L"Roads" ? appendRoad(line, key) : append(line, table, {ODValue(key)});
    EXPECT_EQ(carries(line, c.name), c.expected) << c.what;
  }
}

TEST_F(IdentityTest, ClassQueries) {
  const AcDbObjectId bridge = addLine();
  appendRoad(bridge, L"Bridge");
  append(bridge, L"Structures", {ODValue(L"Bridge")});
  // The class name is found without case, and Bridge is carried, so its class and the class above
  // it both answer.
  EXPECT_TRUE(isEntityOfClass(desc_, od_, bridge, L"TRANSPORT", false));
  EXPECT_TRUE(isEntityOfClass(desc_, od_, bridge, L"Crossings", true));
  EXPECT_FALSE(isEntityOfClass(desc_, od_, bridge, L"Nothing", false));
  // A null class node is carried by no entity.
  EXPECT_FALSE(isEntityOfClassNode(desc_, od_, bridge, nullptr, false));
}

struct ValueCase {
  const char* what;
  std::vector<std::pair<std::wstring, int>> records;  // (surface, lanes) of Road records
  bool requiredOnly;
  bool expected;
};

// One record failing its checks does not decide; the entity carries Road when any Road record
// passes. The Required-only check ignores the empty NotEmpty surface but still rejects lanes 3.
TEST_F(IdentityTest, ValueChecks) {
  const std::vector<ValueCase> cases = {
      {"valid", {{L"asphalt", 2}}, false, true},
      {"empty NotEmpty field", {{L"", 2}}, false, false},
      {"empty field that is not required", {{L"", 2}}, true, true},
      {"value outside the list", {{L"asphalt", 3}}, false, false},
      {"required value outside the list", {{L"asphalt", 3}}, true, false},
      {"first record fails, second passes", {{L"", 2}, {L"gravel", 1}}, false, true},
  };
  for (const ValueCase& c : cases) {
    const AcDbObjectId line = addLine();
    for (const auto& [surface, lanes] : c.records) appendRoad(line, L"Road", surface, lanes);
    // Without checks every case carries Road, since each record is keyed Road.
    EXPECT_TRUE(carries(line, L"Road")) << c.what;
    EXPECT_EQ(carries(line, L"Road", true, c.requiredOnly), c.expected) << c.what;
  }
}

TEST_F(IdentityTest, WidthOutsideItsRangeFailsOnlyFullChecks) {
  const AcDbObjectId line = addLine();
  // The fifth value sets kind, which is never checked.
  append(line, L"Roads",
         {ODValue(L"Road"), ODValue(12.0), ODValue(L"asphalt"), ODValue(2), ODValue(L"river")});
  EXPECT_FALSE(carries(line, L"Road", true, false));
  // Width is not Required, so a Required-only check passes though 12.0 lies outside 1..10.
  EXPECT_TRUE(carries(line, L"Road", true, true));
}

struct RecordCase {
  const char* what;
  ODRecord record;
  std::optional<std::wstring> forRecord;  // findObjectForRecord's object name
  std::optional<std::wstring> byKey;      // findObjectByRecordKey's
};

// findObjectForRecord takes od_ and answers only when the record's table is one of the found
// object's tables. findObjectByRecordKey goes by the key alone, so a Roads record keyed Lamp finds
// Lamp only through it.
TEST_F(IdentityTest, ObjectARecordIdentifies) {
  ODRecord noneKey = record(L"Roads", {});
  // Resets the key to a value of no type.
  noneKey.columns[0].value() = ODValue();
  ODRecord unknownTable = record(L"Roads", {ODValue(L"Road")});
  unknownTable.tableName = L"Rivers";
  const std::vector<RecordCase> cases = {
      {"key names the object", record(L"Roads", {ODValue(L"Road")}), L"Road", L"Road"},
      {"table name in another case",
       [&] {
         ODRecord r = record(L"Roads", {ODValue(L"Road")});
         r.tableName = L"ROADS";
         return r;
       }(),
       L"Road", L"Road"},
      // clang-format off
      {"key names nothing", record(L"Roads", {ODValue(L"Nobody")}), std::nullopt, std::nullopt},
      {"table unused by the description", unknownTable, std::nullopt, std::nullopt},
      {"key of no type", noneKey, std::nullopt, std::nullopt},
      {"key names an object of other tables", record(L"Roads", {ODValue(L"Lamp")}), std::nullopt, L"Lamp"},
      {"short record", ODRecord{L"Roads", {}}, std::nullopt, std::nullopt},
      // clang-format on
  };
  for (const RecordCase& c : cases) {
    const ObjectDefinition* found = findObjectForRecord(desc_, c.record, od_);
    EXPECT_EQ(found ? std::optional(found->name) : std::nullopt, c.forRecord) << c.what;
    const ObjectDefinition* byKey = findObjectByRecordKey(desc_, c.record);
    EXPECT_EQ(byKey ? std::optional(byKey->name) : std::nullopt, c.byKey) << c.what;
  }
}

TEST_F(IdentityTest, AMismatchedStoredTableIdentifiesNothing) {
  ODTableDefinition lights = keyedTable(L"Lights");
  lights.fields.push_back(fieldOf(L"power", FieldTypeReal, FieldModeFree, L"0"));
  desc_.objects[L"lamp"].definition.tables = {lights};
  // Lights now has a power field that the stored table lacks. The description no longer matches
  // the drawing, and only the key lookup finds Lamp.
  EXPECT_EQ(findObjectForRecord(desc_, record(L"Lights", {ODValue(L"Lamp")}), od_), nullptr);
  EXPECT_NE(findObjectByRecordKey(desc_, record(L"Lights", {ODValue(L"Lamp")})), nullptr);
}

TEST_F(IdentityTest, KeyFieldMissingFromStoredColumnsIsSkipped) {
  // code is not among the stored columns and is passed over, and name alone still finds Road.
  desc_.tableKeys[L"roads"].keyFields = {L"code", L"name"};
  const ObjectDefinition* found =
      findObjectByRecordKey(desc_, record(L"Roads", {ODValue(L"Road")}));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, L"Road");
}

TEST_F(IdentityTest, StoredTableNameInAnotherCaseStillIdentifies) {
  const AcDbObjectId line = addLine();
  appendRoad(line, L"Road");
  ODTableDefinition lower = roadsTable();
  lower.name = L"roads";
  // The description now spells the table in lower case. The stored Roads still identifies the
  // entity, and removal still takes its record.
  desc_.objects[L"road"].definition.tables = {lower};
  EXPECT_TRUE(carries(line, L"Road", true, false));
  EXPECT_TRUE(removeObjectFromEntity(desc_, L"Road", od_, line));
  EXPECT_TRUE(keysOn(line).empty());
}

// Another program may key an entity's records "ROADS" for the drawing's table "Roads": the
// drawing's dictionaries do not tell them apart, and neither does identity.
TEST_F(IdentityTest, AnEntryKeyInAnotherCaseIsTheTablesEntry) {
  const AcDbObjectId line = addLine();
  std::unique_ptr<ODStoredTable> upper = stored(L"Roads");
  // A copy of the stored definition renamed ROADS makes appendEntityRecord keep the record under
  // that key, as the keysOn check shows.
  upper->name = L"ROADS";
  ODRecord road =
      record(L"Roads", {ODValue(L"Road"), ODValue(2.5), ODValue(L"asphalt"), ODValue(2)});
  ASSERT_EQ(appendEntityRecord(*upper, road, line), AcMap::kOk);
  ASSERT_EQ(keysOn(line), std::vector<std::wstring>{L"ROADS:Road"});
  EXPECT_TRUE(carries(line, L"Road", true, false));
  // An iterator for the stored table Roads still finds the record kept under ROADS.
  const auto walk = createODRecordIteratorForTable(*stored(L"Roads"));
  ASSERT_EQ(walk->start(line), AcMap::kOk);
  EXPECT_FALSE(walk->done());
  EXPECT_TRUE(removeObjectFromEntity(desc_, L"Road", od_, line));
  EXPECT_TRUE(keysOn(line).empty());
}

// One identity over entities whose records spell a table's name in turn one way and another,
// and name other tables between them: each spelling is the table's, whichever came before.
TEST_F(IdentityTest, OneIdentityTellsTablesHoweverEachEntitySpellsThem) {
  std::unique_ptr<ODStoredTable> upper = stored(L"Roads");
  upper->name = L"ROADS";
  auto road = [&](const wchar_t* key) {
    return record(L"Roads", {ODValue(key), ODValue(2.5), ODValue(L"asphalt"), ODValue(2)});
  };
  // ROADS and Roads alternate with Lights between them, so either spelling may be the first the
  // identity meets for the table.
  const std::vector<std::wstring> spellings = {L"ROADS", L"Roads",  L"Lights",
                                               L"ROADS", L"Lights", L"Roads"};
  std::vector<AcDbObjectId> lines;
  for (const std::wstring& table : spellings) {
    lines.push_back(addLine());
    // Lights entities get one record keyed Lamp; every other entity gets one Roads record keyed
    // Road under the listed spelling.
    if (table == L"Lights") {
      append(lines.back(), L"Lights", {ODValue(L"Lamp")});
      continue;
    }
    ODRecord r = road(L"Road");
    ASSERT_EQ(appendEntityRecord(table == L"ROADS" ? *upper : *stored(L"Roads"), r, lines.back()),
              AcMap::kOk);
  }
  EntityIdentity identity(desc_, od_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    identity.setEntity(lines[i]);
    const bool lamp = spellings[i] == L"Lights";
    // Road is asked with full checks, which the appended fields pass; Lamp is asked without
    // checks.
    EXPECT_EQ(identity.isOfObject(L"Road", true, false), !lamp) << i;
    EXPECT_EQ(identity.isOfObject(L"Lamp", false, false), lamp) << i;
    EXPECT_FALSE(identity.isOfObject(L"Bridge", false, false)) << i;
    for (const ODRecord& r : identity.records()) {
      const ObjectDefinition* object = identity.objectForRecord(r);
      ASSERT_NE(object, nullptr) << i;
      EXPECT_EQ(object->name, lamp ? L"Lamp" : L"Road") << i;
    }
  }
}

TEST_F(IdentityTest, RemovalTakesTheFirstIdentifyingRecordPerTable) {
  const AcDbObjectId line = addLine();
  // Two Road-keyed records and one Bridge-keyed record share the Roads table; the surfaces first
  // and second tell the two Road records apart.
  appendRoad(line, L"Road", L"first");
  append(line, L"Lights", {ODValue(L"Lamp")});
  appendRoad(line, L"Road", L"second");
  appendRoad(line, L"Bridge");
  append(line, L"Structures", {ODValue(L"Bridge")});
  // Only the first Road record in Roads is removed, and the one with surface second and the Bridge
  // records stay.
  EXPECT_TRUE(removeObjectFromEntity(desc_, L"road", od_, line));
  // The extension dictionary keeps its entries sorted by key.
  EXPECT_EQ(keysOn(line), (std::vector<std::wstring>{L"Lights:Lamp", L"Roads:Road", L"Roads:Bridge",
                                                     L"Structures:Bridge"}));
  // The iterator for Roads now starts at the surviving Road record, whose third column is surface.
  ODRecordIterator it(L"Roads");
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord left;
  ASSERT_EQ(it.getRecord(left), AcMap::kOk);
  EXPECT_EQ(left.columns[2].value().asText(), L"second");
  // Removing Bridge takes both its Roads and Structures records, leaving the Lamp and the
  // remaining Road.
  EXPECT_TRUE(removeObjectFromEntity(desc_, L"Bridge", od_, line));
  EXPECT_EQ(keysOn(line), (std::vector<std::wstring>{L"Lights:Lamp", L"Roads:Road"}));
}

TEST_F(IdentityTest, RemovalFromAnEntityWithoutTheObjectChangesNothing) {
  const AcDbObjectId line = addLine();
  // Nothing named below is carried: the only Roads record is keyed Bridge, Nothing names no
  // object, and Ghost has no tables. Every removal returns false and the records stay unchanged.
  appendRoad(line, L"Bridge");  // Bridge lacks its Structures record
  append(line, L"Lights", {ODValue(L"Lamp")});
  const auto before = keysOn(line);
  for (const wchar_t* name : {L"Bridge", L"Road", L"Nothing", L"Ghost"})
    EXPECT_FALSE(removeObjectFromEntity(desc_, name, od_, line)) << name;
  EXPECT_EQ(keysOn(line), before);
  // A null class node removes nothing.
  EXPECT_FALSE(removeClassObjectsFromEntity(desc_, od_, line, nullptr));
}

TEST_F(IdentityTest, RemovingAClassTakesOnlyItsDirectObjects) {
  const AcDbObjectId line = addLine();
  appendRoad(line, L"Road");
  appendRoad(line, L"Bridge");
  append(line, L"Structures", {ODValue(L"Bridge")});
  // Transport's own object list holds only road, so Bridge's records stay. A second call finds
  // nothing left to remove.
  EXPECT_TRUE(removeObjectFromEntity(desc_, L"Transport", od_, line));
  EXPECT_EQ(keysOn(line), (std::vector<std::wstring>{L"Roads:Bridge", L"Structures:Bridge"}));
  EXPECT_FALSE(removeObjectFromEntity(desc_, L"Transport", od_, line));
  // Crossings lists bridge, so its Roads and Structures records go.
  EXPECT_TRUE(removeObjectFromEntity(desc_, L"Crossings", od_, line));
  EXPECT_TRUE(keysOn(line).empty());
}

TEST_F(IdentityTest, DamagedRecordsIdentifyNothing) {
  const AcDbObjectId line = addLine();
  // A Roads record whose key item has a foreign group code reads as a key of no type.
  putXrecord(ensureExtensionDictionary(line), L"Roads",
             {{70, 3}, {40, 2.5}, {1, std::wstring(L"asphalt")}, {90, 2}});
  EXPECT_FALSE(carries(line, L"Road"));
  EXPECT_FALSE(removeObjectFromEntity(desc_, L"Road", od_, line));
  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord damaged;
  ASSERT_EQ(it.getRecord(damaged), AcMap::kOk);
  // The damaged record can still be read, but neither lookup finds an object for it.
  EXPECT_EQ(findObjectForRecord(desc_, damaged, od_), nullptr);
  EXPECT_EQ(findObjectByRecordKey(desc_, damaged), nullptr);
}

// One identity asked of entity after entity, as a command asks it of a selection, gives each
// entity its own answers, the same as the single queries: records are read again for each
// entity (fewer than the entity before included), and what a run works out once stays with
// its object and table.
TEST_F(IdentityTest, OneIdentityAnswersEachEntityInTurn) {
  std::vector<AcDbObjectId> lines;
  lines.push_back(addLine());  // two Roads, the first with an empty surface, the second 3 lanes
  appendRoad(lines.back(), L"Road", L"");
  appendRoad(lines.back(), L"Road", L"gravel", 3);
  lines.push_back(addLine());  // no records
  lines.push_back(addLine());  // a Bridge and a Lamp
  appendRoad(lines.back(), L"Bridge");
  append(lines.back(), L"Structures", {ODValue(L"Bridge")});
  append(lines.back(), L"Lights", {ODValue(L"Lamp")});
  lines.push_back(addLine());  // a Roads record keyed for the Lamp, then a valid Road
  appendRoad(lines.back(), L"Lamp");
  appendRoad(lines.back(), L"Road");
  const std::vector<std::wstring> names = {L"Road",      L"bridge", L"Lamp",   L"Transport",
                                           L"Crossings", L"Ghost",  L"Nothing"};
  const std::vector<std::pair<bool, bool>> checks = {{false, false}, {true, false}, {true, true}};
  // Entries under keys their names do not find: the name finds the class Crossings, or the
  // object Road, whatever the entry's own tables.
  ObjectEntry alias;
  // alias is copied into desc_.objects, so changing it afterwards for the second entry leaves the
  // first as it was.
  alias.definition = ObjectDefinition(L"Crossings", L"Line");
  alias.definition.tables = {roadsTable()};
  desc_.objects[L"crossings entry"] = alias;
  // The second entry is named ROAD but holds only Lights. By name it finds the object Road, while
  // asked as its own definition it needs a Lights record.
  alias.definition.name = L"ROAD";
  alias.definition.tables = {keyedTable(L"Lights")};
  desc_.objects[L"road entry"] = alias;
  EntityIdentity identity(desc_, od_);
  // Both passes ask the same questions of every line; in the second the identity has already met
  // every table once.
  for (int pass = 0; pass < 2; ++pass) {  // the second pass with every table worked out
    for (AcDbObjectId line : lines) {
      // Every query after setEntity must answer for this entity alone, even when it has fewer
      // records than the one before.
      identity.setEntity(line);
      std::vector<std::wstring> read;
      std::vector<std::wstring> identified;
      for (const ODRecord& r : identity.records()) {
        read.push_back(r.tableName + L":" + formatValue(r.columns[0].value()));
        const ObjectDefinition* object = identity.objectForRecord(r);
        // Each record's object must equal the free function's answer.
        EXPECT_EQ(object, findObjectForRecord(desc_, r, od_));
        identified.push_back(object ? object->name : L"-");
      }
      // The records the identity reads must match the iterator's, in the same order.
      EXPECT_EQ(read, keysOn(line));
      if (line == lines[3]) {
        EXPECT_EQ(identified, (std::vector<std::wstring>{L"-", L"Road"}));
      }
      for (const std::wstring& name : names)
        for (const auto& [check, required] : checks)
          EXPECT_EQ(identity.isOfObject(name, check, required),
                    carries(line, name, check, required))
              << name << check << required;
      expectEachObjectAskedByName(identity, line);
    }
    identity.setEntity(lines[0]);
    EXPECT_TRUE(
        identity.isOfObjectByName(desc_.objects.at(L"road entry").definition, false, false));
    EXPECT_FALSE(identity.isOfObject(desc_.objects.at(L"road entry").definition, false, false));
    EXPECT_TRUE(identity.isOfObject(L"Road", false, false));
    EXPECT_FALSE(identity.isOfObject(L"Road", true, false));
    EXPECT_TRUE(identity.isOfObject(L"Road", true, true));
    identity.setEntity(lines[2]);
    EXPECT_TRUE(identity.isOfClassNode(&desc_.classRoot.children[0], false));
    EXPECT_FALSE(identity.isOfObject(L"Road", false, false));
  }
}

TEST_F(IdentityTest, DefaultRecordCarriesTheObjectsDefaults) {
  const AcDbObjectId line = addLine();
  const ObjectDefinition& road = desc_.objects[L"road"].definition;
  // The default record takes the key Road from the object's name, and width 2.5 and lanes 1 from
  // the field defaults.
  ASSERT_TRUE(attachDefaultRecord(road.tables[0], line, road, od_));
  EXPECT_EQ(keysOn(line), std::vector<std::wstring>{L"Roads:Road"});
  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord r;
  ASSERT_EQ(it.getRecord(r), AcMap::kOk);
  EXPECT_DOUBLE_EQ(r.columns[1].value().asReal(), 2.5);
  EXPECT_EQ(r.columns[3].value().asInt(), 1);
  // Without checks the default record makes the entity carry Road.
  EXPECT_TRUE(carries(line, L"Road"));
}

TEST_F(IdentityTest, DefaultRecordDefinesAMissingTableAndKeepsUnnamedColumns) {
  const AcDbObjectId line = addLine();
  ODTableDefinition signs = keyedTable(L"Signs");
  signs.fields.push_back(fieldOf(L"height", FieldTypeReal, FieldModeFree, L"2.5"));
  ObjectDefinition sign(L"Stop Sign", L"Line");
  // Signs is not stored yet; attaching defines it with both fields as columns.
  ASSERT_TRUE(attachDefaultRecord(signs, line, sign, od_));
  EXPECT_EQ(stored(L"Signs")->columns.size(), 2u);
  // A later description with fewer fields leaves the stored extra column at its default.
  ODTableDefinition shorter = keyedTable(L"Signs");
  ASSERT_TRUE(attachDefaultRecord(shorter, line, sign, od_));
  // Both records take the key Stop Sign from the object's name.
  EXPECT_EQ(keysOn(line), (std::vector<std::wstring>{L"Signs:Stop Sign", L"Signs:Stop Sign"}));
  ODRecordIterator it;
  ASSERT_EQ(it.start(line), AcMap::kOk);
  ODRecord first, second;
  ASSERT_EQ(it.getRecord(first), AcMap::kOk);
  it.next();
  ASSERT_EQ(it.getRecord(second), AcMap::kOk);
  EXPECT_DOUBLE_EQ(first.columns[1].value().asReal(), 2.5);
  // The second record came from a description without height, so it holds 0.0 and not the 2.5 the
  // first description gave.
  EXPECT_DOUBLE_EQ(second.columns[1].value().asReal(), 0.0);
}

TEST_F(IdentityTest, DefaultRecordFailuresAreReported) {
  const ObjectDefinition& road = desc_.objects[L"road"].definition;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // The entity is put on a layer the test's layer helper makes under the name Locked. Attaching to
  // it fails and must leave no extension dictionary behind.
  line->setLayer(dbtest::addLayer(db_, L"Locked", {false, false, true, false}));
  const AcDbObjectId locked = dbtest::appendEntity(db_, line);
  EXPECT_FALSE(attachDefaultRecord(road.tables[0], locked, road, od_));
  EXPECT_TRUE(extensionDictionaryOf(locked).isNull());

  // A stored point column cannot take a number default.
  ASSERT_EQ(writeStoredTable(od_, L"Poles",
                             {ODColumn(L"name", ODValueType::Character),
                              ODColumn(L"height", ODValueType::Point)}),
            AcMap::kOk);
  ODTableDefinition poles = keyedTable(L"Poles");
  poles.fields.push_back(fieldOf(L"height", FieldTypeReal, FieldModeFree, L"2.5"));
  const AcDbObjectId free = addLine();
  // The stored height is a point while the description's default is a real, so attaching fails and
  // writes no record.
  EXPECT_FALSE(attachDefaultRecord(poles, free, road, od_));
  EXPECT_TRUE(keysOn(free).empty());
}

// Definitions are remembered between queries: every change to them in the drawing, and
// every other drawing, must be seen by the next query as a fresh read would see it.
TEST_F(IdentityTest, AChangedDefinitionIsSeenByTheNextQuery) {
  const AcDbObjectId line = addLine();
  appendRoad(line, L"Road");
  const ODRecord road = record(L"Roads", {ODValue(L"Road")});
  ASSERT_TRUE(carries(line, L"Road"));
  ASSERT_NE(findObjectForRecord(desc_, road, od_), nullptr);
  const AcDbObjectId definition = stored(L"Roads")->id;
  const std::vector<std::wstring> original = describeXrecord(definition);

  // The key column renamed in place: the records no longer name the object.
  // Roads' definition with its first column named so.
  const auto rewrite = [&](const wchar_t* keyColumn) {
    AcDbObjectPointer<AcDbXrecord> xrecord(definition, AcDb::kForWrite);
    ASSERT_TRUE(xrecord);
    // Five name/default pairs in the layout ensureStoredTable writes: text, real, text, integer,
    // text, each with an empty or zero default. With the key column named name the chain equals
    // the original, as the describeXrecord check below confirms.
    ResbufChain chain = makeChain({{1, std::wstring(keyColumn)},
                                   {1, std::wstring()},
                                   {1, std::wstring(L"width")},
                                   {40, 0.0},
                                   {1, std::wstring(L"surface")},
                                   {1, std::wstring()},
                                   {1, std::wstring(L"lanes")},
                                   {90, 0},
                                   {1, std::wstring(L"kind")},
                                   {1, std::wstring()}});
    xrecord->setFromRbChain(*chain);
  };
  // With the key column renamed label, records keyed by name no longer identify Road, and the
  // stored read shows the new name.
  rewrite(L"label");
  EXPECT_FALSE(carries(line, L"Road"));
  EXPECT_EQ(findObjectForRecord(desc_, road, od_), nullptr);
  EXPECT_EQ(stored(L"Roads")->columns[0].name(), L"label");

  // Back as it was: identified again.
  rewrite(L"name");
  EXPECT_EQ(describeXrecord(definition), original);
  EXPECT_TRUE(carries(line, L"Road"));
  EXPECT_NE(findObjectForRecord(desc_, road, od_), nullptr);

  // The definition erased: nothing is identified and the table reads as absent.
  {
    AcDbObjectPointer<AcDbXrecord> xrecord(definition, AcDb::kForWrite);
    ASSERT_TRUE(xrecord);
    ASSERT_EQ(xrecord->erase(), Acad::eOk);
  }
  std::unique_ptr<ODStoredTable> gone;
  EXPECT_EQ(readStoredTable(od_, gone, L"Roads"), AcMap::kErrNotFound);
  EXPECT_FALSE(carries(line, L"Road"));
  // The iterator lists no records for a table whose definition is erased.
  EXPECT_TRUE(keysOn(line).empty());

  // Defined again after it was read as absent: found.
  EXPECT_EQ(ensureStoredTable(roadsTable(), od_), 2);
  // Once the table is defined again, the record still on the line identifies Road again.
  EXPECT_TRUE(carries(line, L"Road"));
}

TEST_F(IdentityTest, EachDrawingHasItsOwnDefinitions) {
  const AcDbObjectId line = addLine();
  appendRoad(line, L"Road");
  ASSERT_TRUE(carries(line, L"Road"));
  // Each round makes a new database and destroys it at the end. The second round checks that
  // nothing kept for the first other drawing answers for the next.
  for (int round = 0; round < 2; ++round) {
    AcDbDatabase other(true, true);
    AcDbObjectId* otherOd = nullptr;
    ASSERT_EQ(getODDictionaryId(&other, otherOd), 1);
    std::unique_ptr<ODStoredTable> absent;
    // The other drawing has no Roads even though this one has. Its own definition, with one
    // column, is then written and read back.
    EXPECT_EQ(readStoredTable(otherOd, absent, L"Roads"), AcMap::kErrNotFound);
    ASSERT_EQ(writeStoredTable(otherOd, L"Roads", {ODColumn(L"label", ODValueType::Integer)}),
              AcMap::kOk);
    std::unique_ptr<ODStoredTable> theirs;
    ASSERT_EQ(readStoredTable(otherOd, theirs, L"Roads"), AcMap::kOk);
    EXPECT_EQ(theirs->columns.size(), 1u);
    // This drawing's Roads keeps its five columns and still matches roadsTable, while the other
    // drawing's does not.
    EXPECT_EQ(stored(L"Roads")->columns.size(), 5u);
    EXPECT_FALSE(storedTableMatches(roadsTable(), otherOd));
    EXPECT_TRUE(storedTableMatches(roadsTable(), od_));
    EXPECT_TRUE(carries(line, L"Road"));
  }
}

}  // namespace

// The objects visited through the records' candidates are those the plain loop over every
// object finds, in the same order: with several objects keyed alike (ties), a record naming an
// object it does not make carried, a number key, keys in another case, and a visit that takes
// records away from the objects after it.
TEST_F(IdentityTest, CarriedObjectsFromTheRecordsAreThoseOfAskingEveryObject) {
  // Signs is keyed by text with default sign and Posts by integer with default 12. SignA, SignB
  // and SignC all use Signs, so one record keyed sign may identify several objects, and SignC also
  // needs Lights.
  ODTableDefinition signs = {L"Signs",
                             {fieldOf(L"name", FieldTypeCharacter, FieldModeKey, L"sign")}};
  ODTableDefinition posts = {L"Posts", {fieldOf(L"number", FieldTypeInteger, FieldModeKey, L"12")}};
  addObject(L"SignA", {signs});
  addObject(L"SignB", {signs});
  addObject(L"SignC", {signs, keyedTable(L"Lights")});
  addObject(L"Post", {posts});
  // Registers key columns for the two new tables the same way SetUp does for its three.
  for (const ODTableDefinition& t : {signs, posts}) {
    ASSERT_NE(ensureStoredTable(t, od_), 1);
    ODTableKeys keys;
    keys.columns = std::make_shared<const std::vector<ODColumn>>(stored(t.name)->columns);
    keys.keyFields = {t.fields.front().name};
    desc_.tableKeys[toLowerName(t.name)] = keys;
  }
  using Records = std::vector<std::pair<std::wstring, ODValue>>;
  struct Case {
    const char* what;
    Records records;
    bool removeSignC;  // the first visit takes SignC's records away
  };
  const Case cases[] = {
      {"two of three alike", {{L"Signs", ODValue(L"sign")}}, false},
      {"all three alike", {{L"Signs", ODValue(L"sign")}, {L"Lights", ODValue(L"SignC")}}, false},
      {"a key in another case", {{L"Signs", ODValue(L"SIGN")}}, false},
      {"a number key", {{L"Posts", ODValue(12)}}, false},
      {"another number", {{L"Posts", ODValue(13)}}, false},
      {"a record naming an object of other tables",
       {{L"Roads", ODValue(L"Lamp")}, {L"Roads", ODValue(L"Road")}},
       false},
      {"objects of several tables",
       {{L"Roads", ODValue(L"Bridge")},
        {L"Structures", ODValue(L"Bridge")},
        {L"Lights", ODValue(L"Lamp")}},
       false},
      {"a visit removing later objects' records",
       {{L"Signs", ODValue(L"sign")}, {L"Lights", ODValue(L"SignC")}},
       true},
      {"no records", {}, false},
  };
  // The objects in the order both the plain loop and forEachCarriedObject visit them.
  const std::vector<const ObjectDefinition*> objects = describedObjects(desc_);
  EntityIdentity identity(desc_, od_);
  for (const Case& c : cases) {
    // Two lines get the same records. plain is walked with isEntityOfObject over every object,
    // fast through the identity.
    const AcDbObjectId plain = addLine(), fast = addLine();
    for (AcDbObjectId line : {plain, fast})
      for (const auto& [table, key] : c.records) {
        ODRecord r = record(table, {key});
        ASSERT_EQ(appendEntityRecord(*stored(table), r, line), AcMap::kOk) << c.what;
      }
    // Records each visited object's name. In the removal case the first visit removes SignC's
    // records from that line, so objects visited later are judged on the records left.
    auto visit = [&](AcDbObjectId line, std::size_t position, std::vector<std::wstring>& visited) {
      visited.push_back(objects[position]->name);
      if (c.removeSignC && visited.size() == 1) removeObjectFromEntity(desc_, L"SignC", od_, line);
      return c.removeSignC;
    };
    std::vector<std::wstring> expected;
    // Asks every object in turn, after any removal an earlier visit made; the identity must visit
    // the same objects in the same order.
    for (std::size_t position = 0; position < objects.size(); ++position)
      if (isEntityOfObject(desc_, od_, plain, objects[position]->name, false, false))
        visit(plain, position, expected);
    std::vector<std::wstring> found;
    identity.setEntity(fast);
    forEachCarriedObject(identity, objects,
                         [&](std::size_t position) { return visit(fast, position, found); });
    // Names and order must agree for every case.
    EXPECT_EQ(found, expected) << c.what;
  }
}
