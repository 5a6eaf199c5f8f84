/*
 * Checks how the reader turns object data lines (od_name, od_key, od_fld) into table definitions:
 * each field's mode, choices and flags, the key field that od_key adds, the errors from comparing
 * a table with the drawing, and which equal texts and lists objects share. Each test builds input
 * text, calls the fixture's read, then checks the messages and the returned Description. Settings
 * on the fixture's drawing made before read decide which tables mismatch or cannot be created, and
 * what the drawing records (compared, ensured) is checked afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader_fixture.h"

namespace {

// Gives an object of type Line with table Pipes keyed on name, then the caller's field lines. The
// key comes first, so an od_fld field ends up at index 1, and the object's own lines are numbered
// 1 to 4 in the messages checked below.
std::string objectWithTable(const std::string& name, const std::string& fields) {
  return "obj_name\t" + name + "\t1\t0\nobj_type\tLine\nod_name\tPipes\nod_key\tname\n" + fields;
}

struct FieldCase {
  const char* line;
  FieldMode mode;
  std::vector<std::wstring> choices;
  std::uint32_t flags;
};

class ReaderFieldTest : public ReaderTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ReaderFieldTest, ModeChoicesAndFlags) {
  const Description d = read("autoconst\t1\n" + objectWithTable("Pipe", GetParam().line));
  EXPECT_EQ(L"", messages);
  const ObjectDefinition* pipe = d.findObject(L"pipe");
  ASSERT_NE(nullptr, pipe);
  ASSERT_EQ(1u, pipe->tables.size());
  ASSERT_EQ(2u, pipe->tables[0].fields.size());
  const ODFieldDefinition& field = pipe->tables[0].fields[1];
  EXPECT_EQ(GetParam().mode, field.mode);
  EXPECT_EQ(GetParam().choices, field.choices);
  EXPECT_EQ(GetParam().flags, field.flags);
}

// No default gives FieldModeFree, and a default without choices gives FieldModeDefault. A sixth
// column of two colon-separated values gives a range, while three colon-separated or
// comma-separated values give a list. Flags 6 come from notempty with required. A default equal to
// the only choice gives flag 1, but only when the case matches: Steel against steel gives 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReaderFieldTest,
    ::testing::Values(
        FieldCase{"od_fld\tw\tWidth\treal\n", FieldModeFree, {}, 0},
        FieldCase{"od_fld\tw\tWidth\tnotempty required real\t2\n", FieldModeDefault, {}, 6},
        FieldCase{"od_fld\tw\tWidth\treal\t2\t1:5\n", FieldModeRange, {L"1", L"5"}, 0},
        FieldCase{"od_fld\tw\tWidth\treal\t2\t1:2:3\n", FieldModeList, {L"1", L"2", L"3"}, 0},
        FieldCase{
            "od_fld\tw\tKind\tcharacter\tsteel\tsteel,pvc\n", FieldModeList, {L"steel", L"pvc"}, 0},
        FieldCase{"od_fld\tw\tKind\tcharacter\tsteel\tsteel\n", FieldModeList, {L"steel"}, 1},
        FieldCase{"od_fld\tw\tKind\tcharacter\tSteel\tsteel\n", FieldModeList, {L"steel"}, 0}));

TEST_F(ReaderTest, KeyFieldAndLabel) {
  // The label is written with surrounding spaces, which the reader trims.
  const Description d = read(objectWithTable("Pipe", "od_fld\tw\t  Width in m  \treal\n"));
  const ODTableDefinition& table = d.findObject(L"pipe")->tables.at(0);
  EXPECT_EQ(L"Pipes", table.name);
  // Field 0 comes from od_key: a character key field whose default refers to the object name.
  EXPECT_EQ(FieldModeKey, table.fields[0].mode);
  EXPECT_EQ(L"$(obj_name)", table.fields[0].defaultValue);
  EXPECT_EQ(static_cast<std::uint32_t>(FieldTypeCharacter), table.fields[0].type);
  EXPECT_EQ(L"Width in m", table.fields[1].label);
}

TEST_F(ReaderTest, TableDifferingFromTheDrawingEndsTheReading) {
  drawing.mismatching = {L"Pipes"};
  const Description d =
      read(objectWithTable("Pipe", "od_fld\tw\tWidth\treal\n") + "obj_name\tOther\t1\t0\n");
  EXPECT_EQ(L"6: error: table 'Pipes' does not match existing definition\n", messages);
  EXPECT_TRUE(isEmpty(d));
}

TEST_F(ReaderTest, IllFormedTableWarnsAndIsStillComparedWithTheDrawing) {
  // Without a key field the table is ill-formed.
  const std::string text =
      "obj_name\tPipe\t1\t0\nobj_type\tLine\nod_name\tLoose\n"
      "od_fld\tw\tWidth\treal\n";
  Description d = read(text);
  EXPECT_EQ(L"4: warning: table 'Loose' ill-formed\n", messages);
  EXPECT_EQ(1u, d.findObject(L"pipe")->tables.size()) << "the table is kept";
  // With the same text and a mismatching drawing, the ill-formed table still reaches the
  // comparison: the error follows the warning on the same line, and nothing is kept.
  drawing.mismatching = {L"Loose"};
  d = read(text);
  EXPECT_EQ(
      L"4: warning: table 'Loose' ill-formed\n"
      L"4: error: table 'Loose' does not match existing definition\n",
      messages);
  EXPECT_TRUE(isEmpty(d));
}

TEST_F(ReaderTest, TableMetBeforeIsComparedWithTheDrawingOnce) {
  // Pipes again with another label only, then spelled otherwise, then with a default.
  const std::string text = objectWithTable("Water", "od_fld\tw\tWidth\treal\n") +
                           objectWithTable("Gas", "od_fld\tw\tWidth\treal\n") +
                           objectWithTable("Oil", "od_fld\tw\tBreadth\treal\n") +
                           "obj_name\tSign\t1\t0\nobj_type\tText\nod_name\tPIPES\nod_key\tname\n"
                           "od_fld\tw\tWidth\treal\n" +
                           objectWithTable("Tar", "od_fld\tw\tWidth\treal\t1.5\n");
  // Each object spans five lines: Water 1-5, Gas 6-10, Oil 11-15, Sign 16-20, Tar 21-25. Water is
  // compared and Gas and Oil are not. Sign is compared because PIPES is spelled otherwise, and Tar
  // because its default differs.
  Description d = read(text);
  EXPECT_EQ(L"", messages);
  EXPECT_EQ((std::vector<std::wstring>{L"Pipes", L"PIPES", L"Pipes"}), drawing.compared);
  // What was not compared again would have matched all the same; a table spelled otherwise
  // is still compared.
  drawing.mismatching = {L"PIPES"};
  d = read(text);
  EXPECT_EQ(L"21: error: table 'PIPES' does not match existing definition\n", messages);
  EXPECT_TRUE(isEmpty(d));
}

TEST_F(ReaderTest, SameTableInTwoObjectsAndTheKeysOfTheDrawing) {
  drawing.columns[L"Pipes"] = {ODColumn(L"name", ODValueType::Character),
                               ODColumn(L"w", ODValueType::Real)};
  Description d = read(objectWithTable("Water", "od_fld\tw\tWidth\treal\n") +
                       objectWithTable("Gas", "od_fld\tw\tWidth\treal\n") +
                       "obj_name\tSign\t1\t0\nobj_type\tText\nod_name\tPIPES\n"
                       "od_key\tlabel\nod_fld\tw\tWidth\treal\n");
  EXPECT_EQ(L"15: error: conflicting definitions for table 'PIPES'\n", messages)
      << "fields of other names";
  drawing.ensured.clear();
  // Same names and types in the same order, the key on another field.
  d = read(objectWithTable("Water", "od_fld\tw\tWidth\tcharacter\n") +
           objectWithTable("Gas", "od_fld\tw\tWidth\tcharacter\n") +
           "obj_name\tSign\t1\t0\nobj_type\tText\nod_name\tPIPES\n"
           "od_fld\tname\tName\tcharacter\nod_key\tw\n");
  EXPECT_EQ(L"", messages);
  // Tables are ensured in the order of the object names: Gas, Sign, Water.
  EXPECT_EQ((std::vector<std::wstring>{L"Pipes", L"PIPES", L"Pipes"}), drawing.ensured)
      << "objects in key order";
  ASSERT_EQ(1u, d.tableKeys.size());
  // Keys are stored under the lowercased table name. The columns come from the drawing's two
  // columns, and keyFields gather name from Gas and w from Sign.
  const ODTableKeys& keys = d.tableKeys.at(L"pipes");
  ASSERT_TRUE(keys.columns);
  EXPECT_EQ(2u, keys.columns->size());
  EXPECT_EQ((std::vector<std::wstring>{L"name", L"w"}), keys.keyFields) << "gas, sign, water";
}

TEST_F(ReaderTest, TableTheDrawingCannotDefineEndsTheReading) {
  drawing.uncreatable = {L"Pipes"};
  const Description d = read(objectWithTable("Pipe", "od_fld\tw\tWidth\treal\n"));
  EXPECT_EQ(L"5: error: table 'Pipes' does not match existing definition\n", messages);
  EXPECT_TRUE(isEmpty(d));
}

}  // namespace

// The texts of one object's table: its name, the key field's name, and one more field's
// name, label and default.
struct TableTexts {
  std::wstring table;
  std::wstring key;
  std::wstring field;
  std::wstring label;
  std::wstring defaultValue;
};

// Copies each wide character into a char, which leaves the ASCII texts used here unchanged.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Writes the table with its key first, then one real field with a label and a default, all taken
// from t.
std::string objectWithTexts(const std::string& name, const TableTexts& t) {
  return "obj_name\t" + name + "\t1\t0\nobj_type\tLine\nod_name\t" + narrow(t.table) +
         "\nod_key\t" + narrow(t.key) + "\nod_fld\t" + narrow(t.field) + "\t" + narrow(t.label) +
         "\treal\t" + narrow(t.defaultValue) + "\n";
}

TEST_F(ReaderTest, TablesShareTheirEqualTextsAndKeepTheirOwn) {
  const TableTexts first{L"Pipes", L"name", L"w", L"Width", L"2"};
  // seconds[0] repeats first. Each other entry differs in one text only: by case, or, for the
  // default, by spelling 2 as 2.0.
  const TableTexts seconds[] = {
      first,
      {L"PIPES", L"name", L"w", L"Width", L"2"},
      {L"Pipes", L"Name", L"w", L"Width", L"2"},
      {L"Pipes", L"name", L"W", L"Width", L"2"},
      {L"Pipes", L"name", L"w", L"width", L"2"},
      {L"Pipes", L"name", L"w", L"Width", L"2.0"},
  };
  for (const TableTexts& second : seconds) {
    const Description d = read(objectWithTexts("A", first) + objectWithTexts("B", second));
    ASSERT_EQ(L"", messages) << second.table << second.key << second.field << second.label;
    const ODTableDefinition& a = d.findObject(L"a")->tables.at(0);
    const ODTableDefinition& b = d.findObject(L"b")->tables.at(0);
    // Objects whose tables are alike in every respect hold one list of them.
    ASSERT_EQ(&second == &seconds[0], &a == &b) << second.table << second.label;
    const FieldText* textsOfA[] = {&a.name, &a.fields.at(0).name, &a.fields.at(1).name,
                                   &a.fields.at(1).label, &a.fields.at(1).defaultValue};
    const FieldText* textsOfB[] = {&b.name, &b.fields.at(0).name, &b.fields.at(1).name,
                                   &b.fields.at(1).label, &b.fields.at(1).defaultValue};
    const std::wstring* writtenA[] = {&first.table, &first.key, &first.field, &first.label,
                                      &first.defaultValue};
    const std::wstring* writtenB[] = {&second.table, &second.key, &second.field, &second.label,
                                      &second.defaultValue};
    // For each of the five texts, both tables keep what was written. The two share storage exactly
    // when the written texts are equal, so the one differing text is kept apart while the other
    // four are shared.
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(*writtenA[i], textsOfA[i]->str()) << i;
      EXPECT_EQ(*writtenB[i], textsOfB[i]->str()) << i;
      EXPECT_EQ(*writtenA[i] == *writtenB[i], textsOfA[i]->sharesWith(*textsOfB[i]))
          << i << " " << *writtenB[i];
    }
  }
}

// Tables of other names whose fields are identical, labels included, hold one list of fields.
TEST_F(ReaderTest, TablesOfIdenticalFieldsHoldOneListOfThem) {
  // Names each table T plus the object name, so A and B always have tables of different names.
  const auto object = [](const std::string& name, const std::string& field) {
    return "obj_name\t" + name + "\t1\t0\nobj_type\tLine\nod_name\tT" + name + "\nod_key\tname\n" +
           field;
  };
  const std::string first = "od_fld\tw\tWidth\treal\t2\t1:5\n";
  struct Case {
    std::string field;
    bool shared;
  };
  // After the identical case, each case changes one thing in B's field: the label, the type, the
  // flags, the default, a range bound or the choices' separator, or it drops both default and
  // choices.
  const Case cases[] = {
      {first, true},
      {"od_fld\tw\tBreadth\treal\t2\t1:5\n", false},
      {"od_fld\tw\tWidth\tinteger\t2\t1:5\n", false},
      {"od_fld\tw\tWidth\trequired real\t2\t1:5\n", false},
      {"od_fld\tw\tWidth\treal\t3\t1:5\n", false},
      {"od_fld\tw\tWidth\treal\t2\t1:6\n", false},
      {"od_fld\tw\tWidth\treal\t2\t1,2\n", false},
      {"od_fld\tw\tWidth\treal\n", false},
  };
  for (const Case& c : cases) {
    const Description d = read(object("A", first) + object("B", c.field));
    ASSERT_EQ(L"", messages) << c.field;
    const ODTableDefinition& a = d.findObject(L"a")->tables.at(0);
    const ODTableDefinition& b = d.findObject(L"b")->tables.at(0);
    EXPECT_EQ(c.shared, a.fields.sharesWith(b.fields)) << c.field;
    EXPECT_EQ(L"Width", a.fields.at(1).label.str()) << c.field;
    EXPECT_EQ(FieldModeRange, a.fields.at(1).mode) << c.field;
  }
}

// Tables keyed on the same fields hold one list of key names; a list that grows afterwards
// becomes its table's own.
TEST_F(ReaderTest, TablesKeyedAlikeHoldOneListOfKeys) {
  // Y keys Two on name and Z adds w, so Two's list grows. Three, keyed on name like One, shares
  // One's list, while Two's grown list is its own.
  const Description d = read(
      "obj_name\tX\t1\t0\nobj_type\tLine\nod_name\tOne\nod_key\tname\n"
      "obj_name\tY\t1\t0\nobj_type\tLine\nod_name\tTwo\nod_key\tname\n"
      "od_fld\tw\tW\tcharacter\n"
      "obj_name\tZ\t1\t0\nobj_type\tLine\nod_name\tTwo\n"
      "od_fld\tname\tName\tcharacter\nod_key\tw\n"
      "obj_name\tV\t1\t0\nobj_type\tLine\nod_name\tThree\nod_key\tname\n");
  ASSERT_EQ(L"", messages);
  const CompactList<std::wstring>& one = d.tableKeys.at(L"one").keyFields;
  const CompactList<std::wstring>& two = d.tableKeys.at(L"two").keyFields;
  const CompactList<std::wstring>& three = d.tableKeys.at(L"three").keyFields;
  EXPECT_EQ((std::vector<std::wstring>{L"name"}), one.vector());
  EXPECT_EQ((std::vector<std::wstring>{L"name", L"w"}), two.vector());
  EXPECT_TRUE(three.sharesWith(one));
  EXPECT_FALSE(two.sharesWith(one));
}

// Objects that give identical type lists hold one list; a list written otherwise is its own.
TEST_F(ReaderTest, ObjectsOfIdenticalTypesHoldOneList) {
  // C writes line in lower case, so its list differs from A's and keeps that case. The space after
  // each comma is dropped.
  const Description d = read(
      "obj_name\tA\t1\t0\nobj_type\tLine, Arc\n"
      "obj_name\tB\t1\t0\nobj_type\tLine, Arc\n"
      "obj_name\tC\t1\t0\nobj_type\tline, Arc\n"
      "obj_name\tD\t1\t0\nobj_type\tLine\n");
  ASSERT_EQ(L"", messages);
  const auto& a = d.findObject(L"a")->types;
  EXPECT_TRUE(a.sharesWith(d.findObject(L"b")->types));
  for (const wchar_t* other : {L"c", L"d"}) EXPECT_FALSE(a.sharesWith(d.findObject(other)->types));
  EXPECT_EQ((std::vector<std::wstring>{L"line", L"Arc"}), d.findObject(L"c")->types.vector());
  EXPECT_EQ((std::vector<std::wstring>{L"Line"}), d.findObject(L"d")->types.vector());
}
