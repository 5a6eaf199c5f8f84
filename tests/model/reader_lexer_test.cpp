/*
 * Tests the lexer's pieces one by one: field type words, forbidden characters in names, and
 * splitting a description line into fields. The last suite registers a session point variable once
 * and reads it through ReaderTest to check point values and their errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edsysvars.h"
#include "model/reader/DescriptionLexer.h"
#include "reader_fixture.h"

namespace {

TEST(ReaderLexerTest, FieldTypes) {
  struct Case {
    const wchar_t* text;
    std::uint32_t flags;
    std::uint32_t type;
  };
  // Flag words come before exactly one type word; from these cases const is 1, notempty 2 and
  // required 4, so all three give 7. A word after the type, an unknown word or a tab separator
  // gives 0 and 0.
  const Case cases[] = {
      {L"integer", 0, 1},
      {L"REAL", 0, 2},
      {L"const  notempty required character", 7, 3},
      {L"", 0, 0},
      {L"point", 0, 0},
      {L"integer const", 0, 0},
      {L"unique integer", 0, 0},
      {L" Required  INTEGER ", 4, 1},
      {L"const const real", 1, 2},
      {L"character\treal", 0, 0},
      {L"   ", 0, 0},
  };
  for (const Case& c : cases) {
    const ParsedFieldType parsed = parseFieldType(c.text);
    EXPECT_EQ(c.flags, parsed.flags) << c.text;
    EXPECT_EQ(c.type, parsed.type) << c.text;
  }
}

TEST(ReaderLexerTest, ForbiddenNameCharacters) {
  // Space and tab are among the 32; each is tested after an allowed letter.
  const std::wstring forbidden = L"`~!@#$%^&*()=+[]{};:'\"\\|,<.>/? \t";
  ASSERT_EQ(32u, forbidden.size());
  for (wchar_t c : forbidden)
    EXPECT_TRUE(hasForbiddenNameChar(L"a" + std::wstring(1, c))) << static_cast<int>(c);
  // Underscore, hyphen, digits and an accented letter are all allowed in names.
  EXPECT_FALSE(hasForbiddenNameChar(L"pipe_diameter-2\x00e9"));
  // Characters beyond ASCII whose low bits spell a forbidden one are allowed.
  EXPECT_FALSE(hasForbiddenNameChar(L"a\x0121\x0323\x2020\x1007c"));
}

TEST(ReaderLexerTest, LinesIntoFields) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> fields;
  };
  // Tab runs separate fields; the line's leading blanks and trailing spaces and line ends go, the
  // keyword is lowered, "#" ends the line, and backslash-tab joins fields with a tab.
  const Case cases[] = {
      {L" \tOBJ_Name\t\t\tA b \t 1 \t2  \r\n", {L"obj_name", L"A b ", L" 1 ", L"2"}},
      {L"obj_prop\ttext\tx # comment\n", {L"obj_prop", L"text", L"x"}},
      {L"obj_prop\ttext\ta\\\tb\n", {L"obj_prop", L"text", L"a\tb"}},
      {L"# only a comment\n", {}},
      {L"\t \t\n", {}},
      {L"a\\\t\tb\\\t\\\tc\n", {L"a\tb\t\tc"}},
      {L"\\\tKey\t\\\n", {L"key", L"\\"}},
      {L"x\ty\\", {L"x", L"y\\"}},
      {L" \\\t \n", {}},
      {L"a \t\n", {L"a "}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fields, splitDescriptionLine(c.line)) << c.line;
  // Fields of a longer line are replaced by those of the next, whatever their count.
  LineFields fields;
  for (const Case& c : cases) {
    splitDescriptionLine(c.line, fields);
    EXPECT_EQ(c.fields, std::vector<std::wstring>(fields.begin(), fields.end())) << c.line;
  }
}

// A point variable of the host, made for these tests.
class ReaderPointTest : public ReaderTest {
 protected:
  // Registers the point variable once for the suite, so each test can read it by name.
  static void SetUpTestSuite() {
    host::ed::SysVarDef def;
    def.name = L"VTXREADERPT";
    def.type = RT3DPOINT;
    def.scope = host::ed::VarScope::Session;
    def.initial.type = RT3DPOINT;
    host::ed::registerSysVar(def);
  }
};

TEST_F(ReaderPointTest, PointValues) {
  // The variable name is matched without case, and spaces around the commas are allowed.
  const Description d = read("variable\tvtxreaderpt\t1, 2 ,3\n");
  EXPECT_EQ(L"", messages);
  ASSERT_EQ(1u, d.variables.size());
  EXPECT_EQ(AcGePoint3d(1, 2, 3), d.variables[0].pointValue());
  // Two coordinates or a non-number make the line an error that empties the description.
  EXPECT_TRUE(isEmpty(read("variable\tVTXREADERPT\t1,2\n")));
  EXPECT_EQ(L"1: error: invalid 'variable' definition\n", messages);
  EXPECT_TRUE(isEmpty(read("variable\tVTXREADERPT\t1,x,3\n")));
  EXPECT_EQ(L"1: error: invalid 'variable' definition\n", messages);
}

}  // namespace
