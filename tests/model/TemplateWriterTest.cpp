/*
 * Pins down the text formatObjectDefinition writes: a header line carrying the object's name, an
 * obj_type line, then one indented obj_prop line per set property, with reals printed to the
 * precision setLuprec chose. PropertyLinesByTypeAndValue compares only the lines after obj_type,
 * so each case checks which properties are written and how their values look without repeating the
 * header. The last test covers textDescriptionCannotHold, which returns a name or value that a
 * description line could not carry, or nothing when all of them fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "LuprecFixture.h"
#include "model/ObjectDefinition.h"
#include "model/TemplateWriter.h"

namespace {

template <class P>
void single(P& property, const typename P::ValueType& value) {
  property.state = PropertyState::Single;
  property.value = value;
}

// A line whose colour 256 and lineweight -1 are both written as ByLayer, as the first test
// expects.
ObjectDefinition wallLine() {
  ObjectDefinition d(L"line_1_Walls", L"Line");
  d.properties.edit().color.colors = {{256}};
  single(d.properties.edit().layer, std::wstring(L"Walls"));
  single(d.properties.edit().linetype, std::wstring(L"Continuous"));
  single(d.properties.edit().linetypescale, 1.0);
  single(d.properties.edit().lineweight, -1);
  return d;
}

class TemplateWriterTest : public LuprecTest {};

TEST_F(TemplateWriterTest, ALineOnALayer) {
  setLuprec(4);
  // The header carries the name and an icon path built from the type; property keywords are
  // written in camel case, and reals take as many decimals as setLuprec gave.
  EXPECT_EQ(formatObjectDefinition(wallLine()),
            L"obj_name\tline_1_Walls\t1\t5000\tIcons/Line.png\n"
            L"\tobj_type\tLine\n"
            L"\t\tobj_prop\tcolor\tByLayer\n"
            L"\t\tobj_prop\tlayer\tWalls\n"
            L"\t\tobj_prop\tlinetype\tContinuous\n"
            L"\t\tobj_prop\tlinetypeScale\t1.0000\n"
            L"\t\tobj_prop\tlineWeight\tByLayer\n");
  // With no decimals, the scale prints as a bare 1.
  setLuprec(0);
  EXPECT_NE(formatObjectDefinition(wallLine()).find(L"\tlinetypeScale\t1\n"), std::wstring::npos);
}

TEST_F(TemplateWriterTest, PropertyLinesByTypeAndValue) {
  setLuprec(2);
  struct Case {
    const char* what;
    ObjectDefinition definition;
    std::wstring expectedLines;  // the lines after the obj_type line
  };
  ObjectDefinition circle(L"c", L"Circle");
  ObjectDefinition sized(L"c", L"Circle");
  single(sized.properties.edit().circle.edit().circleradius, 2.5);
  ObjectDefinition block(L"b", L"BlockReference");
  single(block.properties.edit().insertion.edit().blockname, std::wstring(L"Valve"));
  single(block.properties.edit().insertion.edit().rotate, std::uint8_t{1});
  single(block.properties.edit().insertion.edit().blockscale, AcGeScale3d(2, 2, 2));
  ObjectDefinition uneven(L"b", L"BlockReference");
  single(uneven.properties.edit().insertion.edit().blockscale, AcGeScale3d(1, 2, 1));
  ObjectDefinition rgb(L"p", L"Polyline");
  rgb.properties.edit().color.colors = {{255, 0, 0}};
  single(rgb.properties.edit().closed, std::uint8_t{1});
  // A width holding the unset value writes no line, as the expected output of this case shows.
  single(rgb.properties.edit().polyline.edit().constantwidth, RealProperty::unsetValue());
  ObjectDefinition text(L"t", L"Text");
  single(text.properties.edit().textual.edit().textjustification, 4);
  single(text.properties.edit().textual.edit().textheight, 2.5);
  ObjectDefinition mtext(L"m", L"MText");
  single(mtext.properties.edit().mtextattachmentpoint, 5);
  ObjectDefinition mline(L"m", L"Mline");
  single(mline.properties.edit().mline.edit().mlinejustification, std::uint8_t{2});
  single(mline.properties.edit().mline.edit().mlinescale, 0.3);
  ObjectDefinition colours(L"h", L"Hatch");
  colours.properties.edit().hatch.edit().backgroundcolor.colors = {{1}, {255, 0, 0}, {-1}};
  ObjectDefinition listed(L"l", L"Line");
  listed.properties.edit().layer.state = PropertyState::List;
  listed.properties.edit().layer.value = L"a";
  listed.properties.edit().layer.allowed = {L"b", L"c"};
  // A circle with neither mode nor radius still gets circleMode Center. A uniform scale prints as
  // one number and an uneven one as three in brackets. A list property prints its value, a tab,
  // then the rest joined by comma and space, and codes are printed as names.
  const Case cases[] = {
      {"circle without mode or radius", circle, L"\t\tobj_prop\tcircleMode\tCenter\n"},
      {"circle with a radius", sized, L"\t\tobj_prop\tcircleRadius\t2.50\n"},
      {"block", block,
       L"\t\tobj_prop\tblockName\tValve\n\t\tobj_prop\trotate\t1\n\t\tobj_prop\tblockScale\t2."
       L"00\n"},
      {"uneven scale", uneven, L"\t\tobj_prop\tblockScale\t(1.00 2.00 1.00)\n"},
      {"true colour, closed, no width", rgb,
       L"\t\tobj_prop\tcolor\t(255 0 0)\n\t\tobj_prop\tclosed\t1\n"},
      // clang-format off
      {"text", text, L"\t\tobj_prop\ttextHeight\t2.50\n\t\tobj_prop\ttextJustification\tMiddle\n"},
      {"mtext", mtext, L"\t\tobj_prop\tmtextAttachmentPoint\tMiddleCenter\n"},
      {"mline", mline, L"\t\tobj_prop\tmlineJustification\tBottom\n\t\tobj_prop\tmlineScale\t0.30\n"},
      {"layer list", listed, L"\t\tobj_prop\tlayer\ta\tb, c\n"},
      {"several colours", colours, L"\t\tobj_prop\tbackgroundColor\t1\t(255 0 0), None\n"},
      // clang-format on
  };
  for (const Case& c : cases) {
    const std::wstring text = formatObjectDefinition(c.definition);
    // Only the text after the obj_type line is compared, so the header never enters a case.
    const std::size_t types = text.find(L"\tobj_type\t");
    ASSERT_NE(types, std::wstring::npos) << c.what;
    EXPECT_EQ(text.substr(text.find(L'\n', types) + 1), c.expectedLines) << c.what;
  }
}

TEST_F(TemplateWriterTest, NamesADescriptionLineCannotHoldAreFound) {
  struct Case {
    const wchar_t* layer;
    bool holds;
  };
  // "*" is the unset value: no layer line is written for it at all.
  const Case cases[] = {
      {L"Walls", true},   {L"Walls 2", true},  {L"A,B", true},   {L"Walls#2", false},
      {L"$(x)", false},   {L"a\tb", false},    {L"a\nb", false}, {L" Walls", false},
      {L"Walls ", false}, {L"Walls\\", false}, {L"*", true},     {L"$x", true},
  };
  // In these cases a value is refused when it holds # or $( or a tab or newline, starts or ends
  // with a space, or ends with a backslash. Inner spaces, commas and a $ without a bracket pass,
  // and a refused value is returned as it stands.
  for (const Case& c : cases) {
    ObjectDefinition d = wallLine();
    d.properties.edit().layer.value = c.layer;
    const auto bad = textDescriptionCannotHold(d);
    EXPECT_EQ(!bad.has_value(), c.holds) << c.layer;
    if (bad) {
      EXPECT_EQ(*bad, c.layer);
    }
  }
  ObjectDefinition named = wallLine();
  named.name = L"line#1";
  EXPECT_EQ(textDescriptionCannotHold(named), std::optional<std::wstring>(L"line#1"));
  // A 133-character name is refused, as below is a type holding a comma.
  named.name = std::wstring(133, L'x');
  EXPECT_TRUE(textDescriptionCannotHold(named).has_value());
  ObjectDefinition typed = wallLine();
  typed.types = {L"Odd,Type"};
  EXPECT_TRUE(textDescriptionCannotHold(typed).has_value());
}

}  // namespace
