/*
 * Moves one host system variable between the host and a record. read asks the host for the
 * variable's resbuf and stores its kind and value in the record's union. write builds a resbuf of
 * that kind from the union and hands it back. The getters, setters and toText use only the union
 * member the kind names. The kind starts as NotRead, so a record must be read before write or any
 * setter does anything.
 */
#include "model/SysVarValue.h"

#include <algorithm>

#include "acedads.h"
#include "model/NumberText.h"

bool SysVarValue::read() {
  resbuf rb{};
  // A failed lookup returns before any field is touched, so the record keeps its earlier kind and
  // value.
  if (acedGetVar(name_.c_str(), &rb) != RTNORM) return false;
  switch (rb.restype) {
    case RTREAL:
      kind_ = SysVarKind::Real;
      value_.real = rb.resval.rreal;
      break;
    case RTPOINT:
      kind_ = SysVarKind::Point2d;
      value_.point[0] = rb.resval.rpoint[0];
      value_.point[1] = rb.resval.rpoint[1];
      // The host gives two coordinates here; z is cleared so that pointValue and toText, which
      // read all three, never see a leftover from an earlier Point3d.
      value_.point[2] = 0.0;
      break;
    case RTSHORT:
      kind_ = SysVarKind::Short;
      value_.shortValue = rb.resval.rint;
      break;
    case RTSTR:
      // The kind is set first because setText writes only into a Text record; the host's string is
      // freed once it has been copied.
      kind_ = SysVarKind::Text;
      setText(rb.resval.rstring != nullptr ? rb.resval.rstring : L"");
      acutDelString(rb.resval.rstring);
      break;
    case RT3DPOINT:
      kind_ = SysVarKind::Point3d;
      std::copy(rb.resval.rpoint, rb.resval.rpoint + 3, value_.point);
      break;
    case RTLONG:
      kind_ = SysVarKind::Long;
      value_.longValue = rb.resval.rlong;
      break;
    // An unknown result type still makes read return true, with the kind and value as they were.
    default: break;
  }
  return true;
}

bool SysVarValue::write() const {
  resbuf rb{};
  switch (kind_) {
    case SysVarKind::Long:
      rb.restype = RTLONG;
      rb.resval.rlong = value_.longValue;
      break;
    case SysVarKind::Point2d:
      rb.restype = RTPOINT;
      rb.resval.rpoint[0] = value_.point[0];
      rb.resval.rpoint[1] = value_.point[1];
      break;
    case SysVarKind::Point3d:
      rb.restype = RT3DPOINT;
      std::copy(value_.point, value_.point + 3, rb.resval.rpoint);
      break;
    case SysVarKind::Real:
      rb.restype = RTREAL;
      rb.resval.rreal = value_.real;
      break;
    case SysVarKind::Short:
      rb.restype = RTSHORT;
      rb.resval.rint = value_.shortValue;
      break;
    case SysVarKind::Text:
      rb.restype = RTSTR;
      // The host only reads the text; the record keeps it.
      rb.resval.rstring = const_cast<wchar_t*>(value_.text);
      break;
    // Returns before calling the host, since rb would have no result type.
    case SysVarKind::NotRead: return false;
  }
  return acedSetVar(name_.c_str(), &rb) == RTNORM;
}

std::wstring SysVarValue::toText() const {
  switch (kind_) {
    case SysVarKind::Long:
    case SysVarKind::Short: return formatInt(intValue());
    case SysVarKind::Point2d:
      return formatFixed(value_.point[0], 6) + L',' + formatFixed(value_.point[1], 6);
    case SysVarKind::Point3d:
      return formatFixed(value_.point[0], 6) + L',' + formatFixed(value_.point[1], 6) + L',' +
             formatFixed(value_.point[2], 6);
    case SysVarKind::Real: return formatFixed(value_.real, 6);
    case SysVarKind::Text: return value_.text;
    case SysVarKind::NotRead: break;
  }
  return L"";
}

void SysVarValue::setInt(int value) {
  if (kind_ == SysVarKind::Long) value_.longValue = value;
  // Only the low 16 bits are kept, so 70000 (0x11170) is stored as 4464 (0x1170).
  if (kind_ == SysVarKind::Short) value_.shortValue = static_cast<std::int16_t>(value & 0xFFFF);
}

void SysVarValue::setReal(double value) {
  if (kind_ == SysVarKind::Real) value_.real = value;
}

void SysVarValue::setPoint2d(double x, double y) {
  if (kind_ != SysVarKind::Point2d) return;
  value_.point[0] = x;
  value_.point[1] = y;
  value_.point[2] = 0.0;
}

void SysVarValue::setPoint3d(double x, double y, double z) {
  if (kind_ != SysVarKind::Point3d) return;
  value_.point[0] = x;
  value_.point[1] = y;
  value_.point[2] = z;
}

void SysVarValue::setText(const std::wstring& text) {
  if (kind_ != SysVarKind::Text) return;
  const size_t length = std::min(text.size(), static_cast<size_t>(kTextCapacity - 1));
  // Clearing the whole buffer first leaves a terminator after the copy and wipes what a longer
  // earlier text left; a 300-character text keeps its first 259 characters, and buffer[259] stays
  // zero.
  std::fill(std::begin(value_.text), std::end(value_.text), L'\0');
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), value_.text);
}

int SysVarValue::intValue() const {
  if (kind_ == SysVarKind::Long) return value_.longValue;
  if (kind_ == SysVarKind::Short) return value_.shortValue;
  return 0;
}

double SysVarValue::realValue() const { return kind_ == SysVarKind::Real ? value_.real : 0.0; }

AcGePoint3d SysVarValue::pointValue() const {
  if (kind_ != SysVarKind::Point2d && kind_ != SysVarKind::Point3d) return AcGePoint3d();
  return {value_.point[0], value_.point[1], value_.point[2]};
}

std::wstring SysVarValue::textValue() const {
  return kind_ == SysVarKind::Text ? std::wstring(value_.text) : std::wstring();
}
