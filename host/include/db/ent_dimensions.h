/*
 * Declares the dimension entities as one base class plus nine kinds. The base holds the data every
 * kind shares: style, block, text, text position, rotation, normal and the group-10 definition
 * point. Two macros build each kind with its own defining points as public fields. Most kinds read
 * their group-10 point back through the protected definitionPoint(), so that one stored point
 * serves as dimLinePoint, xLine2End, arcPoint, chordPoint or center depending on the kind. Each
 * kind overrides dxfOutFields, and overrides dxfDimensionType to give the base the type number it
 * writes. Copy constructors are protected beside a public clone().
 */
#pragma once
// Dimensions. Every kind derives directly from AcDbDimension.
#include <string>

#include "dbentity.h"
#include "gepnt3d.h"
#include "gevec3d.h"

// The base's Data record is private, so the kinds reach the group-10 point only through
// definitionPoint() and every other common value through the public accessors.
class AcDbDimension : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbDimension);

 public:
  struct Data {
    AcDbObjectId dimensionStyle;
    AcDbObjectId dimBlock;        // the drawn geometry, when there is one
    AcGePoint3d definitionPoint;  // group 10: its meaning depends on the kind
    AcGePoint3d textPosition;
    bool userTextPosition = false;
    Adesk::UInt8 otherFlags = 0;  // group 70 bits kept as read (32: the block is this dimension's own)
    std::wstring dimensionText;   // "" measured, "<>" measured within text
    double textRotation = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbDimension() = default;
  // Every macro-built kind overrides clone as well, so a call through a base pointer reaches the
  // kind's own override.
  AcRxObject* clone() const override;

  AcDbObjectId dimensionStyle() const { return d_.dimensionStyle; }
  Acad::ErrorStatus setDimensionStyle(AcDbObjectId style);
  AcDbObjectId dimBlockId() const { return d_.dimBlock; }
  AcGePoint3d textPosition() const { return d_.textPosition; }
  Acad::ErrorStatus setTextPosition(const AcGePoint3d& point);
  ACHAR* dimensionText() const;  // a copy the caller frees
  Acad::ErrorStatus setDimensionText(const ACHAR* text);
  double textRotation() const { return d_.textRotation; }
  Acad::ErrorStatus setTextRotation(double angle);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  // Where each subclass keeps its own point (dimLinePoint, center and the like).
  AcGePoint3d definitionPoint() const { return d_.definitionPoint; }
  // Protected, so a dimension cannot be copied from outside the hierarchy; the kinds' defaulted
  // copy constructors use it to copy the common Data.
  AcDbDimension(const AcDbDimension&) = default;
  // Takes the three values that every kind's public constructor also takes: the group-10 point,
  // the text and the style.
  AcDbDimension(const AcGePoint3d& definitionPoint, const ACHAR* text, AcDbObjectId style);
  void subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) override;
  // The dimension type of the format (0 rotated ... 6 ordinate) written with the common groups.
  virtual Adesk::Int16 dxfDimensionType() const { return 0; }

 private:
  // These data() overloads give AcDbEntityAccess the whole Data record, by const or mutable
  // reference, without going through the setters.
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

// clang-format off: the classes the macros open are indented as classes.
// The defining points of each kind are plain public fields, named after their meaning and
// commented with their group codes (10 is the base's definitionPoint).
#define ENT_DIMENSION_CLASS_BEGIN(CLS)  \
  class CLS : public AcDbDimension {    \
    ACRX_DECLARE_MEMBERS(CLS);          \
                                        \
   public:                              \
    AcRxObject* clone() const override; \
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

// Closes what BEGIN opened. The members written between the two macros land in BEGIN's public
// section; END then adds the protected copy constructor and the dxfDimensionType override, and
// ends the class with its brace and semicolon.
#define ENT_DIMENSION_CLASS_END(CLS)              \
 protected:                                       \
  CLS(const CLS&) = default;                      \
  Adesk::Int16 dxfDimensionType() const override; \
  }                                               \
  ;

ENT_DIMENSION_CLASS_BEGIN(AcDbAlignedDimension)
AcDbAlignedDimension() = default;
// The dimension-line point has no field of its own: dimLinePoint() reads it back from the group-10
// point, while xLine1 and xLine2 hold the extension-line points.
AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point, const AcGePoint3d& dimLinePoint,
                     const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
AcGePoint3d xLine1Point() const { return xLine1; }
AcGePoint3d xLine2Point() const { return xLine2; }
AcGePoint3d dimLinePoint() const { return definitionPoint(); }
AcGePoint3d xLine1, xLine2;  // groups 13, 14
ENT_DIMENSION_CLASS_END(AcDbAlignedDimension)

ENT_DIMENSION_CLASS_BEGIN(AcDbRotatedDimension)
AcDbRotatedDimension() = default;
// Takes the rotation first, ahead of the same three points as the aligned kind; rotation() reads
// it back from the public field angle.
AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                     const AcGePoint3d& dimLinePoint, const ACHAR* dimText = nullptr,
                     AcDbObjectId dimStyle = AcDbObjectId::kNull);
double rotation() const { return angle; }
Acad::ErrorStatus setRotation(double angle);
AcGePoint3d xLine1Point() const { return xLine1; }
AcGePoint3d xLine2Point() const { return xLine2; }
AcGePoint3d dimLinePoint() const { return definitionPoint(); }
AcGePoint3d xLine1, xLine2;  // groups 13, 14
double angle = 0.0;          // group 50
ENT_DIMENSION_CLASS_END(AcDbRotatedDimension)

ENT_DIMENSION_CLASS_BEGIN(AcDb2LineAngularDimension)
AcDb2LineAngularDimension() = default;
// Of the five points, four are fields and only xLine2End comes from the group-10 point. Here
// arcPoint is a field (group 16), whereas in the 3-point angular and arc kinds arcPoint is the
// group-10 point.
AcDb2LineAngularDimension(const AcGePoint3d& xLine1Start, const AcGePoint3d& xLine1End, const AcGePoint3d& xLine2Start,
                          const AcGePoint3d& xLine2End, const AcGePoint3d& arcPoint, const ACHAR* dimText = nullptr,
                          AcDbObjectId dimStyle = AcDbObjectId::kNull);
AcGePoint3d xLine1Start, xLine1End, xLine2Start, arcPoint;  // groups 13, 14, 15, 16
AcGePoint3d xLine2End() const { return definitionPoint(); }
ENT_DIMENSION_CLASS_END(AcDb2LineAngularDimension)

ENT_DIMENSION_CLASS_BEGIN(AcDb3PointAngularDimension)
AcDb3PointAngularDimension() = default;
// Same layout as AcDbArcDimension: center is a field (group 15) and arcPoint is the group-10
// point.
AcDb3PointAngularDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                           const AcGePoint3d& xLine2Point, const AcGePoint3d& arcPoint, const ACHAR* dimText = nullptr,
                           AcDbObjectId dimStyle = AcDbObjectId::kNull);
AcGePoint3d xLine1, xLine2, center;  // groups 13, 14, 15
AcGePoint3d arcPoint() const { return definitionPoint(); }
ENT_DIMENSION_CLASS_END(AcDb3PointAngularDimension)

ENT_DIMENSION_CLASS_BEGIN(AcDbArcDimension)
AcDbArcDimension() = default;
AcDbArcDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                 const AcGePoint3d& arcPoint, const ACHAR* dimText = nullptr,
                 AcDbObjectId dimStyle = AcDbObjectId::kNull);
AcGePoint3d xLine1, xLine2, center;  // groups 13, 14, 15
AcGePoint3d arcPoint() const { return definitionPoint(); }
ENT_DIMENSION_CLASS_END(AcDbArcDimension)

ENT_DIMENSION_CLASS_BEGIN(AcDbDiametricDimension)
AcDbDiametricDimension() = default;
// The chord point is the group-10 point and the far chord point is the field farChord.
// leaderLength has no setter, so it changes only by assigning the field.
AcDbDiametricDimension(const AcGePoint3d& chordPoint, const AcGePoint3d& farChordPoint, double leaderLength,
                       const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
AcGePoint3d farChord;     // group 15
double leaderLength = 0;  // group 40
AcGePoint3d chordPoint() const { return definitionPoint(); }
ENT_DIMENSION_CLASS_END(AcDbDiametricDimension)

ENT_DIMENSION_CLASS_BEGIN(AcDbRadialDimension)
AcDbRadialDimension() = default;
// The reverse of the diametric kind: here the group-10 point is the center, and the chord point is
// the field chord (group 15).
AcDbRadialDimension(const AcGePoint3d& center, const AcGePoint3d& chordPoint, double leaderLength,
                    const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
AcGePoint3d chord;        // group 15
double leaderLength = 0;  // group 40
AcGePoint3d center() const { return definitionPoint(); }
ENT_DIMENSION_CLASS_END(AcDbRadialDimension)

ENT_DIMENSION_CLASS_BEGIN(AcDbRadialDimensionLarge)
AcDbRadialDimensionLarge() = default;
// The center is the group-10 point, and the other three points take groups 13 to 15 in the order
// overrideCenter, jogPoint, chord. The jog angle takes group 40, the code that the other radial
// kinds use for leaderLength.
AcDbRadialDimensionLarge(const AcGePoint3d& center, const AcGePoint3d& chordPoint, const AcGePoint3d& overrideCenter,
                         const AcGePoint3d& jogPoint, double jogAngle, const ACHAR* dimText = nullptr,
                         AcDbObjectId dimStyle = AcDbObjectId::kNull);
AcGePoint3d overrideCenter, jogPoint, chord;  // groups 13, 14, 15
double jogAngle = 0;                          // group 40
AcGePoint3d center() const { return definitionPoint(); }
ENT_DIMENSION_CLASS_END(AcDbRadialDimensionLarge)

ENT_DIMENSION_CLASS_BEGIN(AcDbOrdinateDimension)
AcDbOrdinateDimension() = default;
// The only kind without an accessor over definitionPoint(): its defining point is the separate
// field definingPoint (group 13). A default-constructed one has useXAxis true.
AcDbOrdinateDimension(bool useXAxis, const AcGePoint3d& definingPoint, const AcGePoint3d& leaderEndPoint,
                      const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
bool isUsingXAxis() const { return useXAxis; }
bool useXAxis = true;
AcGePoint3d definingPoint, leaderEnd;  // groups 13, 14
ENT_DIMENSION_CLASS_END(AcDbOrdinateDimension)
// clang-format on

#undef ENT_DIMENSION_CLASS_BEGIN
#undef ENT_DIMENSION_CLASS_END
