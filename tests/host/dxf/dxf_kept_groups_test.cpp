// Groups a plain open and save must keep: entities of R12 files in the later layout, the
// space of paper-space entities, the handles of a file whose seed lies below them, and the
// extension dictionaries of tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "db_fixtures.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dxf_io.h"
#include "dxf_structure.h"
#include "dxf_testing.h"
#include "dxf_text.h"
#include "hostpath.h"

namespace {

// A DXF text from lines given as "code value" pairs.
std::string dxfText(std::initializer_list<std::pair<int, const char*>> groups) {
  // Each pair becomes two lines, the code and then the value, so {0, "SECTION"} adds
  // "0\nSECTION\n"; the groups come out in the order given and nothing else is added.
  std::string out;
  for (const auto& [code, value] : groups) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

// Writes the text to a sandbox file, reads it into a fresh database, saves it under the same name
// with "saved_" in front, and returns the saved bytes. A failed read or save is recorded with
// EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
// return void.
std::string openAndSave(const std::string& name, const std::string& text) {
  const std::wstring source = dxftest::sandboxFile(name, text);
  AcDbDatabase db(false, true);
  EXPECT_EQ(dxf::readDrawing(&db, source.c_str()).error, L"");
  const std::wstring saved = dxftest::sandboxPath("saved_" + name);
  EXPECT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
  return dxftest::sandboxBytes(saved);
}

// The entities of a file by type, in order.
std::multimap<std::string, dxf::Tags> entitiesOf(const std::string& bytes) {
  // std::multimap inserts each new key after any equal keys it already holds, so entities of one
  // type keep their file order. Each record's loaded tags are stored under its type.
  std::multimap<std::string, dxf::Tags> out;
  dxf::DxfFile file = dxf::readDxf(bytes, "saved.dxf");
  for (dxf::Record& r : file.entities) out.emplace(std::string(r.type()), r.load());
  return out;
}

// Returns the first tag with the code, or nullptr if there is none; later groups with the same
// code are never seen.
const dxf::Tag* groupOf(const dxf::Tags& tags, int code) {
  for (const dxf::Tag& t : tags)
    if (t.code == code) return &t;
  return nullptr;
}

// A subclass marker is a group 100 whose trimmed value must equal the name exactly.
bool hasMarker(const dxf::Tags& tags, std::string_view name) {
  for (const dxf::Tag& t : tags)
    if (t.code == 100 && t.trimmed() == name) return true;
  return false;
}

// The source is an AC1009 file whose entities have no handles and no group 100 markers. After one
// open and save, each entity must carry AcDbEntity and its own subclass marker, and it must still
// hold the values it was given.
TEST(DxfKeptGroups, R12EntitiesKeepEveryGroupInTheLaterLayout) {
  const std::string r12 = dxfText({{0, "SECTION"},
                                   {2, "HEADER"},
                                   {9, "$ACADVER"},
                                   {1, "AC1009"},
                                   {0, "ENDSEC"},
                                   {0, "SECTION"},
                                   {2, "ENTITIES"},
                                   // a solid's four corners
                                   {0, "SOLID"},
                                   {8, "0"},
                                   {10, "1.5"},
                                   {20, "2.5"},
                                   {30, "0.0"},
                                   {11, "4.0"},
                                   {21, "2.5"},
                                   {31, "0.0"},
                                   {12, "1.5"},
                                   {22, "6.0"},
                                   {32, "0.0"},
                                   {13, "4.0"},
                                   {23, "6.0"},
                                   {33, "0.0"},
                                   // a polyline's own point: only its z is its elevation
                                   {0, "POLYLINE"},
                                   {8, "0"},
                                   {66, "1"},
                                   {10, "3.5"},
                                   {20, "4.5"},
                                   {30, "2.0"},
                                   {70, "0"},
                                   {0, "VERTEX"},
                                   {8, "0"},
                                   {10, "1.0"},
                                   {20, "1.0"},
                                   {30, "2.0"},
                                   {0, "VERTEX"},
                                   {8, "0"},
                                   {10, "2.0"},
                                   {20, "1.0"},
                                   {30, "2.0"},
                                   {0, "SEQEND"},
                                   {8, "0"},
                                   // a paper-space viewport
                                   {0, "VIEWPORT"},
                                   {8, "0"},
                                   {67, "1"},
                                   {10, "5.0"},
                                   {20, "4.0"},
                                   {30, "0.0"},
                                   {40, "10.0"},
                                   {41, "8.0"},
                                   {68, "1"},
                                   {69, "2"},
                                   // an angular dimension whose block is its own (32)
                                   {0, "DIMENSION"},
                                   {8, "0"},
                                   {10, "9.0"},
                                   {20, "1.0"},
                                   {30, "0.0"},
                                   {11, "5.0"},
                                   {21, "5.0"},
                                   {31, "0.0"},
                                   {70, "34"},
                                   {13, "1.0"},
                                   {23, "1.0"},
                                   {33, "0.0"},
                                   {14, "3.0"},
                                   {24, "1.0"},
                                   {34, "0.0"},
                                   {15, "1.0"},
                                   {25, "2.0"},
                                   {35, "0.0"},
                                   {16, "6.0"},
                                   {26, "6.0"},
                                   {36, "0.0"},
                                   // an ordinate dimension along X (64)
                                   {0, "DIMENSION"},
                                   {8, "0"},
                                   {10, "0.0"},
                                   {20, "0.0"},
                                   {30, "0.0"},
                                   {11, "2.0"},
                                   {21, "7.0"},
                                   {31, "0.0"},
                                   {70, "102"},
                                   {13, "2.0"},
                                   {23, "3.0"},
                                   {33, "0.0"},
                                   {14, "2.0"},
                                   {24, "7.0"},
                                   {34, "0.0"},
                                   {0, "ENDSEC"},
                                   {0, "EOF"}});
  const auto saved = entitiesOf(openAndSave("r12.dxf", r12));

  // Each entry picks a saved record by type and subclass marker, then lists the groups that record
  // must hold, each with its numeric value.
  struct Expect {
    const char* type;
    const char* marker;
    std::map<int, double> groups;
  };
  // The dimension flags combine a type with flag bits: 34 is 32 plus 2, the two-line angular type,
  // and 102 is 64 plus 32 plus 6, the ordinate type. These are the values the
  // AcDb2LineAngularDimension and AcDbOrdinateDimension markers must go with. The polyline keeps
  // its own 30 group of 2 as its elevation.
  const Expect expected[] = {
      {"SOLID",
       "AcDbTrace",
       {{10, 1.5}, {20, 2.5}, {11, 4}, {21, 2.5}, {12, 1.5}, {22, 6}, {13, 4}, {23, 6}}},
      {"VIEWPORT",
       "AcDbViewport",
       {{67, 1}, {10, 5}, {20, 4}, {40, 10}, {41, 8}, {68, 1}, {69, 2}}},
      {"DIMENSION",
       "AcDb2LineAngularDimension",
       {{70, 34}, {13, 1}, {23, 1}, {14, 3}, {24, 1}, {15, 1}, {25, 2}, {16, 6}, {26, 6}}},
      {"DIMENSION", "AcDbOrdinateDimension", {{70, 102}, {13, 2}, {23, 3}, {14, 2}, {24, 7}}},
      {"POLYLINE", "AcDb2dPolyline", {{66, 1}, {10, 3.5}, {20, 4.5}, {30, 2}}},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(std::string(e.type) + " " + e.marker);
    const dxf::Tags* found = nullptr;
    // Both DIMENSION records fall in the same equal range, and only the marker tells them apart;
    // if several records match, the last one wins.
    for (auto [it, end] = saved.equal_range(e.type); it != end; ++it)
      if (hasMarker(it->second, e.marker)) found = &it->second;
    // ASSERT ends the whole test and not just this entry, so a missing record hides the checks for
    // every entry after it.
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(hasMarker(*found, "AcDbEntity"));
    for (const auto& [code, value] : e.groups) {
      const dxf::Tag* g = groupOf(*found, code);
      ASSERT_NE(g, nullptr) << "group " << code;
      // Values are compared as numbers after strtod, so a saved "4" matches an expected 4 whether
      // it was written as "4.0" or "4.000000".
      EXPECT_DOUBLE_EQ(std::strtod(std::string(g->trimmed()).c_str(), nullptr), value)
          << "group " << code;
    }
  }
}

// One line is appended straight to the paper-space block and one circle is added through the
// fixture helper. When saved, only the line may carry group 67 with value 1, and the circle must
// have no group 67 at all.
TEST(DxfKeptGroups, PaperSpaceEntitiesWrittenFromTheirFieldsSayWhereTheyAre) {
  AcDbDatabase db;
  AcDbBlockTableRecord* paper = nullptr;
  // The block is opened for write so the line can be appended. Both the line and the block are
  // closed before the save, so the save sees a closed database.
  ASSERT_EQ(acdbOpenObject(paper, db.paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  ASSERT_EQ(paper->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  paper->close();
  dbtest::appendEntity(&db, new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2));
  const std::wstring path = dxftest::sandboxPath("spaces.dxf");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  const auto saved = entitiesOf(dxftest::sandboxBytes(path));
  ASSERT_EQ(saved.count("LINE"), 1u);
  const dxf::Tag* space = groupOf(saved.find("LINE")->second, 67);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->trimmed(), "1");
  EXPECT_EQ(groupOf(saved.find("CIRCLE")->second, 67), nullptr);
}

// The header's $HANDSEED is FFFF, but each line's handle lies above it. The save must keep each
// handle on its own LINE, and it must write a seed above every handle in the file so that new
// objects cannot reuse one.
TEST(DxfKeptGroups, HandlesAboveTheFilesSeedStayTheirObjects) {
  std::string text = dxfText({{0, "SECTION"},
                              {2, "HEADER"},
                              {9, "$ACADVER"},
                              {1, "AC1015"},
                              {9, "$HANDSEED"},
                              {5, "FFFF"},
                              {0, "ENDSEC"},
                              {0, "SECTION"},
                              {2, "ENTITIES"}});
  // Eleven lines, with handles 10000 to 1000A in hex (i = 10 gives "1000A"). Line i runs from (i,
  // 0) to (i, 5).
  for (int i = 0; i <= 10; ++i) {
    char handle[16];
    std::snprintf(handle, sizeof handle, "%X", 0x10000 + i);
    const std::string x = std::to_string(i) + ".0";
    text += dxfText({{0, "LINE"},
                     {5, handle},
                     {100, "AcDbEntity"},
                     {8, "0"},
                     {100, "AcDbLine"},
                     {10, x.c_str()},
                     {20, "0.0"},
                     {30, "0.0"},
                     {11, x.c_str()},
                     {21, "5.0"},
                     {31, "0.0"}});
  }
  text += dxfText({{0, "ENDSEC"}, {0, "EOF"}});
  const std::string saved = openAndSave("seed.dxf", text);
  dxf::DxfFile file = dxf::readDxf(saved, "seed.dxf");
  // Collects every handle in every section, so a handle that the save gives to two objects is
  // caught.
  std::map<std::uint64_t, std::string> typeOf;  // every record of the file by handle
  auto list = [&](std::vector<dxf::Record>& records) {
    for (dxf::Record& r : records) {
      r.load();
      // DIMSTYLE entries hold their handle in group 105 and every other record holds it in group
      // 5. Records with neither are left out.
      const dxf::Tag* h = r.find(r.type() == "DIMSTYLE" ? 105 : 5);
      if (!h) continue;
      // emplace returns false as its second value when the handle is already in the map, which
      // marks a duplicate.
      EXPECT_TRUE(typeOf.emplace(dxftest::handleValue(h->trimmed()), std::string(r.type())).second)
          << "handle " << h->value << " twice";
    }
  };
  list(file.entities);
  list(file.objects);
  for (dxf::Block& b : file.blocks) list(b.entities);
  for (dxf::Table& t : file.tables) list(t.entries);
  // operator[] inserts an empty string for a missing handle, so a lost line shows up as "" against
  // "LINE", printed in hex.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(typeOf[0x10000 + i], "LINE") << std::hex << 0x10000 + i;
  std::uint64_t seed = 0;
  // The seed is read from the first value of $HANDSEED. If the variable is absent it stays 0 and
  // the next check fails.
  for (const dxf::HeaderVar& v : file.header)
    if (v.name == "$HANDSEED") seed = dxftest::handleValue(v.values.at(0).trimmed());
  // rbegin gives the largest handle found, since std::map keeps its keys in ascending order.
  EXPECT_GT(seed, typeOf.rbegin()->first);
}

// The dimension style table lists its styles once more after its own marker.
TEST(DxfKeptGroups, TheDimensionStyleTableListsItsStyles) {
  // Counts the sample files that actually exercise the check, so that a run in which no file
  // qualifies fails instead of passing with nothing tested.
  int tried = 0;
  for (const std::string& path : dxftest::testFiles("ascii-")) {
    const std::string original = dxftest::readBytes(path);
    const dxf::DxfFile read = dxf::readDxf(original, path);
    const dxf::Table* styles = read.table("DIMSTYLE");
    // Only files whose DIMSTYLE table header already lists styles with group 340 are used.
    if (!styles || !styles->head.find(340)) continue;
    SCOPED_TRACE(path);
    ++tried;
    dxf::DxfFile file = dxf::readDxf(openAndSave("dimstyles.dxf", original), path);
    const dxf::Table* table = file.table("DIMSTYLE");
    ASSERT_NE(table, nullptr);
    std::vector<std::uint64_t> listed, records;
    // The head's 340 handles must match the 105 handles of the table entries one for one and in
    // the same order.
    for (const dxf::Tag& t : table->head.tags)
      if (t.code == 340) listed.push_back(dxftest::handleValue(t.trimmed()));
    for (const dxf::Record& r : table->entries)
      records.push_back(dxftest::handleValue(r.value(105)));
    EXPECT_EQ(listed, records);
    // Group 71 of the table header must equal the number of entries written.
    const dxf::Tag* count = table->head.find(71);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->toInt(), static_cast<long long>(records.size()));
  }
  // With no shared data the loop above does nothing, so the test is skipped instead of failing on
  // tried being 0.
  if (dxftest::testDataDir().empty()) GTEST_SKIP() << "the shared DXF drawings are not there";
  EXPECT_GT(tried, 0);
}

// Layer states and filters hang off the layer table's extension dictionary.
TEST(DxfKeptGroups, TablesKeepTheirExtensionDictionaries) {
  int tried = 0;
  for (const std::string& path : dxftest::testFiles("ascii-")) {
    const std::string original = dxftest::readBytes(path);
    const dxf::DxfFile read = dxf::readDxf(original, path);
    const dxf::Table* layers = read.table("LAYER");
    // Only files whose layer table header has a group 360 extension dictionary are tried.
    if (!layers || !layers->head.find(360)) continue;
    SCOPED_TRACE(path);
    ++tried;
    const std::string saved = openAndSave("tables.dxf", original);
    dxf::DxfFile file = dxf::readDxf(saved, path);
    const dxf::Table* table = file.table("LAYER");
    ASSERT_NE(table, nullptr);
    const dxf::Tag* xdict = table->head.find(360);
    ASSERT_NE(xdict, nullptr) << "the layer table lost its extension dictionary";
    bool found = false;
    // Looks for the object whose handle matches the head's 360 value. It must be a DICTIONARY, and
    // its 330 owner must be the layer table's own group 5 handle.
    for (dxf::Record& r : file.objects) {
      r.load();
      const dxf::Tag* h = r.find(5);
      if (!h || dxftest::handleValue(h->trimmed()) != dxftest::handleValue(xdict->trimmed()))
        continue;
      found = true;
      EXPECT_EQ(r.type(), "DICTIONARY");
      EXPECT_EQ(dxftest::handleValue(r.value(330)), dxftest::handleValue(table->head.value(5)));
    }
    EXPECT_TRUE(found) << "the dictionary " << xdict->value << " is not written";
  }
  // Skipped as above when the shared drawings are absent; otherwise at least one file must have
  // qualified.
  if (dxftest::testDataDir().empty()) GTEST_SKIP() << "the shared DXF drawings are not there";
  EXPECT_GT(tried, 0);
}

}  // namespace
