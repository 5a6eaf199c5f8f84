/*
 * Tests the field checks of object data tables. It checks whether a field accepts a value in each
 * mode (free, key, list, range, default), and that a field expanded once for an object gives the
 * same answers. It checks that date placeholders in defaults are expanded from the injected clock
 * at each check. It also checks whether a table definition is well formed and whether two
 * same-named tables have matching fields. The helpers build fields named "f" through fieldOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "model/FieldChecks.h"
#include "model/ObjectDefinition.h"
#include "tests/support/ODFields.h"

namespace {

// A field named "f".
ODFieldDefinition field(std::int32_t mode, std::uint32_t type, const std::wstring& defaultValue,
                        std::vector<std::wstring> choices = {}) {
  return fieldOf(L"f", type, mode, defaultValue, 0, std::move(choices));
}

// The key's default "$(obj_name)" expands to the object's name, so the key accepts only
// "Building", in any case.
ODFieldDefinition keyField() { return field(FieldModeKey, FieldTypeCharacter, L"$(obj_name)"); }

class FieldChecksTest : public DrawingTest {
 protected:
  // The object's name, "Building", is what "$(obj_name)" expands to in key and list fields.
  ObjectDefinition building{L"Building", L"Polyline"};
};

TEST_F(FieldChecksTest, AcceptsValues) {
  struct Case {
    const char* what;
    ODFieldDefinition field;
    ODValue value;
    bool accepted;
  };
  // The choices are the allowed values, and the default is left empty.
  const auto list = [](std::uint32_t type, std::vector<std::wstring> choices) {
    return field(FieldModeList, type, L"", std::move(choices));
  };
  // The two choices are the lower and upper bounds.
  const auto range = [](std::uint32_t type, std::wstring lo, std::wstring hi) {
    return field(FieldModeRange, type, L"", {lo, hi});
  };
  // Integers compare numerically (2.0 matches "2"), and text compares without case ("GREEN", and
  // "C" within b..d). Bounds are inclusive, and "da" sorts after "d". Points are parsed as "x,y,z"
  // with each coordinate checked, so (1,2,0) is in and (1,3,0) is out. A two-coordinate point, a
  // single bound or the unknown mode 7 rejects every value. A missing value is accepted only by
  // the free field.
  const std::vector<Case> cases = {
      // clang-format off
      {"free none", field(FieldModeFree, FieldTypeInteger, L""), ODValue(), true},
      {"key name", keyField(), ODValue(L"building"), true},
      {"key NAME", keyField(), ODValue(L"BUILDING"), true},
      {"key other", keyField(), ODValue(L"Road"), false},
      {"key none", keyField(), ODValue(), false},
      {"list int 2", list(FieldTypeInteger, {L"1", L"2", L"3"}), ODValue(2), true},
      {"list int 2.0", list(FieldTypeInteger, {L"1", L"2", L"3"}), ODValue(2.0), true},
      {"list int 4", list(FieldTypeInteger, {L"1", L"2", L"3"}), ODValue(4), false},
      {"list text", list(FieldTypeCharacter, {L"Red", L"Green"}), ODValue(L"GREEN"), true},
      {"list text no", list(FieldTypeCharacter, {L"Red"}), ODValue(L"Blue"), false},
      {"list none", list(FieldTypeCharacter, {L"Red"}), ODValue(), false},
      {"list expanded", list(FieldTypeCharacter, {L"x", L"$(obj_name)"}), ODValue(L"Building"), true},
      {"list point", list(FieldTypePoint, {L"1,2,3"}), ODValue(AcGePoint3d(1, 2, 3)), true},
      {"list bad point", list(FieldTypePoint, {L"1,2"}), ODValue(AcGePoint3d(0, 0, 0)), false},
      {"range C", range(FieldTypeCharacter, L"b", L"d"), ODValue(L"C"), true},
      {"range d", range(FieldTypeCharacter, L"b", L"d"), ODValue(L"d"), true},
      {"range da", range(FieldTypeCharacter, L"b", L"d"), ODValue(L"da"), false},
      {"range a", range(FieldTypeCharacter, L"b", L"d"), ODValue(L"a"), false},
      {"range 0", range(FieldTypeReal, L"0", L"1"), ODValue(0.0), true},
      {"range 1", range(FieldTypeReal, L"0", L"1"), ODValue(1.0), true},
      {"range 1.01", range(FieldTypeReal, L"0", L"1"), ODValue(1.01), false},
      {"range int", range(FieldTypeInteger, L"-5", L"5"), ODValue(-5), true},
      {"range int out", range(FieldTypeInteger, L"-5", L"5"), ODValue(6), false},
      {"range point", range(FieldTypePoint, L"0,0,0", L"2,2,2"), ODValue(AcGePoint3d(1, 2, 0)), true},
      {"range point out", range(FieldTypePoint, L"0,0,0", L"2,2,2"), ODValue(AcGePoint3d(1, 3, 0)), false},
      {"range bad point", range(FieldTypePoint, L"0,0", L"2,2,2"), ODValue(AcGePoint3d(1, 1, 1)), false},
      {"range one bound", field(FieldModeRange, FieldTypeInteger, L"", {L"1"}), ODValue(1), false},
      {"default x", field(FieldModeDefault, FieldTypeCharacter, L"x"), ODValue(L"X"), true},
      {"default y", field(FieldModeDefault, FieldTypeCharacter, L"x"), ODValue(L"y"), false},
      {"default real", field(FieldModeDefault, FieldTypeReal, L"2.5"), ODValue(2.5), true},
      {"default none", field(FieldModeDefault, FieldTypeReal, L"2.5"), ODValue(), false},
      {"other mode", field(7, FieldTypeReal, L""), ODValue(2.5), false},
      // clang-format on
  };
  // Each case is checked once directly and once after expandedForObject, and both must agree.
  for (const Case& c : cases) {
    EXPECT_EQ(c.accepted, fieldAcceptsValue(c.field, building, c.value)) << c.what;
    // Expanded once for many values, the field answers the same.
    EXPECT_EQ(c.accepted, expandedFieldAcceptsValue(expandedForObject(c.field, building), c.value))
        << c.what;
  }
}

TEST_F(FieldChecksTest, DefaultsAreExpandedWhenChecked) {
  host::win::setClock(1767225600);  // 2026-01-01 00:00:00 UTC
  // With no offset, "$(year)-$(month)" expands to the date the clock comment gives; moving the
  // clock a year on makes the same value fail, so the default is expanded at each check and not
  // kept.
  host::win::setUtcOffset(0);
  const ODFieldDefinition dated = field(FieldModeDefault, FieldTypeCharacter, L"$(year)-$(month)");
  EXPECT_TRUE(fieldAcceptsValue(dated, building, ODValue(L"2026-01")));
  host::win::setClock(1798761600);  // a year later
  EXPECT_FALSE(fieldAcceptsValue(dated, building, ODValue(L"2026-01")));
}

TEST(ValidateTable, Tables) {
  struct Case {
    const char* what;
    std::vector<ODFieldDefinition> fields;
    bool wellFormed;
  };
  // A table needs exactly one key field and at least one field, and the key need not come first. A
  // list default must be one of its choices, matched without case ("B") or as a number ("2"
  // against "2.0"). A range default must lie within two bounds. A point list field makes the table
  // fail, and a free field's default is not checked.
  const std::vector<Case> cases = {
      // clang-format off
      {"no fields", {}, false},
      {"key only", {keyField()}, true},
      {"no key", {field(FieldModeFree, FieldTypeInteger, L"")}, false},
      {"two keys", {keyField(), keyField()}, false},
      {"list default in", {keyField(), field(FieldModeList, FieldTypeCharacter, L"B", {L"a", L"b"})}, true},
      {"list default out", {keyField(), field(FieldModeList, FieldTypeCharacter, L"c", {L"a", L"b"})}, false},
      {"list numbers", {keyField(), field(FieldModeList, FieldTypeReal, L"2", {L"1", L"2.0"})}, true},
      {"range in", {keyField(), field(FieldModeRange, FieldTypeInteger, L"3", {L"1", L"5"})}, true},
      {"range out", {keyField(), field(FieldModeRange, FieldTypeInteger, L"6", {L"1", L"5"})}, false},
      {"range text", {keyField(), field(FieldModeRange, FieldTypeCharacter, L"C", {L"b", L"d"})}, true},
      {"range short", {keyField(), field(FieldModeRange, FieldTypeReal, L"1", {L"1"})}, false},
      {"list point", {keyField(), field(FieldModeList, FieldTypePoint, L"1,2,3", {L"1,2,3"})}, false},
      {"free default", {field(FieldModeFree, FieldTypeInteger, L"x"), keyField()}, true},
      // clang-format on
  };
  for (const Case& c : cases) {
    ODTableDefinition table;
    table.name = L"T";
    table.fields = c.fields;
    EXPECT_EQ(c.wellFormed, validateTableDefinition(table)) << c.what;
  }
  ODTableDefinition table;
  // An index with no field behind it (here 0 in an empty table) is refused.
  EXPECT_FALSE(validateFieldDefault(table, 0)) << "no such field";
}

TEST(CompatibleTables, SameNamedTablesNeedTheSameFields) {
  // Each field gets a label that differs from the others', so the checks below show labels are not
  // compared.
  const auto table = [](const std::wstring& name,
                        std::vector<std::pair<std::wstring, std::uint32_t>> fields) {
    ODTableDefinition t;
    t.name = name;
    for (const auto& [fieldName, type] : fields) {
      ODFieldDefinition f;
      f.name = fieldName;
      f.type = type;
      f.label = L"label of " + fieldName;
      t.fields.push_back(f);
    }
    return t;
  };
  const ODTableDefinition a =
      table(L"Roads", {{L"Width", FieldTypeInteger}, {L"Length", FieldTypeReal}});
  // Table and field names match without case; type, count and field names must all agree, in the
  // order given.
  EXPECT_TRUE(tableDefinitionsCompatible(
      a, table(L"ROADS", {{L"width", FieldTypeInteger}, {L"LENGTH", FieldTypeReal}})));
  EXPECT_FALSE(tableDefinitionsCompatible(
      a, table(L"roads", {{L"width", FieldTypeInteger}, {L"length", FieldTypeInteger}})));
  EXPECT_FALSE(tableDefinitionsCompatible(a, table(L"roads", {{L"width", FieldTypeInteger}})));
  EXPECT_FALSE(tableDefinitionsCompatible(
      a, table(L"roads", {{L"w", FieldTypeInteger}, {L"length", FieldTypeReal}})));
  // Tables with different names are compatible whatever their fields, and two empty same-named
  // tables are too.
  EXPECT_TRUE(tableDefinitionsCompatible(a, table(L"Rails", {{L"x", FieldTypeCharacter}})));
  EXPECT_TRUE(tableDefinitionsCompatible(table(L"E", {}), table(L"e", {})));
}

}  // namespace
