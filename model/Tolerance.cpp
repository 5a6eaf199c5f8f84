/*
 * Derives a comparison tolerance from the working database's LUPREC and compares numbers, points,
 * scales and property values against it; every numeric comparison goes through equalWithinLuprec.
 */
#include "model/Tolerance.h"

#include <array>
#include <cmath>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "model/TextUtil.h"

namespace {

// The precision of a new drawing, used while no database is working.
constexpr int kDefaultLuprec = 4;

}  // namespace

double luprecTolerance() {
  // The precisions a drawing allows, worked out once: comparisons are many.
  static const auto powers = [] {
    std::array<double, 9> p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::pow(0.1, static_cast<int>(i));
    return p;
  }();
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const int luprec = db != nullptr ? db->luprec() : kDefaultLuprec;
  // LUPREC 0 to 8 comes from the table, e.g. 4 gives 0.0001, so 1.00004 and 1.0001 differ by
  // 0.00006 and count as equal; any other value is computed directly.
  if (luprec >= 0 && static_cast<std::size_t>(luprec) < powers.size()) return powers[luprec];
  return std::pow(0.1, luprec);
}

bool equalWithinLuprec(double a, double b) { return std::fabs(a - b) < luprecTolerance(); }

bool pointsEqualWithinLuprec(const AcGePoint3d& a, const AcGePoint3d& b) {
  return equalWithinLuprec(a.x, b.x) && equalWithinLuprec(a.y, b.y) && equalWithinLuprec(a.z, b.z);
}

bool pointsEqualWithinLuprec(const AcGeScale3d& a, const AcGeScale3d& b) {
  return equalWithinLuprec(a.sx, b.sx) && equalWithinLuprec(a.sy, b.sy) &&
         equalWithinLuprec(a.sz, b.sz);
}

bool valuesEqualWithinLuprec(double a, double b) { return equalWithinLuprec(a, b); }
// Integers are compared as doubles, so distinct values are never equal: from LUPREC 1 up the
// tolerance is below 1, and LUPREC 0 gives exactly 1, which a strict comparison does not reach.
bool valuesEqualWithinLuprec(int a, int b) { return equalWithinLuprec(a, b); }
bool valuesEqualWithinLuprec(std::uint8_t a, std::uint8_t b) { return equalWithinLuprec(a, b); }
bool valuesEqualWithinLuprec(const std::wstring& a, const std::wstring& b) {
  return equalsNoCase(a, b);
}
bool valuesEqualWithinLuprec(const AcGeScale3d& a, const AcGeScale3d& b) {
  return pointsEqualWithinLuprec(a, b);
}
