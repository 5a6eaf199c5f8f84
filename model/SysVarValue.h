#pragma once
// A snapshot of one host system variable: its name, the kind of value the host keeps for it
// and the value. Records are plain values; they are read from the host, written back and
// shown as text.
#include <cstdint>
#include <string>

#include "gepnt3d.h"

enum class SysVarKind : std::uint32_t {
  NotRead = 0,
  Long = 1,     // RTLONG
  Point2d = 2,  // RTPOINT
  Point3d = 3,  // RT3DPOINT
  Real = 4,     // RTREAL
  Short = 5,    // RTSHORT
  Text = 6,     // RTSTR
};

class SysVarValue {
 public:
  // Room for the text form, its terminator included.
  static constexpr int kTextCapacity = 260;

  SysVarValue() = default;
  explicit SysVarValue(const std::wstring& name) : name_(name) {}

  const std::wstring& name() const { return name_; }
  SysVarKind kind() const { return kind_; }

  // Takes kind and value from the host; false (record unchanged) when the host does not
  // know the variable. A value of a type no kind stands for leaves the record as it was.
  bool read();
  // Sets the host variable with the kind's own type; false for a record not read yet or
  // when the host refuses the value.
  bool write() const;
  // "%i", "%lf,%lf", "%lf,%lf,%lf", "%lf" or the text; "" for a record not read yet.
  std::wstring toText() const;

  // Setters for a record whose kind is known; a record of another kind is left alone.
  void setInt(int value);  // Long, or the low 16 bits for Short
  void setReal(double value);
  void setPoint2d(double x, double y);
  void setPoint3d(double x, double y, double z);
  // Texts longer than the record holds are cut to kTextCapacity - 1 characters.
  void setText(const std::wstring& text);

  int intValue() const;  // Long or Short, else 0
  double realValue() const;
  AcGePoint3d pointValue() const;  // Point2d with z 0, or Point3d
  std::wstring textValue() const;

 private:
  std::wstring name_;
  SysVarKind kind_ = SysVarKind::NotRead;
  union {
    std::int32_t longValue;
    std::int16_t shortValue;
    double real;
    double point[3];
    wchar_t text[kTextCapacity];
  } value_{};
};
