#pragma once
// The knots of a NURBS curve: a non-decreasing sequence of parameters.
#include "gearrays.h"

class AcGeKnotVector {
 public:
  static constexpr double kDefaultTolerance = 1e-9;

  AcGeKnotVector() = default;
  explicit AcGeKnotVector(const AcGeDoubleArray& knots, double tol = kDefaultTolerance);
  AcGeKnotVector(int size, const double* knots, double tol = kDefaultTolerance);

  int length() const { return knots_.length(); }
  int logicalLength() const { return knots_.length(); }
  bool isEmpty() const { return knots_.isEmpty(); }
  double operator[](int i) const { return knots_[i]; }
  double& operator[](int i) { return knots_[i]; }
  double startParam() const;  // 0 for an empty vector
  double endParam() const;
  int append(double knot);
  AcGeKnotVector& setLogicalLength(int n);
  AcGeKnotVector& removeAll();
  const AcGeDoubleArray& getDoubleArray() const { return knots_; }
  double tolerance() const { return tol_; }
  AcGeKnotVector& setTolerance(double tol);
  // Knots closer than tolerance() count as one value.
  bool isEqualTo(const AcGeKnotVector& other) const;
  // Number of distinct knots (within tolerance()).
  int numIntervals() const;

 private:
  AcGeDoubleArray knots_;
  double tol_ = kDefaultTolerance;
};
