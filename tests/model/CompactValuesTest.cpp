#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LuprecFixture.h"
#include "model/CompactList.h"
#include "model/ObjectDefinition.h"
#include "model/SharedText.h"

namespace {

using Texts = std::vector<std::wstring>;
using CompactValuesTest = LuprecTest;

TEST(SharedTextTest, ReadsAsTheTextItWasGiven) {
  // The unset value takes no memory; the others, the empty text included, are kept as given.
  for (const std::wstring text : {L"*", L"", L"**", L" *", L"Layer 0", L"\u00e9t\u00e9"}) {
    const SharedText shared(text);
    EXPECT_EQ(text, shared.str());
    EXPECT_EQ(text, std::wstring(shared.c_str()));
    EXPECT_EQ(text.size(), shared.size());
    EXPECT_EQ(text.empty(), shared.empty());
    // A text made for the value and handed over reads the same.
    EXPECT_EQ(text, SharedText(std::wstring(text)).str());
    SharedText assigned(L"other");
    assigned = std::wstring(text);
    EXPECT_EQ(text, assigned.str());
    EXPECT_EQ(text == L"*", assigned.sharesWith(SharedText()));
  }
  EXPECT_EQ(std::wstring(L"*"), SharedText().str());
}

TEST(SharedTextTest, AFieldTextHoldsNothingForTheEmptyTextOnly) {
  // Texts held alike share nothing but the text that takes no memory.
  EXPECT_EQ(std::wstring(), FieldText().str());
  for (const std::wstring text : {L"", L"*", L" ", L"Width"}) {
    const FieldText field(text);
    EXPECT_EQ(text, field.str());
    EXPECT_EQ(text.empty(), field.sharesWith(FieldText(text))) << field;
    EXPECT_TRUE(field.sharesWith(FieldText(field))) << field;
    EXPECT_EQ(std::hash<std::wstring>()(text), std::hash<FieldText>()(field)) << field;
  }
  EXPECT_TRUE(SharedText(L"*").sharesWith(SharedText()));
  EXPECT_FALSE(SharedText(L"").sharesWith(SharedText()));
}

TEST(SharedTextTest, ACopyStaysWhenTheOtherChanges) {
  SharedText first(L"Roads");
  SharedText second = first;
  second = L"Rails";
  EXPECT_EQ(std::wstring(L"Roads"), first.str());
  EXPECT_EQ(std::wstring(L"Rails"), second.str());
  SharedText third = second;
  second = SharedText(L"*");
  EXPECT_EQ(std::wstring(L"Rails"), third.str());
  EXPECT_EQ(std::wstring(L"*"), second.str());
  first = first;  // NOLINT: assigning a text to itself keeps it
  EXPECT_EQ(std::wstring(L"Roads"), first.str());
  SharedText moved = std::move(third);
  EXPECT_EQ(std::wstring(L"Rails"), moved.str());
}

TEST(SharedTextTest, ComparesAndJoinsAsItsText) {
  const SharedText text(L"ab");
  EXPECT_TRUE(text == std::wstring(L"ab"));
  EXPECT_TRUE(text == L"ab");
  EXPECT_FALSE(text == L"AB");
  EXPECT_TRUE(SharedText(L"a") < SharedText(L"b"));
  // Against plain texts, either way round, as the texts themselves are ordered.
  for (const std::wstring other : {L"a", L"ab", L"abc", L"b", L"AB"}) {
    EXPECT_EQ(text.str() < other, text < other) << other;
    EXPECT_EQ(other < text.str(), other < text) << other;
    EXPECT_EQ(text.str() < other, text < other.c_str()) << other;
    EXPECT_EQ(other < text.str(), other.c_str() < text) << other;
  }
  EXPECT_EQ(std::wstring(L"<ab>"), L"<" + text + L">");
  EXPECT_EQ(std::wstring(L"abab"), text + std::wstring(L"ab"));
}

TEST(CompactListTest, HoldsWhatAVectorHolds) {
  for (const Texts& values : {Texts{}, Texts{L"a"}, Texts{L"a", L"b", L"a"}}) {
    CompactList<std::wstring> list(values);
    EXPECT_EQ(values, list.vector());
    EXPECT_EQ(values.size(), list.size());
    EXPECT_EQ(values.empty(), list.empty());
    EXPECT_EQ(values, Texts(list.begin(), list.end()));
    CompactList<std::wstring> pushed;
    for (const std::wstring& v : values) pushed.push_back(v);
    EXPECT_TRUE(pushed == list);
    EXPECT_TRUE(pushed == values);
  }
}

TEST(CompactListTest, CopiesAreIndependentAndAnEmptiedListIsEmpty) {
  CompactList<std::wstring> first = {L"a", L"b"};
  CompactList<std::wstring> second = first;
  second.push_back(L"c");
  second[0] = L"z";
  EXPECT_EQ((Texts{L"a", L"b"}), first.vector());
  EXPECT_EQ((Texts{L"z", L"b", L"c"}), second.vector());
  second.clear();
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(0u, second.size());
  EXPECT_TRUE(second == Texts{});
  second.push_back(L"d");
  EXPECT_EQ((Texts{L"d"}), second.vector());
  second = Texts{};
  EXPECT_TRUE(second.empty());
  first = first;  // NOLINT: assigning a list to itself keeps it
  EXPECT_EQ((Texts{L"a", L"b"}), first.vector());
}

// A copy holds the very list it was made from until either of the two is changed, through any
// way of changing a list; the other then keeps the values it had.
TEST(CompactListTest, ACopySharesItsListUntilEitherIsChanged) {
  using List = CompactList<std::wstring>;
  const std::function<void(List&)> changes[] = {
      [](List& l) { l[0] = L"z"; },
      [](List& l) { l.at(0) = L"z"; },
      [](List& l) { l.back() = L"z"; },
      [](List& l) { l.push_back(L"z"); },
      [](List& l) { l.edit().front() = L"z"; },
      [](List& l) { l.edit().pop_back(); },
      [](List& l) { l.clear(); },
      [](List& l) { l = Texts{L"z"}; },
  };
  for (const auto& change : changes) {
    for (const bool changeTheCopy : {false, true}) {
      List original = {L"a", L"b"};
      List copy = original;
      const List third = copy;
      ASSERT_TRUE(copy.sharesWith(original));
      change(changeTheCopy ? copy : original);
      EXPECT_EQ((Texts{L"a", L"b"}), (changeTheCopy ? original : copy).vector());
      EXPECT_EQ((Texts{L"a", L"b"}), third.vector());
      EXPECT_FALSE(copy.sharesWith(original));
    }
  }
}

// A definition copied and then changed leaves the copy it came from as it was, in each kind
// of shared or compact value.
TEST_F(CompactValuesTest, ACopiedDefinitionKeepsItsOwnValues) {
  ObjectDefinition original(L"Pipe", L"Line");
  ASSERT_TRUE(original.setProperty(L"layer", L"Pipes", L"Pipes,Water"));
  ASSERT_TRUE(original.setProperty(L"color", L"1", L""));
  const std::wstring layer = original.properties->layer.value.str();
  const Texts allowed = original.properties->layer.allowed.vector();
  ASSERT_FALSE(allowed.empty());
  ObjectDefinition copy = original;
  EXPECT_TRUE(copy.equals(original));
  copy.properties.edit().layer.value = L"Other";
  copy.properties.edit().layer.allowed.push_back(L"More");
  copy.properties.edit().color.colors.clear();
  EXPECT_EQ(layer, original.properties->layer.value.str());
  EXPECT_NE(std::wstring(L"Other"), layer);
  EXPECT_EQ(allowed, original.properties->layer.allowed.vector());
  EXPECT_EQ(1u, original.properties->color.colors.size());
  EXPECT_FALSE(copy.equals(original));
}

// The properties of a type are held only once one is given: a definition that never held them
// reads and compares as one whose group was taken and left unset, and a copy holds its own.
TEST_F(CompactValuesTest, APropertyGroupReadsAsUnsetUntilGivenAndCopiesApart) {
  const ObjectDefinition fresh(L"Label", L"Text");
  EXPECT_FALSE(fresh.properties->textual->textheight.isSet());
  EXPECT_EQ(PropertyState::Unset, fresh.properties->textual->textstyle.state);
  ObjectDefinition taken = fresh;
  taken.properties.edit().textual.edit();
  EXPECT_TRUE(taken.equals(fresh));
  EXPECT_TRUE(fresh.equals(taken));

  ObjectDefinition original = fresh;
  ASSERT_TRUE(original.setProperty(L"textheight", L"2.5", L""));
  EXPECT_FALSE(original.equals(fresh));
  ObjectDefinition copy = original;
  copy.properties.edit().textual.edit().textheight.value = 5.0;
  EXPECT_DOUBLE_EQ(2.5, original.properties->textual->textheight.value);
  ObjectDefinition assigned;
  assigned = original;
  original.properties.edit().textual.edit().textheight.reset();
  EXPECT_DOUBLE_EQ(2.5, assigned.properties->textual->textheight.value);
  EXPECT_TRUE(original.equals(fresh));
  EXPECT_FALSE(fresh.properties->textual->textheight.isSet());
}

}  // namespace
