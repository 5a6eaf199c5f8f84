/*
 * Checks ObjectProperty's property types and their state rules: a never-given property accepts
 * anything. A Single property accepts its value. A Range accepts values between two bounds, and a
 * List accepts its value or an allowed one. Reals compare within a tolerance read from the working
 * drawing's LUPREC at each call. Color specs are checked for their texts and their equality.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LuprecFixture.h"
#include "model/ObjectProperty.h"

namespace {

using ObjectPropertyTest = LuprecTest;

// Sets state, value and allowed directly, so any combination can be built.
template <class P>
P make(PropertyState state, typename P::ValueType value,
       std::vector<typename P::ValueType> allowed) {
  P p;
  p.state = state;
  p.value = value;
  p.allowed = std::move(allowed);
  return p;
}

TEST_F(ObjectPropertyTest, NeverGivenAcceptsEverything) {
  // Default properties are unset and accept anything. Their unset values are -2147483647 for a
  // lineweight, 254 for a byte and -2 for an int.
  EXPECT_FALSE(TextProperty().isSet());
  EXPECT_TRUE(TextProperty().accepts(L"anything"));
  EXPECT_FALSE(RealProperty().isSet());
  EXPECT_TRUE(RealProperty().accepts(-5.0));
  EXPECT_FALSE(ScaleProperty().isSet());
  EXPECT_TRUE(ScaleProperty().accepts(AcGeScale3d(3.0)));
  EXPECT_FALSE(LineweightProperty().isSet());
  EXPECT_EQ(-2147483647, LineweightProperty().value);
  EXPECT_EQ(254, ByteProperty().value);
  EXPECT_EQ(-2, IntProperty().value);
  // A List whose value is the unset value still accepts everything.
  EXPECT_TRUE(make<TextProperty>(PropertyState::List, L"*", {L"a"}).accepts(L"zzz"));
  EXPECT_FALSE(make<TextProperty>(PropertyState::List, L"*", {L"a"}).isSet());
}

TEST_F(ObjectPropertyTest, ByBlockLineweightIsSet) {
  // -2 counts as set for a lineweight but is the unset value for an int.
  EXPECT_TRUE(LineweightProperty(-2).isSet());
  EXPECT_FALSE(IntProperty(-2).isSet());
}

TEST_F(ObjectPropertyTest, SingleValues) {
  setLuprec(2);
  // Text ignores case, and reals match within LUPREC. At LUPREC 0, 2.52 passes, yet a difference
  // of exactly 1 fails. Ints compare exactly whatever LUPREC is.
  const TextProperty layer(L"walls");
  EXPECT_TRUE(layer.accepts(L"WALLS"));
  EXPECT_FALSE(layer.accepts(L"walls2"));
  const RealProperty height(2.5);
  EXPECT_TRUE(height.accepts(2.504));
  EXPECT_FALSE(height.accepts(2.52));
  setLuprec(0);
  EXPECT_TRUE(height.accepts(2.52)) << "LUPREC is read at every comparison";
  EXPECT_FALSE(RealProperty(2.0).accepts(3.0)) << "a difference of exactly the tolerance differs";
  EXPECT_TRUE(IntProperty(5).accepts(5));
  setLuprec(4);
  EXPECT_FALSE(IntProperty(5).accepts(6));
}

TEST_F(ObjectPropertyTest, Ranges) {
  setLuprec(2);
  // allowed holds the two bounds, and the value itself (7.0) is also accepted. The bounds are
  // inclusive within LUPREC: 0.995 passes, 5.02 fails.
  const RealProperty height = make<RealProperty>(PropertyState::Range, 7.0, {1.0, 5.0});
  for (double v : {1.0, 3.0, 5.0, 7.0, 0.995}) EXPECT_TRUE(height.accepts(v)) << v;
  for (double v : {0.5, 6.0, 5.02}) EXPECT_FALSE(height.accepts(v)) << v;

  // Every scale component must lie within the bounds.
  const ScaleProperty scale = make<ScaleProperty>(PropertyState::Range, AcGeScale3d(3.0),
                                                  {AcGeScale3d(1.0), AcGeScale3d(2.0)});
  EXPECT_TRUE(scale.accepts(AcGeScale3d(1.5)));
  EXPECT_TRUE(scale.accepts(AcGeScale3d(1.0)));
  EXPECT_TRUE(scale.accepts(AcGeScale3d(2.0)));
  EXPECT_FALSE(scale.accepts(AcGeScale3d(1.5, 1.5, 3)));
  EXPECT_FALSE(scale.accepts(AcGeScale3d(1.5, 1, 1.5)));

  // Texts are ordered by character code; equality with a bound ignores case.
  const TextProperty text = make<TextProperty>(PropertyState::Range, L"x", {L"b", L"d"});
  EXPECT_TRUE(text.accepts(L"c"));
  EXPECT_TRUE(text.accepts(L"B"));
  EXPECT_FALSE(text.accepts(L"D")) << "upper case sorts before the lower bound";
  EXPECT_FALSE(text.accepts(L"C"));
  EXPECT_FALSE(text.accepts(L"e"));

  // A Range with no bounds rejects 2.0.
  EXPECT_FALSE(make<RealProperty>(PropertyState::Range, 1.0, {}).accepts(2.0));
}

TEST_F(ObjectPropertyTest, Lists) {
  // A List accepts its value or any allowed entry, ignoring case. A list holding -DBL_MAX accepts
  // 99.0, while an empty list does not.
  const TextProperty layer =
      make<TextProperty>(PropertyState::List, L"walls", {L"doors", L"windows"});
  EXPECT_TRUE(layer.accepts(L"Walls"));
  EXPECT_TRUE(layer.accepts(L"WINDOWS"));
  EXPECT_FALSE(layer.accepts(L"roof"));
  EXPECT_TRUE(make<RealProperty>(PropertyState::List, 1.0, {-DBL_MAX}).accepts(99.0));
  EXPECT_FALSE(make<RealProperty>(PropertyState::List, 1.0, {}).accepts(99.0));
  EXPECT_FALSE(make<RealProperty>(PropertyState::Single, 1.0, {2.0}).accepts(2.0))
      << "a Single property accepts only its value";
}

TEST_F(ObjectPropertyTest, Equality) {
  setLuprec(2);
  // Equality requires the same state and list length. Texts ignore case, and reals compare within
  // LUPREC 2.
  const TextProperty a = make<TextProperty>(PropertyState::List, L"walls", {L"doors"});
  EXPECT_TRUE(a.equals(make<TextProperty>(PropertyState::List, L"WALLS", {L"Doors"})));
  EXPECT_FALSE(a.equals(make<TextProperty>(PropertyState::Single, L"walls", {L"doors"})));
  EXPECT_FALSE(a.equals(make<TextProperty>(PropertyState::List, L"walls", {L"doors", L"x"})));
  const RealProperty r = make<RealProperty>(PropertyState::Range, 2.0, {1.0, 3.0});
  EXPECT_TRUE(r == make<RealProperty>(PropertyState::Range, 2.001, {1.004, 3.0}));
  EXPECT_TRUE(r != make<RealProperty>(PropertyState::Range, 2.0, {1.02, 3.0}));
  EXPECT_TRUE(ScaleProperty() == ScaleProperty());
}

TEST(ColorSpecText, Texts) {
  // One entry of -1, 0 or 256 gives a name, and any other single index prints as a number. Three
  // entries print as a triple, and an empty or two-entry spec gives empty text.
  const std::vector<std::pair<ColorSpec, std::wstring>> cases = {
      {{-1}, L"None"}, {{0}, L"ByBlock"},           {{256}, L"ByLayer"},
      {{7}, L"7"},     {{255, 0, 0}, L"(255 0 0)"}, {{}, L""},
      {{1, 2}, L""},
  };
  for (const auto& [color, text] : cases) EXPECT_EQ(text, colorSpecToText(color));
  // Colors compare component by component.
  ColorProperty a, b;
  a.colors = {{1}, {255, 0, 0}};
  b.colors = {{1}, {255, 0, 1}};
  EXPECT_FALSE(a == b);
  b.colors[1][2] = 0;
  EXPECT_TRUE(a == b);
}

}  // namespace
