#pragma once
// Curves: lines, circles, arcs, ellipses, rays, construction lines and splines.
// Each class keeps its geometry in a plain Data record, private to the host: its DXF reader
// and writer use it directly (entData, host/internal/db/entaccess.h); the named members check
// their input as the host does.
#include "dbentity.h"
#include "gearrays.h"
#include "geknotvector.h"
#include "gepnt3d.h"
#include "gevec3d.h"

class AcDbCurve : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbCurve);

 public:
  AcDbCurve() = default;
  AcRxObject* clone() const override;

  virtual bool isClosed() const { return false; }
  virtual bool isPeriodic() const { return false; }
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;

 protected:
  AcDbCurve(const AcDbCurve&) = default;
};

class AcDbLine : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbLine);

 public:
  struct Data {
    AcGePoint3d start;
    AcGePoint3d end;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbLine() = default;
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
  AcRxObject* clone() const override;

  AcGePoint3d startPoint() const { return d_.start; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
  AcGePoint3d endPoint() const { return d_.end; }
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
  double thickness() const { return d_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbLine(const AcDbLine&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

class AcDbCircle : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbCircle);

 public:
  struct Data {
    AcGePoint3d center;
    double radius = 1.0;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbCircle() = default;
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcRxObject* clone() const override;

  AcGePoint3d center() const { return d_.center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const { return d_.radius; }
  // A radius that is not positive gives eInvalidInput and keeps the old one.
  Acad::ErrorStatus setRadius(double radius);
  double thickness() const { return d_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  bool isClosed() const override { return true; }
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbCircle(const AcDbCircle&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

// Not a kind of circle: the host keeps the two apart.
class AcDbArc : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbArc);

 public:
  struct Data {
    AcGePoint3d center;
    double radius = 1.0;
    double startAngle = 0.0;  // radians, in the plane of the normal
    double endAngle = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbArc() = default;
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);
  AcRxObject* clone() const override;

  AcGePoint3d center() const { return d_.center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const { return d_.radius; }
  Acad::ErrorStatus setRadius(double radius);  // positive only
  double startAngle() const { return d_.startAngle; }
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const { return d_.endAngle; }
  Acad::ErrorStatus setEndAngle(double angle);
  double thickness() const { return d_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbArc(const AcDbArc&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

class AcDbEllipse : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbEllipse);

 public:
  struct Data {
    AcGePoint3d center;
    AcGeVector3d majorAxis = AcGeVector3d::kXAxis;  // from the centre to the end of the major axis
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double radiusRatio = 1.0;  // minor / major, in (0, 1]
    double startParam = 0.0;   // parameters of the ellipse, radians
    double endParam;           // 2π for a full ellipse
    Data();
  };

  AcDbEllipse() = default;
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& majorAxis, double radiusRatio,
              double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  AcRxObject* clone() const override;

  AcGePoint3d center() const { return d_.center; }
  AcGeVector3d normal() const { return d_.normal; }
  AcGeVector3d majorAxis() const { return d_.majorAxis; }
  AcGeVector3d minorAxis() const;
  double radiusRatio() const { return d_.radiusRatio; }
  // Angles from the major axis, in radians; a full ellipse gives 0 and 2π.
  double startAngle() const;
  double endAngle() const;
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& majorAxis,
                        double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  bool isClosed() const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbEllipse(const AcDbEllipse&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  AcGePoint3d pointAtParam(double param) const;
  Data d_;
};

// Half-infinite (ray) and infinite (construction line) lines.
class AcDbRay : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbRay);

 public:
  struct Data {
    AcGePoint3d basePoint;
    AcGeVector3d unitDir = AcGeVector3d::kXAxis;
  };

  AcDbRay() = default;
  AcRxObject* clone() const override;
  AcGePoint3d basePoint() const { return d_.basePoint; }
  void setBasePoint(const AcGePoint3d& point);
  AcGeVector3d unitDir() const { return d_.unitDir; }
  void setUnitDir(const AcGeVector3d& direction);  // a zero vector is ignored

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbRay(const AcDbRay&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

class AcDbXline : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbXline);

 public:
  using Data = AcDbRay::Data;

  AcDbXline() = default;
  AcRxObject* clone() const override;
  AcGePoint3d basePoint() const { return d_.basePoint; }
  void setBasePoint(const AcGePoint3d& point);
  AcGeVector3d unitDir() const { return d_.unitDir; }
  void setUnitDir(const AcGeVector3d& direction);  // a zero vector is ignored

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbXline(const AcDbXline&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

// A spline keeps fit data (points it passes through) or only its control data.
class AcDbSpline : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbSpline);

 public:
  struct Data {
    int degree = 3;
    bool rational = false;
    bool closed = false;
    bool periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots;
    AcGeDoubleArray weights;  // empty unless rational
    double controlPointTolerance = 1e-10;
    double knotTolerance = 1e-10;
    bool hasFitData = false;
    AcGePoint3dArray fitPoints;
    double fitTolerance = 0.0;
    AcGeVector3d startTangent;  // zero when not given
    AcGeVector3d endTangent;
    AcGeVector3d normal;  // zero for a non-planar spline
  };

  AcDbSpline() = default;
  // Through the fit points (control data derived from them).
  AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent, const AcGeVector3d& endTangent,
             int order = 4, double fitTolerance = 0.0);
  // From control data.
  AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
             const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPointTolerance = 0.0,
             double knotTolerance = 0.0);
  AcRxObject* clone() const override;

  bool isClosed() const override;
  bool isPeriodic() const override { return d_.periodic; }
  bool isRational() const { return d_.rational; }
  int degree() const { return d_.degree; }
  int numControlPoints() const { return d_.controlPoints.length(); }
  int numFitPoints() const { return d_.hasFitData ? d_.fitPoints.length() : 0; }
  bool hasFitData() const { return d_.hasFitData; }

  // eNotApplicable when the spline has no fit data.
  Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                               AcGeVector3d& startTangent, AcGeVector3d& endTangent) const;
  // At least two points and degree 1-25; the control data is derived again.
  Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  Acad::ErrorStatus purgeFitData();
  Acad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                 double& controlPointTolerance, double& knotTolerance) const;
  // Refuses inconsistent data (knot count other than points + degree + 1, weights of a
  // rational spline not one per point); drops the fit data.
  Acad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                 const AcGeDoubleArray& weights, double controlPointTolerance = 0.0,
                                 double knotTolerance = 0.0);
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbSpline(const AcDbSpline&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  void deriveControlDataFromFit();
  Data d_;
};
