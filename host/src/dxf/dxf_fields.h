#pragma once
// Reading typed values out of a record, shared by the readers of every kind of record.
#include <string>

#include "acdb.h"
#include "dxf_modelled.h"
#include "dxf_structure.h"
#include "dxf_text.h"

namespace dxf::fields {

inline double real(const Record& r, int code, double fallback = 0.0) {
  const Tag* t = r.find(code);
  return t ? t->toDouble(fallback) : fallback;
}

inline long long integer(const Record& r, int code, long long fallback = 0) {
  const Tag* t = r.find(code);
  return t ? t->toInt(fallback) : fallback;
}

// A text value as written (blanks kept).
inline std::wstring text(const Record& r, int code) {
  const Tag* t = r.find(code);
  return t ? t->toWide() : std::wstring();
}

// A name (blanks around it removed).
inline std::wstring name(const Record& r, int code) {
  const Tag* t = r.find(code);
  return t ? fromUtf8(t->trimmed()) : std::wstring();
}

// An enumerated value of a group; a number outside lo..hi (a damaged file) gives the fallback.
template <class E>
E enumerated(const Record& r, int code, long long lo, long long hi, E fallback) {
  const long long v = integer(r, code, static_cast<long long>(fallback));
  return v >= lo && v <= hi ? static_cast<E>(v) : fallback;
}

// A lineweight: one of the host's values, else the fallback.
inline AcDb::LineWeight lineWeight(const Record& r, int code, AcDb::LineWeight fallback) {
  const long long v = integer(r, code, fallback);
  static const int valid[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                              70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
  for (int w : valid)
    if (v == w) return static_cast<AcDb::LineWeight>(w);
  return fallback;
}

// A point or vector of groups code, code + 10, code + 20; absent groups keep their value.
template <class P>
void point(const Record& r, int code, P& p) {
  p.x = real(r, code, p.x);
  p.y = real(r, code + 10, p.y);
  p.z = real(r, code + 20, p.z);
}

// The groups of one subclass (after its group-100 marker, up to the next marker or the
// object embedded in it); the whole record when the marker is absent.
inline Record section(const Record& r, std::string_view marker) {
  Record out;
  bool in = false;
  for (const Tag& t : r.tags) {
    if (t.code == 100)
      in = t.trimmed() == marker;
    else if (isEmbeddedObjectMarker(t.code))
      in = false;
    else if (in)
      out.tags.push_back(t);
  }
  return out.tags.empty() ? r : out;
}

}  // namespace dxf::fields
