/*
 * Implements the dimension entities. AcDbDimension holds the shared data (definition point, text
 * and its position, text rotation, normal, style and block) and writes the common groups. Each
 * concrete kind passes one of its own points to the base as definition point. Its format type code
 * comes from ENT_DIMENSION_MEMBERS. It appends its own marker and points after the base groups.
 * Group 70 combines the type code, otherFlags and the bit for a user-placed text position.
 */
#include "ent_dimensions.h"

#include <cmath>
#include <numbers>

#include "adsdef.h"
#include "dbdatabase.h"
#include "ent_common.h"
#include "ent_members.h"

using ent_detail::dxfCode;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

// The base dimension's run-time members, with AcDbEntity as parent.
ENT_DEFINE_MEMBERS(AcDbDimension, AcDbEntity)

namespace {
// Converts the stored radians to degrees for groups 53 and 50.
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
}  // namespace

AcDbDimension::AcDbDimension(const AcGePoint3d& definitionPoint, const ACHAR* text, AcDbObjectId style) {
  d_.definitionPoint = definitionPoint;
  // A null text is stored as empty, which also means no group 1 is written.
  d_.dimensionText = text ? text : L"";
  // The style may be null here; subSetDatabaseDefaults can fill it in later from the database.
  d_.dimensionStyle = style;
}

Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId style) {
  return setChecked(this, d_.dimensionStyle, style);
}

// The database must be writable before the position is changed and the flag is set.
Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& point) {
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.textPosition = point;
  // This flag adds bit 128 to group 70, and no setter shown here clears it.
  d_.userTextPosition = true;
  return Acad::eOk;
}

// Each call returns a new host-allocated copy, which the caller must free with acutDelString.
ACHAR* AcDbDimension::dimensionText() const { return ent_detail::hostCopy(d_.dimensionText); }

Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text) {
  // A null text becomes empty, so clearing the text and passing null have the same result.
  return setChecked(this, d_.dimensionText, std::wstring(text ? text : L""));
}

// The rotation is stored in radians as given, not brought into [0, 2π) like an arc's angles.
Acad::ErrorStatus AcDbDimension::setTextRotation(double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  return setChecked(this, d_.textRotation, angle);
}

Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal) {
  return ent_detail::setUnitVector(this, d_.normal, normal);
}

void AcDbDimension::subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) {
  AcDbEntity::subSetDatabaseDefaults(db, onlyUnset);
  // With onlyUnset, only a null style is replaced. Without it, the database's current dimension
  // style always overwrites the style. A null db leaves the style alone but is still passed to the
  // base.
  if (db && (!onlyUnset || d_.dimensionStyle.isNull())) d_.dimensionStyle = db->dimstyle();
}

Acad::ErrorStatus AcDbDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbDimension");
  // The block name appears in group 2 only when dimBlock is non-null and its record opens.
  ent_detail::writeRecordName(filer, 2, d_.dimBlock);
  filer->writePoint3d(dxfCode(10), d_.definitionPoint);
  filer->writePoint3d(dxfCode(11), d_.textPosition);
  // With otherFlags zero, an aligned dimension with a user text position gives 1|128 = 129. An
  // ordinate dimension on the X axis with a user text position gives 6|64|128 = 198.
  filer->writeInt16(dxfCode(70),
                    static_cast<Adesk::Int16>(dxfDimensionType() | d_.otherFlags | (d_.userTextPosition ? 128 : 0)));
  // Empty text leaves group 1 out.
  if (!d_.dimensionText.empty()) filer->writeString(dxfCode(1), d_.dimensionText.c_str());
  // Zero rotation is left out; a rotation of π/6 is written as 30.
  if (d_.textRotation != 0.0) filer->writeDouble(dxfCode(53), d_.textRotation * kDegPerRad);
  writeNormal(filer, d_.normal);
  // The style name comes last, in group 3, and only when the style record opens.
  ent_detail::writeRecordName(filer, 3, d_.dimensionStyle);
  return filer->filerStatus();
}

// The run-time members, the format's dimension type and the subclass groups of each kind.
#define ENT_DIMENSION_MEMBERS(CLS, TYPE) \
  ENT_DEFINE_MEMBERS(CLS, AcDbDimension) \
  Adesk::Int16 CLS::dxfDimensionType() const { return TYPE; }

// Some type codes are shared: 5 by the three-point angular and arc dimensions, and 4 by both
// radial kinds. The ordinate type reads its useXAxis member, adding 64 for the X axis.
ENT_DIMENSION_MEMBERS(AcDbAlignedDimension, 1)
ENT_DIMENSION_MEMBERS(AcDbRotatedDimension, 0)
ENT_DIMENSION_MEMBERS(AcDb2LineAngularDimension, 2)
ENT_DIMENSION_MEMBERS(AcDb3PointAngularDimension, 5)
ENT_DIMENSION_MEMBERS(AcDbArcDimension, 5)
ENT_DIMENSION_MEMBERS(AcDbDiametricDimension, 3)
ENT_DIMENSION_MEMBERS(AcDbRadialDimension, 4)
ENT_DIMENSION_MEMBERS(AcDbRadialDimensionLarge, 4)
ENT_DIMENSION_MEMBERS(AcDbOrdinateDimension, useXAxis ? 6 | 64 : 6)

AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                                           const AcGePoint3d& dimLinePoint, const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbDimension(dimLinePoint, dimText, dimStyle), xLine1(xLine1Point), xLine2(xLine2Point) {}

// After the base groups come the two extension-line points, in groups 13 and 14.
Acad::ErrorStatus AcDbAlignedDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbAlignedDimension");
  filer->writePoint3d(dxfCode(13), xLine1);
  filer->writePoint3d(dxfCode(14), xLine2);
  return filer->filerStatus();
}

AcDbRotatedDimension::AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point,
                                           const AcGePoint3d& xLine2Point, const AcGePoint3d& dimLinePoint,
                                           const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbDimension(dimLinePoint, dimText, dimStyle), xLine1(xLine1Point), xLine2(xLine2Point), angle(rotation) {}

// Only a non-finite rotation is refused; the value is stored without normalising.
Acad::ErrorStatus AcDbRotatedDimension::setRotation(double a) {
  if (!std::isfinite(a)) return Acad::eInvalidInput;
  return setChecked(this, angle, a);
}

Acad::ErrorStatus AcDbRotatedDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // The format files a rotated dimension under the aligned one's marker first.
  writeMarker(filer, L"AcDbAlignedDimension");
  filer->writePoint3d(dxfCode(13), xLine1);
  filer->writePoint3d(dxfCode(14), xLine2);
  // The rotation goes out in degrees, between the aligned and rotated markers.
  filer->writeDouble(dxfCode(50), angle * kDegPerRad);
  writeMarker(filer, L"AcDbRotatedDimension");
  return filer->filerStatus();
}

// The second line's end becomes the base definition point, so group 10 carries it and it has no
// member of its own.
AcDb2LineAngularDimension::AcDb2LineAngularDimension(const AcGePoint3d& l1Start, const AcGePoint3d& l1End,
                                                     const AcGePoint3d& l2Start, const AcGePoint3d& l2End,
                                                     const AcGePoint3d& arc, const ACHAR* dimText,
                                                     AcDbObjectId dimStyle)
    : AcDbDimension(l2End, dimText, dimStyle),
      xLine1Start(l1Start),
      xLine1End(l1End),
      xLine2Start(l2Start),
      arcPoint(arc) {}

Acad::ErrorStatus AcDb2LineAngularDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDb2LineAngularDimension");
  filer->writePoint3d(dxfCode(13), xLine1Start);
  filer->writePoint3d(dxfCode(14), xLine1End);
  filer->writePoint3d(dxfCode(15), xLine2Start);
  filer->writePoint3d(dxfCode(16), arcPoint);
  return filer->filerStatus();
}

// The arc point becomes the definition point; the centre is kept separately and written in group
// 15.
AcDb3PointAngularDimension::AcDb3PointAngularDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                                                       const AcGePoint3d& xLine2Point, const AcGePoint3d& arc,
                                                       const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbDimension(arc, dimText, dimStyle), xLine1(xLine1Point), xLine2(xLine2Point), center(centerPoint) {}

Acad::ErrorStatus AcDb3PointAngularDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDb3PointAngularDimension");
  filer->writePoint3d(dxfCode(13), xLine1);
  filer->writePoint3d(dxfCode(14), xLine2);
  filer->writePoint3d(dxfCode(15), center);
  return filer->filerStatus();
}

AcDbArcDimension::AcDbArcDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                                   const AcGePoint3d& xLine2Point, const AcGePoint3d& arc, const ACHAR* dimText,
                                   AcDbObjectId dimStyle)
    : AcDbDimension(arc, dimText, dimStyle), xLine1(xLine1Point), xLine2(xLine2Point), center(centerPoint) {}

Acad::ErrorStatus AcDbArcDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbArcDimension");
  filer->writePoint3d(dxfCode(13), xLine1);
  filer->writePoint3d(dxfCode(14), xLine2);
  filer->writePoint3d(dxfCode(15), center);
  return filer->filerStatus();
}

// The chord point becomes the definition point; the far chord point goes in group 15 and the
// leader length in group 40.
AcDbDiametricDimension::AcDbDiametricDimension(const AcGePoint3d& chordPoint, const AcGePoint3d& farChordPoint,
                                               double leader, const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbDimension(chordPoint, dimText, dimStyle), farChord(farChordPoint), leaderLength(leader) {}

Acad::ErrorStatus AcDbDiametricDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbDiametricDimension");
  filer->writePoint3d(dxfCode(15), farChord);
  filer->writeDouble(dxfCode(40), leaderLength);
  return filer->filerStatus();
}

// The centre becomes the definition point; the chord point goes in group 15.
AcDbRadialDimension::AcDbRadialDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& chordPoint, double leader,
                                         const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbDimension(centerPoint, dimText, dimStyle), chord(chordPoint), leaderLength(leader) {}

Acad::ErrorStatus AcDbRadialDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbRadialDimension");
  filer->writePoint3d(dxfCode(15), chord);
  filer->writeDouble(dxfCode(40), leaderLength);
  return filer->filerStatus();
}

AcDbRadialDimensionLarge::AcDbRadialDimensionLarge(const AcGePoint3d& centerPoint, const AcGePoint3d& chordPoint,
                                                   const AcGePoint3d& overrideCenterPoint, const AcGePoint3d& jog,
                                                   double jogAngleValue, const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbDimension(centerPoint, dimText, dimStyle),
      overrideCenter(overrideCenterPoint),
      jogPoint(jog),
      chord(chordPoint),
      jogAngle(jogAngleValue) {}

Acad::ErrorStatus AcDbRadialDimensionLarge::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbRadialDimensionLarge");
  filer->writePoint3d(dxfCode(13), overrideCenter);
  filer->writePoint3d(dxfCode(14), jogPoint);
  filer->writePoint3d(dxfCode(15), chord);
  // jogAngle is written as stored, with no conversion to degrees, unlike the rotations.
  filer->writeDouble(dxfCode(40), jogAngle);
  return filer->filerStatus();
}

// The definition point is fixed at the origin. The axis choice reaches the output only through the
// 64 flag in group 70.
AcDbOrdinateDimension::AcDbOrdinateDimension(bool xAxis, const AcGePoint3d& defining, const AcGePoint3d& leaderEndPoint,
                                             const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbDimension(AcGePoint3d::kOrigin, dimText, dimStyle),
      useXAxis(xAxis),
      definingPoint(defining),
      leaderEnd(leaderEndPoint) {}

Acad::ErrorStatus AcDbOrdinateDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbOrdinateDimension");
  filer->writePoint3d(dxfCode(13), definingPoint);
  filer->writePoint3d(dxfCode(14), leaderEnd);
  return filer->filerStatus();
}
