#pragma once
// The typed value of the Object Data layer. An assignment converts the incoming value into
// the type the target already has, so a record column keeps the type of its table column.
// Conversions that cannot be made throw an AcMap::EErrCode by value.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acmap.h"
#include "gepnt3d.h"

enum class ODValueType : std::uint32_t {
  None = 0,
  Integer = 1,
  Real = 2,
  Character = 3,
  Point = 4
};

class ODValue {
 public:
  ODValue() = default;
  explicit ODValue(int value);
  explicit ODValue(double value);
  // A Character value; a null text gives a Character value without text.
  explicit ODValue(const wchar_t* text);
  explicit ODValue(const std::wstring& text);
  explicit ODValue(const AcGePoint3d& point);
  // The typed zero: Integer 0, Real 0.0, Point (0, 0, 0), Character without text, None.
  explicit ODValue(ODValueType type);

  // Copying copies the type and the content. To write into an existing value with its
  // type kept, use assign.
  ODValue(const ODValue&) = default;
  ODValue& operator=(const ODValue&) = default;

  // Assignment with conversion into this value's type (a None value takes the source's
  // type). Throws 6 between a point and a number, 11 for a malformed point text; the value
  // is unchanged after a throw.
  ODValue& assign(const ODValue& source);
  ODValue& assignInt(int value);
  ODValue& assignReal(double value);
  ODValue& assignText(const std::wstring& text);
  ODValue& assignPoint(const AcGePoint3d& point);

  ODValueType type() const { return type_; }
  // False only for a Character value that has no text at all.
  bool hasText() const { return type_ != ODValueType::Character || text_.has_value(); }

  int asInt() const;            // Point throws 6; None gives 0
  double asReal() const;        // Point and None throw 6
  AcGePoint3d asPoint() const;  // Integer, Real and None throw 6; bad text throws 11
  std::wstring asText() const;  // None throws 6
  // A Character value's text, empty when it has none; asText without the copy.
  const std::wstring& characterText() const { return textOrEmpty(); }

  // Exact cross-type equality; None equals everything.
  bool equals(const ODValue& other) const;
  bool notEquals(const ODValue& other) const { return !equals(other); }
  // The very same value: same type and content, bit for bit, and for a Character value the
  // same presence of a text.
  bool identical(const ODValue& other) const;

 private:
  const std::wstring& textOrEmpty() const;

  int int_ = 0;
  double real_ = 0.0;
  AcGePoint3d point_;
  std::optional<std::wstring> text_;  // only Character values hold a text
  ODValueType type_ = ODValueType::None;
};

// The marker of a Character field whose selected entities differ.
extern const wchar_t* const VaryingText;

// Equality used to merge the values of several entities: same type, texts without case,
// points within the geometry tolerance.
bool valuesMatch(const ODValue& a, const ODValue& b);
// Assigns the VARYING marker of the value's own type; a None value is left alone.
void setVarying(ODValue& value);
// The value holds its type's marker; a None value counts as VARYING.
bool isVarying(const ODValue& value);
// Display text: Integer "%i", Real "%.12lf" without trailing zeros, Point "%lf,%lf,%lf".
std::wstring formatValue(const ODValue& value);
std::wstring stripTrailingZeros(const std::wstring& text);
// A new value of the given type from user text; never throws. A point text without
// exactly three numbers gives the Integer 0.
ODValue parseValue(ODValueType type, const std::wstring& text);

// A named column of a stored table definition or of a record.
class ODColumn {
 public:
  ODColumn() = default;
  ODColumn(std::wstring name, ODValueType type) : name_(std::move(name)), value_(type) {}

  const std::wstring& name() const { return name_; }
  ODValueType type() const { return value_.type(); }
  const ODValue& value() const { return value_; }
  ODValue& value() { return value_; }

  // The same name, case included, and an identical value.
  bool identical(const ODColumn& other) const {
    return name_ == other.name_ && value_.identical(other.value_);
  }

  // Takes the other column's name and converts its value into this column's type.
  ODColumn& assign(const ODColumn& other);
  ODValueType setInt(int value);
  ODValueType setReal(double value);
  ODValueType setText(const std::wstring& text);
  ODValueType setPoint(const AcGePoint3d& point);

 private:
  std::wstring name_;
  ODValue value_;
};

// The same columns in the same order, each identical.
bool identicalColumns(const std::vector<ODColumn>& a, const std::vector<ODColumn>& b);
