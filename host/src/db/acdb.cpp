/*
 * Accepts only the listed line weights and the three negative special values.
 */
#include "acdb.h"

bool AcDb::isValidLineWeight(int value) {
  static const int kValues[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
  for (int v : kValues)
    if (v == value) return true;
  return false;
}
