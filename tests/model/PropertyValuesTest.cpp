/*
 * Checks ObjectDefinition::setProperty, which parses a keyword, a value and an optional choices
 * text into the typed property the keyword selects. Each case builds a fresh definition, calls
 * setProperty, then reads back the state, the stored value and the allowed list, so one case
 * cannot affect the next. The tables fix the parsing rules: keywords match in any case, commas
 * separate choices and a colon gives a range. They also show that a failing choice makes the call
 * return false while keeping what was parsed before it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "model/ObjectDefinition.h"

namespace {

using Texts = std::vector<std::wstring>;

// One row of the text table: the setProperty arguments, the expected return, and the state, value
// and allowed list the property must end with.
struct TextCase {
  const wchar_t* keyword;
  const wchar_t* value;
  const wchar_t* choices;
  bool result;
  PropertyState state;
  const wchar_t* stored;
  Texts allowed;
};

// Maps a lower-case keyword to the text property it sets; any keyword not listed falls through to
// linetype, which only the linetype row relies on.
const TextProperty& textProperty(const ObjectDefinition& d, const std::wstring& keyword) {
  if (keyword == L"layer") return d.properties->layer;
  if (keyword == L"text") return d.properties->textual->text;
  if (keyword == L"circlemode") return d.properties->circle->circlemode;
  if (keyword == L"dimensionmode") return d.properties->dimension->dimensionmode;
  if (keyword == L"ellipsemode") return d.properties->ellipse->ellipsemode;
  if (keyword == L"meshmode") return d.properties->mesh->meshmode;
  if (keyword == L"hatchmode") return d.properties->hatch->hatchmode;
  if (keyword == L"pattern") return d.properties->hatch->pattern;
  return d.properties->linetype;
}

TEST(SetProperty, TextAndWordProperties) {
  // Layer and word values are stored in lower case while text keeps its case; "*" or blank leaves
  // the property Unset with "*" as its value; a backslash keeps a comma inside one choice, and a
  // colon in the choices gives a Range of its two ends.
  const std::vector<TextCase> cases = {
      // clang-format off
      {L"layer", L"Walls", L"", true, PropertyState::Single, L"walls", {}},
      {L"LAYER", L"walls", L"Doors,windows", true, PropertyState::List, L"walls", {L"doors", L"windows"}},
      {L"layer", L"*", L"", true, PropertyState::Unset, L"*", {}},
      {L"layer", L" \t", L"", true, PropertyState::Unset, L"*", {}},
      {L"text", L"Keep Case", L"", true, PropertyState::Single, L"Keep Case", {}},
      {L"circlemode", L"CENTER", L"", true, PropertyState::Single, L"center", {}},
      {L"circlemode", L"radius", L"", false, PropertyState::Unset, L"*", {}},
      {L"dimensionmode", L"Jogged", L"", true, PropertyState::Single, L"jogged", {}},
      {L"ellipsemode", L"arc", L"center", true, PropertyState::List, L"arc", {L"center"}},
      {L"meshmode", L"torus", L"", true, PropertyState::Single, L"torus", {}},
      {L"hatchmode", L"point", L"", true, PropertyState::Single, L"point", {}},
      {L"pattern", L"ANSI31", L"a\\,b,c", true, PropertyState::List, L"ansi31", {L"a,b", L"c"}},
      {L"linetype", L"dashed", L"a:b", true, PropertyState::Range, L"dashed", {L"a", L"b"}},
      // clang-format on
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keyword << " " << c.value);
    ObjectDefinition d;
    EXPECT_EQ(c.result, d.setProperty(c.keyword, c.value, c.choices));
    // The keyword is lowered before lookup because setProperty accepts it in any case, as the
    // LAYER row shows, while textProperty compares exactly.
    std::wstring keyword = c.keyword;
    for (wchar_t& ch : keyword) ch = static_cast<wchar_t>(towlower(ch));
    const TextProperty& p = textProperty(d, keyword);
    EXPECT_EQ(c.state, p.state);
    EXPECT_EQ(c.stored, p.value);
    EXPECT_EQ(c.allowed, p.allowed);
  }
}

TEST(SetProperty, Colours) {
  struct Case {
    const wchar_t* keyword;
    const wchar_t* value;
    const wchar_t* choices;
    bool result;
    std::vector<ColorSpec> colors;
  };
  // ByLayer becomes 256 and ByBlock 0, and choices follow the value in the colour list. Text after
  // the closing bracket is ignored, and 300 passes unchecked. None fails for color but gives -1
  // for backgroundcolor. In the "red,2" row the bad choice fails the call, yet the value read
  // before it stays.
  const std::vector<Case> cases = {
      {L"Color", L"ByLayer", L"", true, {{256}}},
      {L"COLOR", L"byblock", L"1,(255 0 0)", true, {{0}, {1}, {255, 0, 0}}},
      {L"color", L"(255   0 0)x", L"", true, {{255, 0, 0}}},
      {L"color", L"(255 0)", L"", false, {}},
      {L"color", L"(255 0 0", L"", false, {}},
      {L"color", L"300", L"", true, {{300}}},
      {L"color", L"none", L"", false, {}},
      {L"color", L"*", L"", true, {{}}},
      {L"color", L"1", L"red,2", false, {{1}}},
      {L"backgroundcolor", L"None", L"", true, {{-1}}},
      {L"patterncolor", L"7", L"", true, {{7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keyword << " " << c.value);
    ObjectDefinition d;
    EXPECT_EQ(c.result, d.setProperty(c.keyword, c.value, c.choices));
    const std::wstring k = c.keyword;
    const ColorProperty& p = k == L"backgroundcolor" ? d.properties->hatch->backgroundcolor
                             : k == L"patterncolor"  ? d.properties->patterncolor
                                                     : d.properties->color;
    EXPECT_EQ(c.colors, p.colors);
  }
}

TEST(SetProperty, Numbers) {
  ObjectDefinition d;
  EXPECT_TRUE(d.setProperty(L"textheight", L"2.5", L"1:5"));
  EXPECT_EQ(PropertyState::Range, d.properties->textual->textheight.state);
  EXPECT_EQ(2.5, d.properties->textual->textheight.value);
  EXPECT_EQ((std::vector<double>{1, 5}), d.properties->textual->textheight.allowed);

  // A lone sign or a lone point reads as zero, while exponent notation is refused and leaves the
  // property Unset.
  EXPECT_TRUE(d.setProperty(L"angle", L"-", L""));
  EXPECT_EQ(0.0, d.properties->insertion->angle.value);
  EXPECT_TRUE(d.setProperty(L"circleradius", L".", L""));
  EXPECT_EQ(0.0, d.properties->circle->circleradius.value);
  EXPECT_FALSE(d.setProperty(L"elevation", L"1e3", L""));
  EXPECT_EQ(PropertyState::Unset, d.properties->polyline->elevation.state);

  EXPECT_TRUE(d.setProperty(L"lineweight", L"25", L""));
  EXPECT_EQ(25, d.properties->lineweight.value);
  ObjectDefinition byLayer;
  // ByLayer, ByBlock and Default map to -1, -2 and -3.
  EXPECT_TRUE(byLayer.setProperty(L"lineweight", L"ByLayer", L"byblock,default"));
  EXPECT_EQ(-1, byLayer.properties->lineweight.value);
  EXPECT_EQ((std::vector<int>{-2, -3}), byLayer.properties->lineweight.allowed);

  // Flags take 2 as 1 and -1 as 0; explode becomes true here only for 1, so both yes and * leave
  // it false.
  EXPECT_TRUE(d.setProperty(L"closed", L"2", L""));
  EXPECT_EQ(1, d.properties->closed.value);
  EXPECT_TRUE(d.setProperty(L"rotate", L"-1", L""));
  EXPECT_EQ(0, d.properties->insertion->rotate.value);
  EXPECT_TRUE(d.setProperty(L"explode", L"yes", L""));
  EXPECT_FALSE(d.properties->explode);
  EXPECT_TRUE(d.setProperty(L"explode", L"1", L""));
  EXPECT_TRUE(d.properties->explode);
  EXPECT_TRUE(d.setProperty(L"explode", L"*", L""));
  EXPECT_FALSE(d.properties->explode);
}

TEST(SetProperty, ScalesAndCodes) {
  ObjectDefinition d;
  // A single number sets a uniform scale, while a bracketed scale needs all three factors; two are
  // refused.
  EXPECT_TRUE(d.setProperty(L"blockscale", L"2", L"(1 2 3)"));
  EXPECT_EQ(2.0, d.properties->insertion->blockscale.value.sx);
  EXPECT_EQ(2.0, d.properties->insertion->blockscale.value.sz);
  ASSERT_EQ(1u, d.properties->insertion->blockscale.allowed.size());
  EXPECT_EQ(3.0, d.properties->insertion->blockscale.allowed[0].sz);
  EXPECT_FALSE(d.setProperty(L"blockscale", L"(1 2)", L""));

  // Justification and attachment names match in any case and are stored as the codes the test
  // expects; names outside the set are refused.
  EXPECT_TRUE(d.setProperty(L"mlinejustification", L"Bottom", L""));
  EXPECT_EQ(2, d.properties->mline->mlinejustification.value);
  EXPECT_FALSE(d.setProperty(L"mlinejustification", L"middle", L""));
  EXPECT_TRUE(d.setProperty(L"mtextattachmentpoint", L"middlemid", L""));
  EXPECT_EQ(23, d.properties->mtextattachmentpoint.value);
  EXPECT_FALSE(d.setProperty(L"mtextattachmentpoint", L"nowhere", L""));
  EXPECT_TRUE(d.setProperty(L"textjustification", L"Fit", L""));
  EXPECT_EQ(5, d.properties->textual->textjustification.value);
}

TEST(SetProperty, ChoicesAndRepeatedLines) {
  ObjectDefinition d;
  // A range with three parts is refused before anything is stored, while an empty part between
  // colons is skipped.
  EXPECT_FALSE(d.setProperty(L"textheight", L"2", L"1:5:9"));
  EXPECT_EQ(PropertyState::Unset, d.properties->textual->textheight.state) << "nothing stored";
  EXPECT_TRUE(d.setProperty(L"textheight", L"2", L"1::5"));
  EXPECT_EQ((std::vector<double>{1, 5}), d.properties->textual->textheight.allowed);

  ObjectDefinition twice;
  // A second call for the same keyword keeps the first value and state and adds its own value to
  // the allowed list.
  EXPECT_TRUE(twice.setProperty(L"layer", L"a", L""));
  EXPECT_TRUE(twice.setProperty(L"layer", L"b", L""));
  EXPECT_EQ(PropertyState::Single, twice.properties->layer.state);
  EXPECT_EQ(L"a", twice.properties->layer.value);
  EXPECT_EQ((Texts{L"b"}), twice.properties->layer.allowed);

  ObjectDefinition partial;
  EXPECT_FALSE(partial.setProperty(L"textheight", L"1", L"2,x,3"));
  EXPECT_EQ(1.0, partial.properties->textual->textheight.value)
      << "items before the failing one stay";
  EXPECT_EQ((std::vector<double>{2}), partial.properties->textual->textheight.allowed);
}

// An unknown keyword fails with a real value but is accepted with * or with an empty value.
TEST(SetProperty, UnknownKeywords) {
  ObjectDefinition d;
  EXPECT_FALSE(d.setProperty(L"colour", L"1", L""));
  EXPECT_TRUE(d.setProperty(L"colour", L"*", L""));
  EXPECT_TRUE(d.setProperty(L"colour", L"", L""));
}

}  // namespace
