/*
 * Drives the description reader line by line through ReaderTest::read and checks both the messages
 * and what was read. A parameterised suite lists inputs that each end in an error leaving an empty
 * description. The other tests cover a missing file, comments, classes and their flags, object
 * properties and their warnings, non-UTF-8 text, defines, escapes, long lines and variables.
 * Messages carry the 1-based line number when they concern a line, and each read compares only
 * what that read printed.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader_fixture.h"

namespace {

// An object that may hold properties and tables.
const std::string kObject = "obj_name\tPipe\t1\t5\nobj_type\tPolyline\n";

// One input text and the exact transcript it must produce.
struct ErrorCase {
  const char* text;
  const wchar_t* message;
};

// Runs the fixture's read once for each ErrorCase listed in the suite below.
class ReaderErrorTest : public ReaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ReaderErrorTest, EndsTheReadingWithAnEmptyDescription) {
  // One bad line discards everything read before it, path included.
  const Description d = read(GetParam().text);
  EXPECT_EQ(GetParam().message, messages);
  EXPECT_TRUE(isEmpty(d));
}

// Cases include: /class with an argument or none open; names compared lowered and trimmed, so "
// roads" clashes with "Roads" and "x" with "X" in another class; obj_type, obj_prop and od_name
// need obj_name, od_fld needs od_name; field names clash with each other and with the key
// regardless of case; a table given two field lists conflicts where the later object ends; defines
// expanding without end, or to 16 × 8^5 = 524288 characters, are refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderErrorTest,
    ::testing::Values(
        ErrorCase{"class\tA\n", L"1: error: invalid 'class' definition\n"},
        ErrorCase{"class\tA\t1\n/class\textra\n", L"2: error: invalid 'class' definition\n"},
        ErrorCase{"/class\n", L"1: error: invalid 'class' definition\n"},
        ErrorCase{"class\tRoads\t1\n/class\nclass\t roads\t1\n",
                  L"3: error: redefinition of 'roads'\n"},
        ErrorCase{"class\tA\t1\nobj_name\tX\t1\t0\nobj_type\tLine\n/class\nclass\tB\t1\n"
                  "obj_name\tx\t1\t0\nobj_type\tArc\nobj_name\tY\t1\t0\n",
                  L"8: error: redefinition of 'x'\n"},
        ErrorCase{"obj_name\tX\t1\t0\nobj_name\tY\t1\t0\n",
                  L"2: error: invalid object definition\n"},
        ErrorCase{"obj_name\tX\t1\n", L"1: error: invalid 'obj_name' definition\n"},
        ErrorCase{"obj_type\tLine\n", L"1: error: 'obj_name' undefined\n"},
        ErrorCase{"obj_prop\tcolor\n", L"1: error: 'obj_name' undefined\n"},
        ErrorCase{"obj_name\tX\t1\t0\nobj_prop\tcolor\t1\n", L"2: error: 'obj_type' undefined\n"},
        ErrorCase{"obj_name\tX\t1\t0\nobj_type\tLine\tArc\n",
                  L"2: error: invalid 'obj_type' definition\n"},
        ErrorCase{"obj_name\tX\t1\t0\nobj_type\tLine, ,Arc\n",
                  L"2: error: invalid 'obj_type' definition\n"},
        ErrorCase{"od_name\tT\n", L"1: error: 'obj_name' undefined\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tabcdefghijklmnopqrstuvwxyz\n",
                  L"2: error: invalid 'od_name' definition\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tpipe.data\n",
                  L"2: error: invalid 'od_name' definition\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_fld\tid\tId\tinteger\n",
                  L"2: error: 'od_name' undefined\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tT\nod_fld\tid\tId\tpoint\n",
                  L"3: error: invalid 'od_fld' definition\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tT\nod_fld\tid\tId\tconst const\n",
                  L"3: error: invalid 'od_fld' definition\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tT\nod_fld\tid\tId\n",
                  L"3: error: invalid 'od_fld' definition\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tT\nod_fld\tkind\tKind\tcharacter\ta\ta:b,c\n",
                  L"3: error: invalid 'od_fld' definition\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tT\nod_fld\tId\tId\tinteger\nod_fld\tID\tx\treal\n",
                  L"4: error: redefinition of od_fld 'Id'\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tT\nod_fld\tid\tId\tinteger\nod_key\tID\n",
                  L"4: error: redefinition of od_fld 'id'\n"},
        ErrorCase{"obj_name\tX\t1\t0\nod_name\tT\nod_key\tk$y\n",
                  L"3: error: invalid 'od_key' definition\n"},
        ErrorCase{"variable\tTEXTSIZE\n", L"1: error: invalid 'variable' definition\n"},
        ErrorCase{"frobnicate\tx\n", L"1: error: invalid syntax: 'frobnicate'\n"},
        ErrorCase{"autoconst\n", L"1: error: invalid syntax: 'autoconst'\n"},
        ErrorCase{"define\tobj_name\tx\n", L"1: error: invalid definition\n"},
        ErrorCase{"define\ta.b\tx\n", L"1: error: invalid definition\n"},
        ErrorCase{"define\ta\n", L"1: error: invalid definition\n"},
        ErrorCase{"obj_name\tA\t1\t0\nobj_type\tLine\nod_name\tT\nod_key\tname\n"
                  "od_fld\tw\tWidth\treal\nobj_name\tB\t1\t0\nobj_type\tLine\nod_name\tt\n"
                  "od_key\tname\nod_fld\tw\tWidth\tinteger\nobj_name\tC\t1\t0\n",
                  L"11: error: conflicting definitions for table 't'\n"},
        // Two tables of one name in one object.
        ErrorCase{"obj_name\tA\t1\t0\nobj_type\tLine\nod_name\tT\nod_key\tname\n"
                  "od_name\tt\nod_key\tid\nod_fld\tw\tWidth\treal\n",
                  L"7: error: conflicting definitions for table 't'\n"},
        // A table given before obj_type starts the definition again stays known.
        ErrorCase{"obj_name\tA\t1\t0\nod_name\tT\nod_key\tname\nod_name\tU\nod_key\tname\n"
                  "obj_type\tLine\nobj_name\tB\t1\t0\nobj_type\tLine\nod_name\tt\n"
                  "od_key\tname\nod_fld\tw\tWidth\treal\nobj_name\tC\t1\t0\n",
                  L"12: error: conflicting definitions for table 't'\n"},
        // The last object has no type.
        ErrorCase{"obj_name\tX\t1\t0\n", L"1: error: invalid object definition\n"},
        ErrorCase{"class\tA\t1\n", L"error: invalid class definition\n"},
        // Macros that would expand without end are stopped.
        ErrorCase{"define\tx\t$(o)x)\ndefine\to\t$(\nobj_name\t$(x)\t1\t0\n",
                  L"3: error: invalid definition\n"},
        ErrorCase{"define\ta\tabcdefghijklmnop\ndefine\tb\t$(a)$(a)$(a)$(a)$(a)$(a)$(a)$(a)\n"
                  "define\tc\t$(b)$(b)$(b)$(b)$(b)$(b)$(b)$(b)\n"
                  "define\td\t$(c)$(c)$(c)$(c)$(c)$(c)$(c)$(c)\n"
                  "define\te\t$(d)$(d)$(d)$(d)$(d)$(d)$(d)$(d)\n"
                  "define\tf\t$(e)$(e)$(e)$(e)$(e)$(e)$(e)$(e)\n",
                  L"6: error: invalid definition\n"}));

TEST_F(ReaderTest, MissingFileGivesEmptyDescriptionWithoutMessage) {
  const std::size_t before = session.transcript().size();
  // A missing file is not an error: nothing is printed, the path is kept, and prepareStore is
  // never called.
  const Description d(L"C:\\nowhere\\desc.txt", drawing);
  EXPECT_EQ(L"C:\\nowhere\\desc.txt", d.path);
  EXPECT_TRUE(d.objects.empty());
  EXPECT_EQ(before, session.transcript().size());
  EXPECT_EQ(0, drawing.prepared) << "the drawing is not touched";
}

TEST_F(ReaderTest, CommentsAndBlankLinesGiveAnEmptyCompleteDescription) {
  // Only comments and blanks: no messages, the path is kept, and prepareStore still runs once.
  const Description d = read("# comment only\n\n\t\t\n   # another\n");
  EXPECT_EQ(L"", messages);
  EXPECT_TRUE(d.objects.empty());
  EXPECT_EQ(kPath, d.path) << "a complete description keeps its path";
  EXPECT_EQ(1, drawing.prepared);
}

TEST_F(ReaderTest, ObjectsClassesAndProperties) {
  drawing.present = {L"water", L"w1", L"w2"};
  // The keyword is lowered, leading spaces and the trailing comment go, the type list is split on
  // commas and trimmed, the layer value is lowered with w1,w2 as its list, and a color line
  // without a value is ignored.
  const Description d = read(
      "class\tNetwork\t1\ticons\\net.png\n"
      "  OBJ_NAME\tWater Pipe\t1\t7\tpipe.png   # trailing comment\n"
      "obj_type\tPolyline, Line\n"
      "obj_prop\tlayer\tWATER\tw1,w2\n"
      "obj_prop\tcolor\t(0 0 255)\n"
      "obj_prop\tcolor\n"
      "class\tHidden\t0\n"
      "obj_name\tValve\t1\t3\n"
      "obj_type\tBlockReference\n"
      "/class\n"
      "/class\n");
  EXPECT_EQ(L"", messages);
  ASSERT_EQ(2u, d.objects.size());
  const ObjectEntry& pipe = d.objects.at(L"water pipe");
  EXPECT_EQ(L"Water Pipe", pipe.definition.name);
  EXPECT_TRUE(pipe.drawable);
  EXPECT_EQ(7, pipe.priority);
  EXPECT_EQ(L"pipe.png", pipe.icon);
  EXPECT_EQ((std::vector<std::wstring>{L"Polyline", L"Line"}), pipe.definition.types);
  EXPECT_EQ(L"water", pipe.definition.properties->layer.value);
  EXPECT_EQ(PropertyState::List, pipe.definition.properties->layer.state);
  EXPECT_EQ(1u, pipe.definition.properties->color.colors.size());
  // The innermost class's flag decides: Valve has flag 1 itself but sits in Hidden of flag 0.
  EXPECT_FALSE(d.objects.at(L"valve").drawable) << "declared in a class of flag 0";
  ASSERT_EQ(1u, d.classRoot.children.size());
  const ClassNode& network = d.classRoot.children[0];
  EXPECT_EQ(L"icons\\net.png", network.icon);
  // The pipe is listed once, in Network, the class open around it; the nested Hidden holds only
  // Valve.
  EXPECT_EQ((std::vector<FieldText>{L"water pipe"}), network.objects)
      << "listed once, in the class around the nested one";
  EXPECT_TRUE(network.objects[0].sharesWith(d.objects.find(L"water pipe")->first))
      << "a class holds its objects' names as their keys hold them";
  ASSERT_EQ(1u, network.children.size());
  EXPECT_FALSE(network.children[0].flag);
  EXPECT_EQ((std::vector<FieldText>{L"valve"}), network.children[0].objects);
}

TEST_F(ReaderTest, EnclosingFlagHoldsAgainAfterANestedClass) {
  // A is drawable in Inner of flag 1 although Outer has flag 0; after /class, Outer decides again
  // for B, and C outside every class keeps its own flag.
  const Description d = read(
      "class\tOuter\t0\nclass\tInner\t1\nobj_name\tA\t1\t0\nobj_type\tLine\n/class\n"
      "obj_name\tB\t1\t0\nobj_type\tLine\n/class\nobj_name\tC\t1\t0\nobj_type\tLine\n");
  EXPECT_EQ(L"", messages);
  EXPECT_TRUE(d.objects.at(L"a").drawable);
  EXPECT_FALSE(d.objects.at(L"b").drawable) << "the outer class of flag 0 is innermost again";
  EXPECT_TRUE(d.objects.at(L"c").drawable);
}

TEST_F(ReaderTest, ObjPropWarningsAndSilentShortLine) {
  const Description d = read(kObject +
                             "obj_prop\tcolor\n"
                             "obj_prop\tcircLEMODE\tsquare\n"
                             "obj_prop\tlayer\ta\tb\tc\n"
                             "obj_prop\ttextheight\t2.5\t1:5\n");
  EXPECT_EQ(
      L"4: warning: invalid 'obj_prop' definition\n"
      L"5: warning: invalid 'obj_prop' definition\n",
      messages);
  const ObjectDefinition* pipe = d.findObject(L"PIPE");
  ASSERT_NE(nullptr, pipe);
  EXPECT_EQ(PropertyState::Range, pipe->properties->textual->textheight.state);
  EXPECT_EQ(2u, pipe->properties->textual->textheight.allowed.size());
}

// Latin-1 letters are no UTF-8: the first such line is named once, and the reading goes on.
TEST_F(ReaderTest, TextThatIsNotUtf8IsNamedOnceAtItsFirstLine) {
  const Description d = read(
      "# comment\n"
      "obj_name\tPipe\t1\t0\n"
      "obj_type\tText\n"
      "obj_prop\ttext\tStra\xDF"
      "e\n"
      "obj_prop\ttextheight\t2\t# M\xFC"
      "hle\n");
  EXPECT_EQ(L"4: warning: text that is not UTF-8\n", messages);
  const ObjectDefinition* pipe = d.findObject(L"PIPE");
  ASSERT_NE(nullptr, pipe);
  EXPECT_EQ(L"Stra\uFFFDe", pipe->properties->textual->text.value);
  // A valid UTF-8 spelling prints nothing.
  read(kObject +
       "obj_prop\ttext\tStra\xC3\x9F"
       "e\n");  // UTF-8: nothing to say
  EXPECT_EQ(L"", messages);
}

TEST_F(ReaderTest, SecondObjTypeDropsEarlierProperties) {
  // A second obj_type clears the properties set before it and replaces the type list.
  const Description d = read(kObject + "obj_prop\tlayer\twalls\nobj_type\tArc\n");
  EXPECT_EQ(L"", messages);
  const ObjectDefinition* pipe = d.findObject(L"pipe");
  ASSERT_NE(nullptr, pipe);
  EXPECT_EQ(std::vector<std::wstring>{L"Arc"}, pipe->types);
  EXPECT_EQ(PropertyState::Unset, pipe->properties->layer.state);
}

TEST_F(ReaderTest, DefinesExpandAndWarn) {
  drawing.present = {L"water", L"gas"};
  const Description d = read(
      "define\tLayer\tWATER\n"
      "define\tself\tx$(SELF)y\n"
      "obj_name\tPipe\t1\t0\nobj_type\tLine\n"
      "obj_prop\tlayer\t$(layer)\n"
      "obj_prop\ttext\t$(self)\n"
      "define\tLAYER\tgas\n"
      "obj_prop\tlinetype\t$(Layer)\n");
  EXPECT_EQ(L"2: warning: recursive definition\n7: warning: redefinition of 'LAYER'\n", messages);
  const ObjectDefinition* pipe = d.findObject(L"pipe");
  ASSERT_NE(nullptr, pipe);
  EXPECT_EQ(L"water", pipe->properties->layer.value);
  EXPECT_EQ(L"$(self)", pipe->properties->textual->text.value) << "not stored, the token stays";
  EXPECT_EQ(L"gas", pipe->properties->linetype.value);
}

TEST_F(ReaderTest, EscapedTabJoinsFields) {
  // Backslash-tab keeps the tab inside one field value.
  const Description d = read(kObject + "obj_prop\ttext\tone\\\ttwo\n");
  EXPECT_EQ(L"", messages);
  EXPECT_EQ(L"one\ttwo", d.findObject(L"pipe")->properties->textual->text.value);
}

TEST_F(ReaderTest, LongLineIsReadInPieces) {
  // 20000 characters: the first piece is a comment, the second an unknown keyword.
  const std::string line = "#" + std::string(10238, 'a') + std::string(9761, 'b');
  read(line + "\n");
  EXPECT_EQ(L"2: error: invalid syntax: '" + std::wstring(9761, L'b') + L"'\n", messages);
}

TEST_F(ReaderTest, Variables) {
  // Variables before any object go to d.variables and are written at once; those after obj_name
  // belong to the object and are not written; an unknown name only warns.
  const Description d = read(
      "variable\tTEXTSIZE\t2.5\n"
      "variable\tNOSUCHVAR\t1\n"
      "obj_name\tPipe\t1\t0\nobj_type\tLine\n"
      "variable\tclayer\twater\n"
      "variable\tLUPREC\t3\n");
  EXPECT_EQ(L"2: warning: invalid variable 'NOSUCHVAR'\n", messages);
  ASSERT_EQ(1u, d.variables.size());
  EXPECT_DOUBLE_EQ(2.5, d.variables[0].realValue());
  const ObjectEntry& pipe = d.objects.at(L"pipe");
  ASSERT_EQ(2u, pipe.variables.size());
  EXPECT_EQ(L"water", pipe.variables[0].textValue());
  EXPECT_EQ(3, pipe.variables[1].intValue());
  EXPECT_EQ(std::vector<std::wstring>{L"TEXTSIZE=2.500000"}, drawing.written);
}

}  // namespace
