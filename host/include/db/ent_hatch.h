#pragma once
// Hatches and multi-polygons: boundary loops filled with a pattern.
#include <string>
#include <vector>

#include "accmcolor.h"
#include "dbentity.h"
#include "gearrays.h"

class AcDbHatch;
namespace AcDbEntHost {
// What the hatch's fill was last generated from (a test control reads it: host/internal/db/
// entaccess.h). Only a successful setPattern generates it, from the pattern scale and angle of
// that moment; setting them alone does not.
struct PatternFill {
  std::wstring name;
  double scale = 0.0;
  double angle = 0.0;
  int generated = 0;  // successful setPattern calls
};
}  // namespace AcDbEntHost

class AcDbHatch : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbHatch);

 public:
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchLoopType {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 16,
  };

  // A boundary loop as a closed polyline in the hatch's plane, with the entities it came from.
  struct Loop {
    Adesk::Int32 loopType = kDefault;
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;  // one per vertex
    AcDbObjectIdArray boundaryIds;
  };

  struct Data {
    HatchPatternType patternType = kPreDefined;
    std::wstring patternName = L"SOLID";
    double patternAngle = 0.0;
    double patternScale = 1.0;
    double patternSpace = 1.0;
    bool patternDouble = false;
    bool associative = false;
    HatchStyle hatchStyle = kNormal;
    double elevation = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcCmColor backgroundColor;  // none unless set
    std::vector<Loop> loops;
    Data();
  };

  AcDbHatch() = default;
  AcRxObject* clone() const override;

  HatchPatternType patternType() const { return d_.patternType; }
  const ACHAR* patternName() const { return d_.patternName.c_str(); }
  // kPreDefined: "SOLID", or a name defined in acad.pat (MEASUREMENT 0) or acadiso.pat (1) of
  // the first "ACAD" support folder having that file; kCustomDefined: "<name>.pat" in the first
  // support folder having it, defining *name; kUserDefined: any name. Files are read at every
  // call. A refusal (eInvalidInput) leaves the hatch as it was.
  Acad::ErrorStatus setPattern(HatchPatternType type, const ACHAR* name);
  double patternAngle() const { return d_.patternAngle; }
  Acad::ErrorStatus setPatternAngle(double angle);  // stored only: nothing is regenerated
  double patternScale() const { return d_.patternScale; }
  Acad::ErrorStatus setPatternScale(double scale);  // positive only
  double patternSpace() const { return d_.patternSpace; }
  Acad::ErrorStatus setPatternSpace(double space);  // positive only
  bool patternDouble() const { return d_.patternDouble; }
  Acad::ErrorStatus setPatternDouble(bool isDouble);
  bool isSolidFill() const;
  AcCmColor backgroundColor() const { return d_.backgroundColor; }
  Acad::ErrorStatus setBackgroundColor(const AcCmColor& color);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double elevation() const { return d_.elevation; }
  Acad::ErrorStatus setElevation(double elevation);
  bool associative() const { return d_.associative; }
  Acad::ErrorStatus setAssociative(bool associative);
  HatchStyle hatchStyle() const { return d_.hatchStyle; }
  Acad::ErrorStatus setHatchStyle(HatchStyle style);

  // A loop from closed boundary entities (lines, arcs and open curves are refused).
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& boundaryIds);
  // A loop given as a closed polyline.
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices, const AcGeDoubleArray& bulges);
  int numLoops() const { return static_cast<int>(d_.loops.size()); }
  Acad::ErrorStatus getLoopAt(int index, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                              AcGeDoubleArray& bulges) const;
  Acad::ErrorStatus removeLoopAt(int index);
  // Nothing to compute headless; the calls are counted (AcDbEntHost::evaluateHatchCalls).
  Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
  // The boundary entities while the hatch is associative.
  Acad::ErrorStatus getAssocObjIds(AcDbObjectIdArray& ids) const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbHatch(const AcDbHatch&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
  int evaluateCount_ = 0;
  AcDbEntHost::PatternFill fill_;
};

// A multi-polygon: loops with a pattern and a pattern colour (from its enabler).
class AcDbMPolygon : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbMPolygon);

 public:
  struct Data {
    AcDbHatch::HatchPatternType patternType = AcDbHatch::kPreDefined;
    std::wstring patternName = L"SOLID";
    double patternAngle = 0.0;
    double patternScale = 1.0;
    AcCmColor patternColor;
    double elevation = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    std::vector<AcDbHatch::Loop> loops;
  };

  AcDbMPolygon() = default;
  AcRxObject* clone() const override;

  AcDbHatch::HatchPatternType patternType() const { return d_.patternType; }
  const ACHAR* patternName() const { return d_.patternName.c_str(); }
  // The same rules as AcDbHatch::setPattern.
  Acad::ErrorStatus setPattern(AcDbHatch::HatchPatternType type, const ACHAR* name);
  double patternAngle() const { return d_.patternAngle; }
  Acad::ErrorStatus setPatternAngle(double angle);
  double patternScale() const { return d_.patternScale; }
  Acad::ErrorStatus setPatternScale(double scale);  // positive only
  AcCmColor patternColor() const { return d_.patternColor; }
  Acad::ErrorStatus setPatternColor(const AcCmColor& color);
  Acad::ErrorStatus appendMPolygonLoop(const AcGePoint2dArray& vertices, const AcGeDoubleArray& bulges);
  int numMPolygonLoops() const { return static_cast<int>(d_.loops.size()); }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbMPolygon(const AcDbMPolygon&) = default;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};
