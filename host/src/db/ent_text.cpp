/*
 * Implements single-line text and the two attribute kinds built on it. Setters check their input
 * and store it into the text data d_ or the attribute data a_, mostly through setChecked.
 * Justification is kept as a horizontal mode and a vertical mode, and kModes converts between that
 * pair and the alignment codes 0–14 in both directions. DXF output is layered: each dxfOutFields
 * calls its base first, then writes its own marker and groups, leaving optional groups out at
 * their default values. setAttributeFromBlock builds an attribute from a definition placed by a
 * block transform.
 */
#include "ent_text.h"

#include <cmath>
#include <numbers>

#include "adsdef.h"
#include "dbdatabase.h"
#include "ent_common.h"
#include "ent_members.h"
#include "entaccess.h"

using ent_detail::dxfCode;
using ent_detail::hostCopy;
using ent_detail::normalizedAngle;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

ENT_DEFINE_MEMBERS(AcDbText, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText)
ENT_DEFINE_MEMBERS(AcDbAttribute, AcDbText)

namespace {

// Angles are kept in radians and written to DXF in degrees, so a rotation of π/2 is written as 90.
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// (horizontal, vertical) of the alignment codes 0-14.
struct Modes {
  AcDb::TextHorzMode h;
  AcDb::TextVertMode v;
};
// The alignment code is the index: code 4 is middle on the base line and code 10 is centre at the
// vertical middle. Aligned, middle and fit appear only with the base line.
constexpr Modes kModes[15] = {
    {AcDb::kTextLeft, AcDb::kTextBase},      {AcDb::kTextCenter, AcDb::kTextBase},
    {AcDb::kTextRight, AcDb::kTextBase},     {AcDb::kTextAlign, AcDb::kTextBase},
    {AcDb::kTextMid, AcDb::kTextBase},       {AcDb::kTextFit, AcDb::kTextBase},
    {AcDb::kTextLeft, AcDb::kTextTop},       {AcDb::kTextCenter, AcDb::kTextTop},
    {AcDb::kTextRight, AcDb::kTextTop},      {AcDb::kTextLeft, AcDb::kTextVertMid},
    {AcDb::kTextCenter, AcDb::kTextVertMid}, {AcDb::kTextRight, AcDb::kTextVertMid},
    {AcDb::kTextLeft, AcDb::kTextBottom},    {AcDb::kTextCenter, AcDb::kTextBottom},
    {AcDb::kTextRight, AcDb::kTextBottom},
};

// Rejects null, empty, and any tag containing a space or tab: "PART NO" fails and "PART_NO"
// passes.
bool validTag(const ACHAR* tag) {
  if (!tag || !*tag) return false;
  for (const ACHAR* p = tag; *p; ++p)
    if (*p == L' ' || *p == L'\t') return false;
  return true;
}

// Bits 1, 2, 4 and 8 stand for invisible, constant, verifiable and preset, so an invisible, preset
// attribute writes 9.
Adesk::Int16 attributeFlags(bool invisible, bool constant, bool verifiable, bool preset) {
  return static_cast<Adesk::Int16>((invisible ? 1 : 0) | (constant ? 2 : 0) | (verifiable ? 4 : 0) | (preset ? 8 : 0));
}

}  // namespace

// ---- AcDbText ----------------------------------------------------------------------------

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation) {
  d_.position = position;
  d_.text = text ? text : L"";
  d_.textStyle = style;
  // A height that is zero, negative or NaN becomes 0 here, whereas setHeight refuses such values.
  d_.height = height > 0.0 ? height : 0.0;
  d_.rotation = normalizedAngle(rotation);
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) { return setChecked(this, d_.position, p); }
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p) { return setChecked(this, d_.alignmentPoint, p); }

bool AcDbText::isDefaultAlignment() const {
  return d_.horizontalMode == AcDb::kTextLeft && d_.verticalMode == AcDb::kTextBase;
}

ACHAR* AcDbText::textString() const { return hostCopy(d_.text); }

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  // Only null is refused; an empty string is stored.
  if (!text) return Acad::eInvalidInput;
  return setChecked(this, d_.text, std::wstring(text));
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) { return setChecked(this, d_.textStyle, style); }

Acad::ErrorStatus AcDbText::setHeight(double h) {
  // Written as !(h > 0) so that NaN is refused too; the isfinite test catches infinity.
  if (!(h > 0.0) || !std::isfinite(h)) return Acad::eInvalidInput;
  return setChecked(this, d_.height, h);
}

Acad::ErrorStatus AcDbText::setRotation(double angle) {
  return ent_detail::setNormalizedAngle(this, d_.rotation, angle);
}

Acad::ErrorStatus AcDbText::setWidthFactor(double f) {
  if (!(f > 0.0) || !std::isfinite(f)) return Acad::eInvalidInput;
  return setChecked(this, d_.widthFactor, f);
}

Acad::ErrorStatus AcDbText::setOblique(double angle) {
  // The host allows obliquing within ±85°.
  if (!(std::fabs(angle) <= 85.0 / kDegPerRad)) return Acad::eInvalidInput;
  // NaN fails the comparison above and is refused; 85° is about 1.484 rad.
  return setChecked(this, d_.oblique, angle);
}

// Unlike height, thickness accepts any value, including zero and negative ones.
Acad::ErrorStatus AcDbText::setThickness(double t) { return setChecked(this, d_.thickness, t); }

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
  return ent_detail::setUnitVector(this, d_.normal, normal);
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
  // Refuses values outside kTextLeft..kTextFit in enum order.
  if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit) return Acad::eInvalidInput;
  return setChecked(this, d_.horizontalMode, mode);
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
  if (mode < AcDb::kTextBase || mode > AcDb::kTextTop) return Acad::eInvalidInput;
  return setChecked(this, d_.verticalMode, mode);
}

// Fills both outputs from kModes and returns true for codes 0–14. For any other code it returns
// false and leaves the outputs unchanged.
bool AcDbText::modesOf(int alignment, AcDb::TextHorzMode& horizontal, AcDb::TextVertMode& vertical) {
  if (alignment < 0 || alignment > 14) return false;
  horizontal = kModes[alignment].h;
  vertical = kModes[alignment].v;
  return true;
}

// Searches kModes for the exact pair first, so (kTextRight, kTextTop) gives code 8. Pairs not in
// the table fall back on the horizontal mode, and any horizontal mode the switch does not name
// gives left.
AcTextAlignment AcDbText::alignmentOf(AcDb::TextHorzMode horizontal, AcDb::TextVertMode vertical) {
  for (int i = 0; i < 15; ++i)
    if (kModes[i].h == horizontal && kModes[i].v == vertical) return static_cast<AcTextAlignment>(i);
  // Aligned, middle and fit with a vertical mode other than base: the horizontal mode rules.
  switch (horizontal) {
    case AcDb::kTextAlign: return kTextAlignmentAligned;
    case AcDb::kTextMid: return kTextAlignmentMiddle;
    case AcDb::kTextFit: return kTextAlignmentFit;
    default: return kTextAlignmentLeft;
  }
}

AcTextAlignment AcDbText::justification() const { return alignmentOf(d_.horizontalMode, d_.verticalMode); }

// The code is checked before write access, and both modes are set together, so an invalid code
// leaves the text untouched.
Acad::ErrorStatus AcDbText::setJustification(AcTextAlignment alignment) {
  AcDb::TextHorzMode h;
  AcDb::TextVertMode v;
  if (!modesOf(static_cast<int>(alignment), h, v)) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.horizontalMode = h;
  d_.verticalMode = v;
  return Acad::eOk;
}

void AcDbText::subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) {
  AcDbEntity::subSetDatabaseDefaults(db, onlyUnset);
  // With onlyUnset, only a null style is replaced by the database's current text style; without
  // it, the style is always replaced. A null db changes nothing here.
  if (db && (!onlyUnset || d_.textStyle.isNull())) d_.textStyle = db->textstyle();
}

// Optional groups appear only when they differ from their defaults: thickness 0, rotation 0, width
// factor 1, oblique 0, no mirroring, and left alignment.
void AcDbText::writeTextFields(AcDbDxfFiler* filer) const {
  if (d_.thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, d_.thickness);
  filer->writePoint3d(dxfCode(10), d_.position);
  filer->writeDouble(dxfCode(40), d_.height);
  filer->writeString(dxfCode(1), d_.text.c_str());
  if (d_.rotation != 0.0) filer->writeDouble(dxfCode(50), d_.rotation * kDegPerRad);
  if (d_.widthFactor != 1.0) filer->writeDouble(dxfCode(41), d_.widthFactor);
  if (d_.oblique != 0.0) filer->writeDouble(dxfCode(51), d_.oblique * kDegPerRad);
  ent_detail::writeRecordName(filer, 7, d_.textStyle);
  // Group 71 packs mirroring as 2 for X and 4 for Y, so text mirrored both ways writes 6.
  const Adesk::Int16 generation = static_cast<Adesk::Int16>((d_.mirroredInX ? 2 : 0) | (d_.mirroredInY ? 4 : 0));
  if (generation != 0) filer->writeInt16(dxfCode(71), generation);
  if (d_.horizontalMode != AcDb::kTextLeft)
    filer->writeInt16(dxfCode(72), static_cast<Adesk::Int16>(d_.horizontalMode));
  // The alignment point is written for every justification except left on the base line.
  if (!isDefaultAlignment()) filer->writePoint3d(dxfCode(11), d_.alignmentPoint);
  writeNormal(filer, d_.normal);
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbText");
  writeTextFields(filer);
  // Plain text ends with its vertical mode under a second marker; subclasses use their own.
  if (isA() == AcDbText::desc()) {
    writeMarker(filer, L"AcDbText");
    // Plain text writes its vertical mode as group 73; the attribute classes write it as 74 in
    // their own section instead.
    if (d_.verticalMode != AcDb::kTextBase) filer->writeInt16(dxfCode(73), static_cast<Adesk::Int16>(d_.verticalMode));
  }
  return filer->filerStatus();
}

// ---- AcDbAttributeDefinition -------------------------------------------------------------

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style) {
  // A null tag or prompt becomes an empty string. Unlike setTag, the constructor does not check
  // the tag.
  a_.tag = tag ? tag : L"";
  a_.prompt = prompt ? prompt : L"";
}

ACHAR* AcDbAttributeDefinition::tag() const { return hostCopy(a_.tag); }
ACHAR* AcDbAttributeDefinition::prompt() const { return hostCopy(a_.prompt); }

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
  if (!validTag(tag)) return Acad::eInvalidInput;
  return setChecked(this, a_.tag, std::wstring(tag));
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
  // A null prompt is stored as empty rather than refused.
  return setChecked(this, a_.prompt, std::wstring(prompt ? prompt : L""));
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool v) { return setChecked(this, a_.invisible, v); }
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool v) { return setChecked(this, a_.constant, v); }
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool v) { return setChecked(this, a_.verifiable, v); }
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool v) { return setChecked(this, a_.preset, v); }

Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbText::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbAttributeDefinition");
  filer->writeString(dxfCode(3), a_.prompt.c_str());
  filer->writeString(dxfCode(2), a_.tag.c_str());
  filer->writeInt16(dxfCode(70), attributeFlags(a_.invisible, a_.constant, a_.verifiable, a_.preset));
  // entData reads the base's text data, so the vertical mode lands after the attribute marker.
  if (entData(*this).verticalMode != AcDb::kTextBase)
    filer->writeInt16(dxfCode(74), static_cast<Adesk::Int16>(entData(*this).verticalMode));
  // The lock flag appears only when set, as 280 = 1.
  if (a_.lockPosition) filer->writeInt8(dxfCode(280), 1);
  return filer->filerStatus();
}

// ---- AcDbAttribute -----------------------------------------------------------------------

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style) {
  a_.tag = tag ? tag : L"";
}

ACHAR* AcDbAttribute::tag() const { return hostCopy(a_.tag); }

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
  if (!validTag(tag)) return Acad::eInvalidInput;
  return setChecked(this, a_.tag, std::wstring(tag));
}

Acad::ErrorStatus AcDbAttribute::setInvisible(bool v) { return setChecked(this, a_.invisible, v); }

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                                       const AcGeMatrix3d& blockTransform) {
  if (!definition) return Acad::eNullObjectPointer;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // The whole text data is replaced by the definition's, then its placement is moved into block
  // space.
  Data& d = entData(*this);
  d = entData(definition);
  d.position.transformBy(blockTransform);
  d.alignmentPoint.transformBy(blockTransform);
  AcGeVector3d xAxis = AcGeVector3d::kXAxis;
  xAxis.transformBy(blockTransform);
  // The length of the transformed X axis gives the scale, and its direction gives the extra
  // rotation. For example, a transform that scales by 2 and turns by 90° maps X to (0, 2, 0), so a
  // height of 2.5 becomes 5 and π/2 is added to the rotation.
  const double scale = xAxis.length();
  if (scale > 0.0 && d.height > 0.0) d.height *= scale;
  d.rotation = normalizedAngle(d.rotation + std::atan2(xAxis.y, xAxis.x));
  // a_ is reset first, so attribute fields not copied below fall back to their defaults.
  const AttData defaults;
  a_ = defaults;
  a_.tag = definition->tagConst();
  a_.invisible = definition->isInvisible();
  a_.constant = definition->isConstant();
  a_.verifiable = definition->isVerifiable();
  a_.preset = definition->isPreset();
  a_.lockPosition = entAttData(definition).lockPosition;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbText::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbAttribute");
  // Unlike the definition, an attribute writes no prompt group.
  filer->writeString(dxfCode(2), a_.tag.c_str());
  filer->writeInt16(dxfCode(70), attributeFlags(a_.invisible, a_.constant, a_.verifiable, a_.preset));
  if (entData(*this).verticalMode != AcDb::kTextBase)
    filer->writeInt16(dxfCode(74), static_cast<Adesk::Int16>(entData(*this).verticalMode));
  if (a_.lockPosition) filer->writeInt8(dxfCode(280), 1);
  return filer->filerStatus();
}
