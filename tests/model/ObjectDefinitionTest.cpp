/*
 * Checks that ObjectDefinition splits its comma-separated type text into keywords, and checks its
 * validity and drawability. It also checks equality rules for object and table definitions. The
 * DefinitionEquality tests use LuprecTest, so reals compare under the LUPREC set on their own
 * drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LuprecFixture.h"
#include "ModelSamples.h"
#include "model/ObjectDefinition.h"

namespace {

using Texts = std::vector<std::wstring>;

TEST(ObjectDefinitionTypes, TypeTexts) {
  struct Case {
    const wchar_t* text;
    Texts types;
    bool valid;
  };
  // Each item is trimmed of spaces, tabs and CR/LF, and empty items between commas are dropped. An
  // item of only spaces empties the list and makes it invalid. A trailing backslash stays in the
  // keyword.
  const std::vector<Case> cases = {
      {L"Line, Arc", {L"Line", L"Arc"}, true},
      {L"Line,,Arc", {L"Line", L"Arc"}, true},
      {L"\tline ,MText\r\n", {L"line", L"MText"}, true},
      {L"Line, ,Arc", {}, false},
      {L",", {}, false},
      {L"?", {L"?"}, true},
      {L"\tArc \r\n", {L"Arc"}, true},
      {L" \t", {}, false},
      {L"", {}, false},
      {L"Hatch\\", {L"Hatch\\"}, true},
  };
  for (const Case& c : cases) {
    const ObjectDefinition d(L"Name", c.text);
    EXPECT_EQ(c.types, d.types) << c.text;
    EXPECT_EQ(c.valid, d.isValid()) << c.text;
  }
}

TEST(ObjectDefinitionTypes, ValidAndDrawable) {
  EXPECT_TRUE(ObjectDefinition(L"A", L"Line").isDrawable());
  EXPECT_TRUE(ObjectDefinition(L"A", L"?").isValid());
  // "?" is valid but not drawable. A control-character type, an empty name and a default
  // definition are invalid.
  EXPECT_FALSE(ObjectDefinition(L"A", L"?").isDrawable());
  EXPECT_FALSE(ObjectDefinition(L"A", L"\x0001").isValid());
  EXPECT_FALSE(ObjectDefinition(L"", L"Line").isValid());
  EXPECT_FALSE(ObjectDefinition().isValid());
}

using DefinitionEquality = LuprecTest;

TEST_F(DefinitionEquality, CaseRules) {
  // Layer names compare without case. Type keywords and names compare with case. Colors, explode
  // and tables all count.
  ObjectDefinition a(L"Wall", L"Line");
  a.setProperty(L"layer", L"walls", L"");
  ObjectDefinition b = a;
  b.properties.edit().layer.value = L"WALLS";
  EXPECT_TRUE(a == b) << "layer names ignore case";
  b = a;
  b.types = {L"LINE"};
  EXPECT_FALSE(a == b) << "type keywords keep their case";
  b = a;
  b.name = L"wall";
  EXPECT_FALSE(a == b) << "display names keep their case";
  b = a;
  b.properties.edit().color.colors = {{1}};
  EXPECT_FALSE(a == b);
  b = a;
  b.properties.edit().explode = true;
  EXPECT_FALSE(a == b);
  b = a;
  b.tables.push_back(keyedTable(L"t"));
  EXPECT_TRUE(a != b);
}

TEST_F(DefinitionEquality, NumbersWithinLuprec) {
  // With LUPREC 2, 2.504 equals 2.5 but 2.52 does not.
  setLuprec(2);
  ObjectDefinition a(L"Text", L"Text");
  a.setProperty(L"textheight", L"2.5", L"");
  ObjectDefinition b = a;
  b.properties.edit().textual.edit().textheight.value = 2.504;
  EXPECT_TRUE(a == b);
  b.properties.edit().textual.edit().textheight.value = 2.52;
  EXPECT_FALSE(a == b);
}

TEST(TableDefinitionEquality, LabelsDoNotCountDefaultsKeepCase) {
  // Labels are ignored. Default values, names and choices compare with case.
  ODTableDefinition a = keyedTable(L"T");
  ODTableDefinition b = a;
  b.fields[1].label = L"another label";
  EXPECT_TRUE(a == b);
  b = a;
  b.fields[0].defaultValue = L"$(OBJ_NAME)";
  EXPECT_FALSE(a == b);
  b = a;
  b.name = L"t";
  EXPECT_FALSE(a == b);
  b = a;
  b.fields[1].choices = {L"1"};
  EXPECT_FALSE(a == b);
}

TEST(TableDefinitionLabels, ByExactName) {
  const ODTableDefinition table = keyedTable(L"T");
  // Lookup is by exact case. "ID" has no label, so it yields empty text.
  EXPECT_EQ(L"Height in metres", fieldLabelByName(table, L"height"));
  EXPECT_EQ(L"", fieldLabelByName(table, L"HEIGHT"));
  EXPECT_EQ(L"", fieldLabelByName(table, L"ID"));
}

}  // namespace
