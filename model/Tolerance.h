#pragma once
// Numbers that the drawing shows alike are equal: two values are equal when they differ by
// less than 0.1 to the power LUPREC of the working database, read anew at each comparison.
#include <cstdint>
#include <string>
#include <vector>

#include "gepnt3d.h"
#include "gescl3d.h"

// 0.1 to the power LUPREC of the working database.
double luprecTolerance();
bool equalWithinLuprec(double a, double b);
bool pointsEqualWithinLuprec(const AcGePoint3d& a, const AcGePoint3d& b);
bool pointsEqualWithinLuprec(const AcGeScale3d& a, const AcGeScale3d& b);

// Equality of the values held in properties and their lists: numbers of every width within
// LUPREC, texts without regard to case, scales factor by factor.
bool valuesEqualWithinLuprec(double a, double b);
bool valuesEqualWithinLuprec(int a, int b);
bool valuesEqualWithinLuprec(std::uint8_t a, std::uint8_t b);
bool valuesEqualWithinLuprec(const std::wstring& a, const std::wstring& b);
bool valuesEqualWithinLuprec(const AcGeScale3d& a, const AcGeScale3d& b);

template <class T>
bool listsEqualWithinLuprec(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!valuesEqualWithinLuprec(a[i], b[i])) return false;
  return true;
}
