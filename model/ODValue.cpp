/*
 * Implements ODValue, a tagged value that holds an integer, real, text, point or nothing (None),
 * plus the column and comparison helpers built on it. assign converts the source into the target's
 * existing type, so a typed value never changes type, while a None target takes the source whole;
 * the as* readers apply the same conversions. The comparisons differ in strictness. equals
 * converts across types and lets None match anything. identical demands the same type and the same
 * bits. valuesMatch demands the same type but ignores text case and compares points within a
 * tolerance. setVarying and isVarying write and recognise one sentinel per type.
 */
#include "model/ODValue.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>

#include "model/NumberText.h"
#include "model/TextUtil.h"

const wchar_t* const VaryingText = L"*VARYING*";

namespace {

const std::wstring kEmpty;

std::wstring pointText(const AcGePoint3d& p) {
  return formatFixed(p.x, 6) + L',' + formatFixed(p.y, 6) + L',' + formatFixed(p.z, 6);
}

// The lenient point text of assignments: the numbers before the first comma, between the
// first and the last comma, and after the last comma.
AcGePoint3d parsePointText(const std::wstring& text) {
  const size_t first = text.find(L',');
  const size_t last = text.rfind(L',');
  // Fewer than two commas throws: "1,2" (one comma) and "12" (no comma, both finds give npos) both
  // make first equal last. With more than two commas, the middle slice is read only for its
  // leading number, so "1,2,3,4" gives (1, 2, 4).
  if (first == last) throw AcMap::kErrNotFound;
  return {parseLeadingReal(text.substr(0, first)),
          parseLeadingReal(text.substr(first + 1, last - first - 1)),
          parseLeadingReal(text.substr(last + 1))};
}

// The strict point text of comparisons and user input: exactly three numbers.
bool scanPoint(const std::wstring& text, AcGePoint3d& point) {
  double xyz[3] = {0.0, 0.0, 0.0};
  // All three numbers must be read, so "1,2" scans only 2 numbers and fails.
  if (scanPointText(text, xyz) != 3) return false;
  point.set(xyz[0], xyz[1], xyz[2]);
  return true;
}

bool samePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The point sentinel that setVarying writes and isVarying looks for.
const AcGePoint3d kVaryingPoint(DBL_MAX, DBL_MAX, DBL_MAX);

}  // namespace

ODValue::ODValue(int value) : int_(value), type_(ODValueType::Integer) {}
ODValue::ODValue(double value) : real_(value), type_(ODValueType::Real) {}
ODValue::ODValue(const wchar_t* text) : type_(ODValueType::Character) {
  if (text != nullptr) text_ = text;
}
ODValue::ODValue(const std::wstring& text) : text_(text), type_(ODValueType::Character) {}
ODValue::ODValue(const AcGePoint3d& point) : point_(point), type_(ODValueType::Point) {}
// Types beyond Point become None.
ODValue::ODValue(ODValueType type) : type_(type <= ODValueType::Point ? type : ODValueType::None) {}

const std::wstring& ODValue::textOrEmpty() const { return text_ ? *text_ : kEmpty; }

ODValue& ODValue::assign(const ODValue& source) {
  // A None source leaves the target unchanged, whatever the target's type.
  if (source.type_ == ODValueType::None) return *this;
  switch (type_) {
    // Only an untyped target takes the source's type along with its value.
    case ODValueType::None: *this = source; break;
    case ODValueType::Integer:
      switch (source.type_) {
        case ODValueType::Integer: int_ = source.int_; break;
        // Reals truncate toward zero and saturate: -2.9 becomes -2, and 1e12 becomes INT_MAX.
        case ODValueType::Real: int_ = truncateToInt(source.real_); break;
        // Only a leading integer is read from text, so "42 m" gives 42 and "abc" gives 0.
        case ODValueType::Character: int_ = parseLeadingInt(source.textOrEmpty()); break;
        default: throw AcMap::kErrTypeMismatch;
      }
      break;
    case ODValueType::Real:
      switch (source.type_) {
        case ODValueType::Integer: real_ = source.int_; break;
        case ODValueType::Real: real_ = source.real_; break;
        case ODValueType::Character: real_ = parseLeadingReal(source.textOrEmpty()); break;
        default: throw AcMap::kErrTypeMismatch;
      }
      break;
    case ODValueType::Character:
      if (source.type_ != ODValueType::Character) {
        // Any non-text source is stored as its text form; for example, Real 1.5 is stored as
        // "1.500000".
        text_ = source.asText();
      } else if (source.text_) {
        // A text source without text leaves the target's text as it was.
        text_ = source.text_;
      }
      break;
    case ODValueType::Point:
      switch (source.type_) {
        // Text goes through the lenient comma split, which throws when the text has fewer than two
        // commas.
        case ODValueType::Character: point_ = parsePointText(source.textOrEmpty()); break;
        case ODValueType::Point: point_ = source.point_; break;
        default: throw AcMap::kErrTypeMismatch;
      }
      break;
  }
  return *this;
}

ODValue& ODValue::assignInt(int value) { return assign(ODValue(value)); }
ODValue& ODValue::assignReal(double value) { return assign(ODValue(value)); }
ODValue& ODValue::assignText(const std::wstring& text) { return assign(ODValue(text)); }
ODValue& ODValue::assignPoint(const AcGePoint3d& point) { return assign(ODValue(point)); }

int ODValue::asInt() const {
  switch (type_) {
    case ODValueType::Integer: return int_;
    case ODValueType::Real: return truncateToInt(real_);
    case ODValueType::Character: return parseLeadingInt(textOrEmpty());
    case ODValueType::Point: throw AcMap::kErrTypeMismatch;
    // None reads as 0 here, whereas asReal, asPoint and asText throw for it.
    case ODValueType::None: break;
  }
  return 0;
}

double ODValue::asReal() const {
  switch (type_) {
    case ODValueType::Integer: return int_;
    case ODValueType::Real: return real_;
    case ODValueType::Character: return parseLeadingReal(textOrEmpty());
    default: throw AcMap::kErrTypeMismatch;
  }
}

AcGePoint3d ODValue::asPoint() const {
  switch (type_) {
    case ODValueType::Point: return point_;
    case ODValueType::Character: return parsePointText(textOrEmpty());
    default: throw AcMap::kErrTypeMismatch;
  }
}

std::wstring ODValue::asText() const {
  switch (type_) {
    case ODValueType::Character: return textOrEmpty();
    case ODValueType::Integer: return formatInt(int_);
    case ODValueType::Real: return formatFixed(real_, 6);
    case ODValueType::Point: return pointText(point_);
    case ODValueType::None: break;
  }
  // Reached only for None.
  throw AcMap::kErrTypeMismatch;
}

bool ODValue::equals(const ODValue& other) const {
  // None matches anything, including another None.
  if (type_ == ODValueType::None || other.type_ == ODValueType::None) return true;
  // Order the pair so that each mixed case is written once.
  const ODValue& a = type_ <= other.type_ ? *this : other;
  const ODValue& b = type_ <= other.type_ ? other : *this;
  switch (a.type_) {
    case ODValueType::Integer:
      switch (b.type_) {
        case ODValueType::Integer: return a.int_ == b.int_;
        case ODValueType::Real: return static_cast<double>(a.int_) == b.real_;
        // Integer 3 equals the text "3 units", since only the text's leading integer is read.
        case ODValueType::Character: return a.int_ == parseLeadingInt(b.textOrEmpty());
        // An integer never equals a point.
        default: return false;
      }
    case ODValueType::Real:
      switch (b.type_) {
        case ODValueType::Real: return a.real_ == b.real_;
        case ODValueType::Character: return a.real_ == parseLeadingReal(b.textOrEmpty());
        default: return false;
      }
    case ODValueType::Character:
      if (b.type_ == ODValueType::Character) return a.textOrEmpty() == b.textOrEmpty();
      {
        AcGePoint3d point;
        // Text compared with a point must scan as exactly three numbers, and each coordinate must
        // then match exactly.
        return scanPoint(a.textOrEmpty(), point) && samePoint(point, b.point_);
      }
    // Reached only when both values are points.
    case ODValueType::Point: return samePoint(a.point_, b.point_);
    case ODValueType::None: break;
  }
  return true;
}

bool ODValue::identical(const ODValue& other) const {
  if (type_ != other.type_) return false;
  // Comparing bits tells 0.0 from -0.0 and lets a NaN equal its own bit pattern, which == does
  // not.
  const auto sameBits = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  switch (type_) {
    case ODValueType::Integer: return int_ == other.int_;
    case ODValueType::Real: return sameBits(real_, other.real_);
    case ODValueType::Character: return text_ == other.text_;
    case ODValueType::Point:
      return sameBits(point_.x, other.point_.x) && sameBits(point_.y, other.point_.y) &&
             sameBits(point_.z, other.point_.z);
    case ODValueType::None: break;
  }
  return true;
}

bool valuesMatch(const ODValue& a, const ODValue& b) {
  // Unlike equals, values of different types never match, and None matches only None.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case ODValueType::Integer: return a.asInt() == b.asInt();
    case ODValueType::Real: return a.asReal() == b.asReal();
    case ODValueType::Character: return equalsNoCase(a.characterText(), b.characterText());
    // Points match within the global tolerance rather than exactly.
    case ODValueType::Point: return a.asPoint().isEqualTo(b.asPoint(), AcGeContext::gTol);
    case ODValueType::None: break;
  }
  return true;
}

void setVarying(ODValue& value) {
  switch (value.type()) {
    // Each sentinel is written through assign, so the value keeps its type.
    case ODValueType::Integer: value.assignInt(INT_MAX); break;
    case ODValueType::Real: value.assignReal(DBL_MAX); break;
    case ODValueType::Character: value.assignText(VaryingText); break;
    case ODValueType::Point: value.assignPoint(kVaryingPoint); break;
    case ODValueType::None: break;
  }
}

bool isVarying(const ODValue& value) {
  switch (value.type()) {
    case ODValueType::Integer: return value.asInt() == INT_MAX;
    case ODValueType::Real: return value.asReal() == DBL_MAX;
    case ODValueType::Character: return value.asText() == VaryingText;
    case ODValueType::Point: return value.asPoint().isEqualTo(kVaryingPoint, AcGeContext::gTol);
    case ODValueType::None: break;
  }
  // A None value counts as varying.
  return true;
}

std::wstring formatValue(const ODValue& value) {
  switch (value.type()) {
    // Twelve decimals with trailing zeros cut: 1.5 gives "1.5", and 2.0 gives "2.0".
    case ODValueType::Real: return stripTrailingZeros(formatFixed(value.asReal(), 12));
    case ODValueType::None: return L"";
    default: return value.asText();
  }
}

std::wstring stripTrailingZeros(const std::wstring& text) {
  const size_t point = text.find(L'.');
  if (point == std::wstring::npos) return text;
  size_t end = text.size();
  while (end > point + 2 && text[end - 1] == L'0') --end;
  return text.substr(0, end);
}

ODValue parseValue(ODValueType type, const std::wstring& text) {
  switch (type) {
    case ODValueType::Integer: return ODValue(parseLeadingInt(text));
    case ODValueType::Real: return ODValue(parseLeadingReal(text));
    case ODValueType::Character: return ODValue(text);
    case ODValueType::Point: {
      AcGePoint3d point;
      // A text that does not scan as three numbers gives Integer 0, not a Point value.
      return scanPoint(text, point) ? ODValue(point) : ODValue(0);
    }
    case ODValueType::None: break;
  }
  return ODValue();
}

ODColumn& ODColumn::assign(const ODColumn& other) {
  // The other value is converted into this column's existing type, and then the name is copied.
  value_.assign(other.value_);
  name_ = other.name_;
  return *this;
}

// Returns the value's type afterwards, which stays the column's own type unless that type was
// None.
ODValueType ODColumn::setInt(int value) { return value_.assignInt(value).type(); }
ODValueType ODColumn::setReal(double value) { return value_.assignReal(value).type(); }
ODValueType ODColumn::setText(const std::wstring& text) { return value_.assignText(text).type(); }
ODValueType ODColumn::setPoint(const AcGePoint3d& point) {
  return value_.assignPoint(point).type();
}

bool identicalColumns(const std::vector<ODColumn>& a, const std::vector<ODColumn>& b) {
  // Columns are compared position by position, so the same columns in a different order differ.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].identical(b[i])) return false;
  return true;
}
