#include "model/Tolerance.h"

#include <cmath>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "model/TextUtil.h"

namespace {

// The precision of a new drawing, used while no database is working.
constexpr int kDefaultLuprec = 4;

double luprecTolerance() {
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const int luprec = db != nullptr ? db->luprec() : kDefaultLuprec;
  return std::pow(0.1, luprec);
}

}  // namespace

bool equalWithinLuprec(double a, double b) { return std::fabs(a - b) < luprecTolerance(); }

bool pointsEqualWithinLuprec(const AcGePoint3d& a, const AcGePoint3d& b) {
  return equalWithinLuprec(a.x, b.x) && equalWithinLuprec(a.y, b.y) && equalWithinLuprec(a.z, b.z);
}

bool pointsEqualWithinLuprec(const AcGeScale3d& a, const AcGeScale3d& b) {
  return equalWithinLuprec(a.sx, b.sx) && equalWithinLuprec(a.sy, b.sy) &&
         equalWithinLuprec(a.sz, b.sz);
}

bool valuesEqualWithinLuprec(double a, double b) { return equalWithinLuprec(a, b); }
bool valuesEqualWithinLuprec(int a, int b) { return equalWithinLuprec(a, b); }
bool valuesEqualWithinLuprec(std::uint8_t a, std::uint8_t b) { return equalWithinLuprec(a, b); }
bool valuesEqualWithinLuprec(const std::wstring& a, const std::wstring& b) {
  return equalsNoCase(a, b);
}
bool valuesEqualWithinLuprec(const AcGeScale3d& a, const AcGeScale3d& b) {
  return pointsEqualWithinLuprec(a, b);
}
