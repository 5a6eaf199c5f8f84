#pragma once
// The graphic properties that a described object prescribes for its entities: a state (not
// given, one value, a list of allowed values, a range), the value used when an entity is
// drawn or restored, and the allowed values. Colours are lists of colour specifications.
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "gescl3d.h"
#include "model/CompactList.h"
#include "model/SharedText.h"
#include "model/Tolerance.h"

enum class PropertyState : std::uint8_t { Unset = 0, Single = 1, List = 2, Range = 3 };

// The unset text value, and the value that asks the user when an object is drawn.
inline constexpr const wchar_t* UnsetText = L"*";
// The unset block scale: all three factors the most negative double.
inline const AcGeScale3d UnsetScale(-DBL_MAX, -DBL_MAX, -DBL_MAX);

// The unset value and the order of each value type.
template <class V>
struct PropertyTraits;

template <>
struct PropertyTraits<double> {
  static double unset() { return -DBL_MAX; }
  static bool isUnset(double v) { return v == unset(); }
  static bool less(double a, double b) { return a < b; }
};

template <>
struct PropertyTraits<std::wstring> {
  static std::wstring unset() { return UnsetText; }
  static bool isUnset(const std::wstring& v) { return v == UnsetText; }
  // Texts are ordered by character code, case included (their equality ignores case).
  static bool less(const std::wstring& a, const std::wstring& b) { return a < b; }
};

template <>
struct PropertyTraits<std::uint8_t> {
  static std::uint8_t unset() { return 254; }
  static bool isUnset(std::uint8_t v) { return v == unset(); }
  static bool less(std::uint8_t a, std::uint8_t b) { return a < b; }
};

// MText attachment and Text justification codes.
template <>
struct PropertyTraits<int> {
  static int unset() { return -2; }
  static bool isUnset(int v) { return v == unset(); }
  static bool less(int a, int b) { return a < b; }
};

// Lineweights need their own unset value: -2 is ByBlock.
struct LineweightTraits : PropertyTraits<int> {
  static int unset() { return -2147483647; }
  static bool isUnset(int v) { return v == unset(); }
};

template <>
struct PropertyTraits<AcGeScale3d> {
  static AcGeScale3d unset() { return UnsetScale; }
  static bool isUnset(const AcGeScale3d& v) { return v.isEqualTo(UnsetScale, AcGeContext::gTol); }
  // A scale is smaller than another only when each of its factors is.
  static bool less(const AcGeScale3d& a, const AcGeScale3d& b) {
    return a.sx < b.sx && a.sy < b.sy && a.sz < b.sz;
  }
};

// How a property keeps its value: texts are shared, since most are copies or unset.
template <class V>
struct StoredValue {
  using Type = V;
};
template <>
struct StoredValue<std::wstring> {
  using Type = SharedText;
};

template <class V, class Traits = PropertyTraits<V>>
struct ObjectProperty {
  using ValueType = V;

  ObjectProperty() = default;
  explicit ObjectProperty(const V& v) : state(PropertyState::Single), value(v) {}

  static V unsetValue() { return Traits::unset(); }
  static bool isUnsetValue(const V& v) { return Traits::isUnset(v); }

  // Given, and not holding the unset value.
  bool isSet() const { return state != PropertyState::Unset && !Traits::isUnset(value); }

  // Whether an entity's value conforms: the value itself (within LUPREC, texts without
  // case), any list entry, anything between the range's bounds (both included), anything
  // when the property holds the unset value.
  bool accepts(const V& candidate) const {
    if (Traits::isUnset(value)) return true;
    if (valuesEqualWithinLuprec(candidate, value)) return true;
    if (state == PropertyState::List) {
      for (const V& entry : allowed)
        if (Traits::isUnset(entry) || valuesEqualWithinLuprec(entry, candidate)) return true;
      return false;
    }
    if (state == PropertyState::Range && !allowed.empty()) {
      const V& lo = allowed.front();
      const V& hi = allowed.back();
      if (!valuesEqualWithinLuprec(candidate, lo) && !Traits::less(lo, candidate)) return false;
      return valuesEqualWithinLuprec(candidate, hi) || Traits::less(candidate, hi);
    }
    return false;
  }

  bool equals(const ObjectProperty& other) const {
    return state == other.state && valuesEqualWithinLuprec(value, other.value) &&
           listsEqualWithinLuprec(allowed.vector(), other.allowed.vector());
  }
  bool operator==(const ObjectProperty& other) const { return equals(other); }
  bool operator!=(const ObjectProperty& other) const { return !equals(other); }

  // Back to Unset with the unset value and no allowed values.
  void reset() { *this = ObjectProperty(); }

  PropertyState state = PropertyState::Unset;
  typename StoredValue<V>::Type value = Traits::unset();
  CompactList<V> allowed;
};

using RealProperty = ObjectProperty<double>;
using TextProperty = ObjectProperty<std::wstring>;
using ByteProperty = ObjectProperty<std::uint8_t>;
using IntProperty = ObjectProperty<int>;
using LineweightProperty = ObjectProperty<int, LineweightTraits>;
using ScaleProperty = ObjectProperty<AcGeScale3d>;

// One colour: one ACI index (0 ByBlock, 256 ByLayer, -1 none for a background colour),
// three RGB components, or nothing (ask the user when the object is drawn).
using ColorSpec = std::vector<int>;

// The colours of an object: the first is applied, every one is accepted. Empty when the
// description gives no colour.
struct ColorProperty {
  // The same colours in the same order, each with the same integers.
  bool equals(const ColorProperty& other) const { return colors == other.colors; }
  bool operator==(const ColorProperty& other) const { return equals(other); }
  bool operator!=(const ColorProperty& other) const { return !equals(other); }
  void reset() { colors.clear(); }

  CompactList<ColorSpec> colors;
};

// "None", "ByBlock", "ByLayer", "7", "(255 0 0)"; "" for an empty colour.
std::wstring colorSpecToText(const ColorSpec& color);
