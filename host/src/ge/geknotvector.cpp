/*
 * Holds a sequence of knot values together with its own tolerance, which isEqualTo and
 * numIntervals use to decide when two knots count as the same; the setters return the vector so
 * calls can be chained.
 */
#include "geknotvector.h"

#include <cmath>

AcGeKnotVector::AcGeKnotVector(const AcGeDoubleArray& knots, double tol) : knots_(knots), tol_(tol) {}

AcGeKnotVector::AcGeKnotVector(int size, const double* knots, double tol) : tol_(tol) {
  for (int i = 0; i < size; ++i) knots_.append(knots[i]);
}

double AcGeKnotVector::startParam() const { return knots_.isEmpty() ? 0.0 : knots_.first(); }
double AcGeKnotVector::endParam() const { return knots_.isEmpty() ? 0.0 : knots_.last(); }

int AcGeKnotVector::append(double knot) { return knots_.append(knot); }

AcGeKnotVector& AcGeKnotVector::setLogicalLength(int n) {
  knots_.setLogicalLength(n);
  return *this;
}

AcGeKnotVector& AcGeKnotVector::removeAll() {
  knots_.removeAll();
  return *this;
}

AcGeKnotVector& AcGeKnotVector::setTolerance(double tol) {
  tol_ = tol;
  return *this;
}

// Uses this vector's tolerance, not the other's, so a.isEqualTo(b) and b.isEqualTo(a) can differ
// when the two tolerances differ.
bool AcGeKnotVector::isEqualTo(const AcGeKnotVector& other) const {
  if (length() != other.length()) return false;
  for (int i = 0; i < length(); ++i)
    if (!AcGeCompare::withinTol(knots_[i], other.knots_[i], tol_)) return false;
  return true;
}

// Compares each knot only with its predecessor, so {0,0,0,1,2,2,2} has three distinct values and
// gives two intervals; an empty vector gives 0.
int AcGeKnotVector::numIntervals() const {
  int distinct = 0;
  for (int i = 0; i < length(); ++i)
    if (i == 0 || !AcGeCompare::withinTol(knots_[i], knots_[i - 1], tol_)) ++distinct;
  return distinct > 0 ? distinct - 1 : 0;
}
