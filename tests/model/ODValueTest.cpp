/*
 * Checks ODValue, a value of type None, Integer, Real, Character or Point, with its free helpers.
 * It covers conversion on assign, cross-type equality, accessors that throw AcMap::EErrCode codes,
 * and display formatting and parsing. It also covers the varying marker, the looser valuesMatch,
 * bit-exact identity, copying, and ODColumn, which keeps its own type. The helper describe
 * prefixes each result with its type, so a check fails when either the type or the content
 * changes.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/ODValue.h"

namespace {

using T = ODValueType;

// A value of each type for the matrices: None, Integer 7, Real 2.9, Character "12abc",
// Point (1, 2, 3).
ODValue sample(T type) {
  // None falls out of the switch to the default-constructed value.
  switch (type) {
    case T::Integer: return ODValue(7);
    case T::Real: return ODValue(2.9);
    case T::Character: return ODValue(L"12abc");
    case T::Point: return ODValue(AcGePoint3d(1, 2, 3));
    case T::None: break;
  }
  return ODValue();
}

// Reals go through formatValue, giving trimmed texts like "2.5". The other types use asText, so
// the fixed six-decimal form shows for points.
std::wstring describe(const ODValue& v) {
  switch (v.type()) {
    case T::None: return L"none";
    case T::Integer: return L"i:" + v.asText();
    case T::Real: return L"r:" + formatValue(v);
    case T::Character: return L"c:" + v.asText();
    case T::Point: return L"p:" + v.asText();
  }
  return L"?";
}

// When expected is nullptr, thrown holds the code the assignment must throw.
struct AssignCase {
  T target;
  ODValue source;
  const wchar_t* expected;  // description of the result, or nullptr when a code is thrown
  int thrown;
};

TEST(ODValueAssign, MatrixOfConversions) {
  // A None target takes over the source's type. An Integer target truncates toward zero, clamps to
  // the int bounds, turns NaN into 0 and reads a leading integer from text. Point sources into
  // Integer or Real throw 6, as do numbers into a Point. Texts with fewer than three coordinates
  // ("1,2", "123") throw 11. A Real turned into text keeps six decimals.
  const std::vector<AssignCase> cases = {
      {T::None, ODValue(), L"none", 0},
      {T::None, ODValue(7), L"i:7", 0},
      {T::None, ODValue(2.5), L"r:2.5", 0},
      {T::None, ODValue(L"x"), L"c:x", 0},
      {T::None, ODValue(AcGePoint3d(1, 2, 3)), L"p:1.000000,2.000000,3.000000", 0},
      {T::Integer, ODValue(), L"i:0", 0},
      {T::Integer, ODValue(7), L"i:7", 0},
      {T::Integer, ODValue(2.9), L"i:2", 0},
      {T::Integer, ODValue(-2.9), L"i:-2", 0},
      {T::Integer, ODValue(1e300), L"i:2147483647", 0},
      {T::Integer, ODValue(-1e300), L"i:-2147483648", 0},
      {T::Integer, ODValue(std::nan("")), L"i:0", 0},
      {T::Integer, ODValue(L"12abc"), L"i:12", 0},
      {T::Integer, ODValue(L"abc"), L"i:0", 0},
      {T::Integer, ODValue(L"99999999999"), L"i:2147483647", 0},
      {T::Integer, ODValue(AcGePoint3d(1, 2, 3)), nullptr, 6},
      {T::Real, ODValue(), L"r:0.0", 0},
      {T::Real, ODValue(7), L"r:7.0", 0},
      {T::Real, ODValue(2.5), L"r:2.5", 0},
      {T::Real, ODValue(L" 2.5e1x"), L"r:25.0", 0},
      {T::Real, ODValue(L"abc"), L"r:0.0", 0},
      {T::Real, ODValue(AcGePoint3d(1, 2, 3)), nullptr, 6},
      {T::Character, ODValue(), L"c:", 0},
      {T::Character, ODValue(7), L"c:7", 0},
      {T::Character, ODValue(2.5), L"c:2.500000", 0},
      {T::Character, ODValue(L"Abc"), L"c:Abc", 0},
      {T::Character, ODValue(AcGePoint3d(1, 2, 3)), L"c:1.000000,2.000000,3.000000", 0},
      {T::Point, ODValue(), L"p:0.000000,0.000000,0.000000", 0},
      {T::Point, ODValue(7), nullptr, 6},
      {T::Point, ODValue(2.5), nullptr, 6},
      {T::Point, ODValue(L"1,2"), nullptr, 11},
      {T::Point, ODValue(L"123"), nullptr, 11},
      {T::Point, ODValue(L"1,2,3"), L"p:1.000000,2.000000,3.000000", 0},
      {T::Point, ODValue(L"1,2,3,4"), L"p:1.000000,2.000000,4.000000", 0},
      {T::Point, ODValue(L"a,b,c"), L"p:0.000000,0.000000,0.000000", 0},
      {T::Point, ODValue(AcGePoint3d(4, 5, 6)), L"p:4.000000,5.000000,6.000000", 0},
  };
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "target " << static_cast<int>(c.target) << " source " << describe(c.source));
    ODValue target(c.target);
    const std::wstring before = describe(target);
    // A throwing assignment must leave the target exactly as describe saw it before.
    if (c.expected == nullptr) {
      try {
        target.assign(c.source);
        // Reached only when assign returned without throwing.
        ADD_FAILURE() << "no code thrown";
      } catch (AcMap::EErrCode code) {
        EXPECT_EQ(c.thrown, static_cast<int>(code));
      }
      EXPECT_EQ(before, describe(target)) << "a failed assignment changes nothing";
    } else {
      target.assign(c.source);
      EXPECT_EQ(std::wstring(c.expected), describe(target));
    }
  }
}

TEST(ODValueAssign, TextlessCharacterSource) {
  ODValue filled(L"kept");
  // A Character source with no text keeps the filled target's text. A None target becomes a
  // Character that still has no text.
  filled.assign(ODValue(T::Character));
  EXPECT_EQ(L"kept", filled.asText());

  ODValue none;
  none.assign(ODValue(T::Character));
  EXPECT_EQ(T::Character, none.type());
  EXPECT_FALSE(none.hasText());
  EXPECT_EQ(L"", none.asText());
}

struct EqualsCase {
  ODValue a;
  ODValue b;
  bool equal;
};

TEST(ODValueEquals, MatrixBothWays) {
  const double nan = std::nan("");
  // None equals everything. Integer and Real compare numerically, and numbers compare with text
  // through its leading number, so "abc" equals 0. NaN equals nothing. Texts compare with case.
  // Text against a point reads its coordinates, but "1,2" does not equal (1,2,0). Numbers never
  // equal points, and points compare exactly.
  const std::vector<EqualsCase> cases = {
      {ODValue(), ODValue(), true},
      {ODValue(), ODValue(5), true},
      {ODValue(), ODValue(L"x"), true},
      {ODValue(), ODValue(AcGePoint3d(1, 2, 3)), true},
      {ODValue(5), ODValue(5), true},
      {ODValue(5), ODValue(6), false},
      {ODValue(5), ODValue(5.0), true},
      {ODValue(5), ODValue(5.5), false},
      {ODValue(5), ODValue(L"5"), true},
      {ODValue(0), ODValue(L"abc"), true},
      {ODValue(5), ODValue(AcGePoint3d(5, 5, 5)), false},
      {ODValue(2.5), ODValue(2.5), true},
      {ODValue(2.5), ODValue(L"2.5"), true},
      {ODValue(2.5), ODValue(L"2.50001"), false},
      {ODValue(nan), ODValue(nan), false},
      {ODValue(2.0), ODValue(AcGePoint3d(2, 2, 2)), false},
      {ODValue(L"Abc"), ODValue(L"abc"), false},
      {ODValue(L"abc"), ODValue(L"abc"), true},
      {ODValue(T::Character), ODValue(L""), true},
      {ODValue(L"1,2,3"), ODValue(AcGePoint3d(1, 2, 3)), true},
      {ODValue(L"1, 2, 3"), ODValue(AcGePoint3d(1, 2, 3)), true},
      {ODValue(L"1,2"), ODValue(AcGePoint3d(1, 2, 0)), false},
      {ODValue(L"1,2,3,4"), ODValue(AcGePoint3d(1, 2, 3)), true},
      {ODValue(AcGePoint3d(1, 2, 3)), ODValue(AcGePoint3d(1, 2, 3)), true},
      {ODValue(AcGePoint3d(1, 2, 3)), ODValue(AcGePoint3d(1, 2, 3.0000001)), false},
  };
  for (const EqualsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << describe(c.a) << " vs " << describe(c.b));
    // Each case runs in both orders, and notEquals must be the exact negation.
    EXPECT_EQ(c.equal, c.a.equals(c.b));
    EXPECT_EQ(c.equal, c.b.equals(c.a));
    EXPECT_EQ(!c.equal, c.a.notEquals(c.b));
  }
}

TEST(ODValueAccessors, RaisesWhereConversionIsImpossible) {
  struct Case {
    T type;
    int asInt, asReal, asPoint, asText;  // code thrown, 0 for none
  };
  // A None gives 0 from asInt but throws 6 from the others. "12abc" throws 11 as a point because
  // it lacks three coordinates. A Point throws 6 as an int or real.
  const Case cases[] = {
      {T::None, 0, 6, 6, 6},       {T::Integer, 0, 0, 6, 0}, {T::Real, 0, 0, 6, 0},
      {T::Character, 0, 0, 11, 0}, {T::Point, 6, 6, 0, 0},
  };
  // Returns the AcMap::EErrCode thrown, or 0 when nothing is thrown; other exception types pass
  // through.
  auto codeOf = [](auto call) {
    try {
      call();
    } catch (AcMap::EErrCode code) {
      return static_cast<int>(code);
    }
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const ODValue v = sample(c.type);
    EXPECT_EQ(c.asInt, codeOf([&] { v.asInt(); }));
    EXPECT_EQ(c.asReal, codeOf([&] { v.asReal(); }));
    EXPECT_EQ(c.asPoint, codeOf([&] { v.asPoint(); }));
    EXPECT_EQ(c.asText, codeOf([&] { v.asText(); }));
  }
  EXPECT_EQ(2, ODValue(2.9).asInt());
  EXPECT_EQ(12, ODValue(L"12abc").asInt());
  EXPECT_EQ(0, ODValue().asInt());
}

TEST(ODValueText, HugeNumbersFormatWithoutLoss) {
  // The full fixed text of -DBL_MAX has sign, 309 digits and ".000000", with its exact leading
  // decimal digits.
  const std::wstring real = ODValue(-DBL_MAX).asText();
  EXPECT_GT(real.size(), 300u);
  EXPECT_EQ(L"-179769313486231570814527423731704356798070", real.substr(0, 43));
  EXPECT_EQ(L".000000", real.substr(real.size() - 7));

  ODValue point(T::Point);
  // A varying point's text exceeds 900 characters with exactly two commas, and it still parses
  // back to an equal point.
  setVarying(point);
  const std::wstring text = point.asText();
  EXPECT_GT(text.size(), 900u);
  EXPECT_EQ(2, std::count(text.begin(), text.end(), L','));
  EXPECT_TRUE(point.equals(ODValue(text))) << "the text reads back as the same point";

  // formatValue keeps ".0" even for DBL_MAX's full integer text.
  const std::wstring shown = formatValue(ODValue(DBL_MAX));
  EXPECT_EQ(L".0", shown.substr(shown.size() - 2));
}

TEST(ODValueText, TextsAreOwnedByTheCaller) {
  // The first text keeps its content after a second, temporary value produces its own.
  const ODValue a(1.5);
  const std::wstring first = a.asText();
  const std::wstring second = ODValue(2.5).asText();
  EXPECT_EQ(L"1.500000", first);
  EXPECT_EQ(L"2.500000", second);
}

TEST(ODValueFormat, DisplayTexts) {
  // None shows as empty text. Reals lose trailing zeros but keep one decimal, so 1e-13, fixed to
  // 0.000000, shows "0.0". Points keep six decimals.
  const std::vector<std::pair<ODValue, std::wstring>> cases = {
      {ODValue(), L""},
      {ODValue(-12), L"-12"},
      {ODValue(2.5), L"2.5"},
      {ODValue(3.0), L"3.0"},
      {ODValue(0.1), L"0.1"},
      {ODValue(1e-13), L"0.0"},
      {ODValue(L"Text"), L"Text"},
      {ODValue(AcGePoint3d(1, 2.5, -3)), L"1.000000,2.500000,-3.000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(text, formatValue(value));
}

TEST(ODValueFormat, StripTrailingZeros) {
  // Trailing zeros are stripped down to one digit after the point. "3." has no digit to keep and
  // stays, and "100" has no point and is untouched.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"100", L"100"}, {L"2.500", L"2.5"}, {L"3.000", L"3.0"},
      {L"3.", L"3."},   {L"0.0", L"0.0"},   {L"10.010", L"10.01"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(out, stripTrailingZeros(in)) << in;
}

TEST(ODValueParse, NeverThrowsAndKeepsTheAskedType) {
  struct Case {
    T type;
    const wchar_t* text;
    const wchar_t* expected;
  };
  // A Point text with too few coordinates or a space before a comma yields Integer 0 instead of
  // throwing. "inf" reads as 0.0, and a None type ignores the text.
  const Case cases[] = {
      {T::Integer, L"42x", L"i:42"},    {T::Integer, L"", L"i:0"},
      {T::Real, L"-1.25", L"r:-1.25"},  {T::Real, L"inf", L"r:0.0"},
      {T::Character, L"abc", L"c:abc"}, {T::Point, L"1, 2, 3", L"p:1.000000,2.000000,3.000000"},
      {T::Point, L"1,2", L"i:0"},       {T::Point, L"1 ,2,3", L"i:0"},
      {T::None, L"7", L"none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type));
    EXPECT_EQ(std::wstring(c.expected), describe(parseValue(c.type, c.text)));
  }
}

TEST(ODValueVarying, MarkersPerType) {
  // Marking keeps the value's type, and isVarying then detects the mark.
  for (T type : {T::Integer, T::Real, T::Character, T::Point}) {
    SCOPED_TRACE(static_cast<int>(type));
    ODValue v = sample(type);
    EXPECT_FALSE(isVarying(v));
    setVarying(v);
    EXPECT_EQ(type, v.type());
    EXPECT_TRUE(isVarying(v));
  }
  ODValue text(T::Character);
  setVarying(text);
  // The Character marker is "*VARYING*"; the lower-case text is not taken as the marker.
  EXPECT_EQ(L"*VARYING*", text.asText());
  EXPECT_FALSE(isVarying(ODValue(L"*varying*")));
  // The Integer marker reads back as INT_MAX.
  EXPECT_EQ(INT_MAX, [] {
    ODValue v(T::Integer);
    setVarying(v);
    return v.asInt();
  }());

  // A None can carry the mark without changing type.
  ODValue none;
  setVarying(none);
  EXPECT_EQ(T::None, none.type());
  EXPECT_TRUE(isVarying(none));
}

TEST(ODValueMatch, MergeComparison) {
  // Unlike equals, valuesMatch ignores text case. It keeps 5 and 5.0 apart and accepts points
  // within a tolerance between 1e-12 and 0.001.
  EXPECT_TRUE(valuesMatch(ODValue(L"Abc"), ODValue(L"abc")));
  EXPECT_FALSE(ODValue(L"Abc").equals(ODValue(L"abc")));
  EXPECT_FALSE(valuesMatch(ODValue(5), ODValue(5.0)));
  EXPECT_TRUE(valuesMatch(ODValue(5), ODValue(5)));
  EXPECT_TRUE(valuesMatch(ODValue(), ODValue()));
  EXPECT_TRUE(valuesMatch(ODValue(AcGePoint3d(1, 2, 3)), ODValue(AcGePoint3d(1, 2, 3 + 1e-12))));
  EXPECT_FALSE(valuesMatch(ODValue(AcGePoint3d(1, 2, 3)), ODValue(AcGePoint3d(1, 2, 3.001))));
}

// Identical means the same type and content bit for bit, unlike equals.
TEST(ODValueIdentical, SameTypeAndContentOnly) {
  // A null pointer gives a Character with no text, which is not the same as empty text.
  const ODValue noText(static_cast<const wchar_t*>(nullptr));
  struct Case {
    ODValue a, b;
    bool identical;
  };
  // Type must match, so 5 and 5.0, or None and Integer, differ. 0.0 and -0.0 differ in their bits,
  // and points compare exactly.
  const std::vector<Case> cases = {
      {ODValue(5), ODValue(5), true},
      {ODValue(5), ODValue(6), false},
      {ODValue(5), ODValue(5.0), false},
      {ODValue(2.5), ODValue(2.5), true},
      {ODValue(0.0), ODValue(-0.0), false},
      {ODValue(L"Abc"), ODValue(L"Abc"), true},
      {ODValue(L"Abc"), ODValue(L"abc"), false},
      {ODValue(L""), noText, false},
      {noText, noText, true},
      {ODValue(AcGePoint3d(1, 2, 3)), ODValue(AcGePoint3d(1, 2, 3)), true},
      {ODValue(AcGePoint3d(1, 2, 3)), ODValue(AcGePoint3d(1, 2, 3 + 1e-12)), false},
      {ODValue(), ODValue(T::Integer), false},
      {ODValue(), ODValue(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.identical(c.b), c.identical) << formatValue(c.a) << " / " << formatValue(c.b);
    EXPECT_EQ(c.b.identical(c.a), c.identical);
  }
}

TEST(ODValueCopy, CopiesContentAndType) {
  // Changing a after the copy leaves b's text. Plain assignment to c takes b's type, unlike
  // assign, which converts.
  ODValue a(L"text");
  ODValue b = a;
  a.assignText(L"changed");
  EXPECT_EQ(L"text", b.asText());
  ODValue c(5);
  c = b;
  EXPECT_EQ(T::Character, c.type());
}

TEST(ODColumn, KeepsItsTypeAndTakesTheOtherName) {
  // Each setter converts to the column's own type and returns that type: 2.9 → 2 and "12abc" → 12.
  ODColumn column(L"height", T::Integer);
  EXPECT_EQ(T::Integer, column.setReal(2.9));
  EXPECT_EQ(2, column.value().asInt());
  EXPECT_EQ(T::Integer, column.setText(L"12abc"));
  EXPECT_EQ(12, column.value().asInt());

  ODColumn source(L"other", T::Real);
  source.setReal(-3.5);
  // assign takes the source's name but converts its value to the column's type: -3.5 → -3.
  column.assign(source);
  EXPECT_EQ(L"other", column.name());
  EXPECT_EQ(T::Integer, column.type());
  EXPECT_EQ(-3, column.value().asInt());

  // A default column has no type of its own and takes the source's.
  ODColumn empty;
  empty.assign(source);
  EXPECT_EQ(T::Real, empty.type());

  ODColumn point(L"at", T::Point);
  // A Real into a Point throws 6 and leaves both name and value.
  EXPECT_THROW(point.assign(source), AcMap::EErrCode);
  EXPECT_EQ(L"at", point.name()) << "a failed assignment keeps the name too";
  EXPECT_THROW(point.setInt(1), AcMap::EErrCode);
  // Text "4,5,6" parses into the column's point.
  EXPECT_EQ(T::Point, point.setText(L"4,5,6"));
  EXPECT_EQ(5.0, point.value().asPoint().y);
}

}  // namespace
