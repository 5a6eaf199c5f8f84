/*
 * Implements the setters and DXF output of multiline text. Setters check range or finiteness and
 * then store through setChecked. Contents are kept as markup: contents() returns them as a copy
 * from hostCopy, and text() returns the same after mtextPlainText reduces them to plain text.
 * subSetDatabaseDefaults takes the database's current text style. dxfOutFields writes location,
 * size, attachment, the contents split into chunks, style, normal, rotation in degrees and line
 * spacing.
 */
#include <cmath>
#include <numbers>

#include "adsdef.h"
#include "dbdatabase.h"
#include "ent_common.h"
#include "ent_members.h"
#include "ent_text.h"
#include "ent_textcodes.h"

using ent_detail::dxfCode;
using ent_detail::hostCopy;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

ENT_DEFINE_MEMBERS(AcDbMText, AcDbEntity)

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) { return setChecked(this, d_.location, p); }

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal) {
  return ent_detail::setUnitVector(this, d_.normal, normal);
}

// The angle is stored as setNormalizedAngle normalizes it.
Acad::ErrorStatus AcDbMText::setRotation(double angle) {
  return ent_detail::setNormalizedAngle(this, d_.rotation, angle);
}

// Values outside the enum range kTopLeft..kTopMid are rejected.
Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment) {
  if (attachment < kTopLeft || attachment > kTopMid) return Acad::eInvalidInput;
  return setChecked(this, d_.attachment, attachment);
}

// Height must be strictly positive; the negated comparison also rejects NaN.
Acad::ErrorStatus AcDbMText::setTextHeight(double h) {
  if (!(h > 0.0) || !std::isfinite(h)) return Acad::eInvalidInput;
  return setChecked(this, d_.textHeight, h);
}

// A width of zero is accepted.
Acad::ErrorStatus AcDbMText::setWidth(double w) {
  if (!(w >= 0.0) || !std::isfinite(w)) return Acad::eInvalidInput;
  return setChecked(this, d_.width, w);
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style) { return setChecked(this, d_.textStyle, style); }

ACHAR* AcDbMText::contents() const { return hostCopy(d_.contents); }

// A null pointer is rejected, but an empty string is stored.
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* markup) {
  if (!markup) return Acad::eInvalidInput;
  return setChecked(this, d_.contents, std::wstring(markup));
}

ACHAR* AcDbMText::text() const { return hostCopy(ent_detail::mtextPlainText(d_.contents)); }

Acad::ErrorStatus AcDbMText::getColumnType(ColumnType& type) const {
  type = d_.columnType;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getColumnGutterWidth(double& width) const {
  width = d_.columnGutterWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getColumnWidth(double& width) const {
  width = d_.columnWidth;
  return Acad::eOk;
}

// A NaN width or gutter fails the negated tests. The four column fields change together, only
// after write access is granted.
Acad::ErrorStatus AcDbMText::setDynamicColumns(double width, double gutter, bool autoHeight) {
  if (!(width >= 0.0) || !(gutter >= 0.0)) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.columnType = kDynamicColumns;
  d_.columnWidth = width;
  d_.columnGutterWidth = gutter;
  d_.columnAutoHeight = autoHeight;
  return Acad::eOk;
}

void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) {
  AcDbEntity::subSetDatabaseDefaults(db, onlyUnset);
  // Skipped only when onlyUnset is set and a style is already present.
  if (db && (!onlyUnset || d_.textStyle.isNull())) d_.textStyle = db->textstyle();
}

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbMText");
  filer->writePoint3d(dxfCode(10), d_.location);
  filer->writeDouble(dxfCode(40), d_.textHeight);
  filer->writeDouble(dxfCode(41), d_.width);
  filer->writeInt16(dxfCode(71), static_cast<Adesk::Int16>(d_.attachment));
  filer->writeInt16(dxfCode(72), static_cast<Adesk::Int16>(d_.flowDirection));
  // Long contents go out in chunks of 250 characters (group 3), the rest as group 1.
  constexpr size_t kChunk = 250;
  size_t start = 0;
  // The test is strict and start never passes the size, so the subtraction cannot wrap. For
  // example, 600 characters give two group 3 chunks (0–249, 250–499) and a group 1 of 100. Exactly
  // 250 characters give a single group 1, and empty contents give one empty group 1.
  while (d_.contents.size() - start > kChunk) {
    filer->writeString(dxfCode(3), d_.contents.substr(start, kChunk).c_str());
    start += kChunk;
  }
  filer->writeString(dxfCode(1), d_.contents.substr(start).c_str());
  ent_detail::writeRecordName(filer, 7, d_.textStyle);
  writeNormal(filer, d_.normal);
  // Rotation is stored in radians and written in degrees.
  filer->writeDouble(dxfCode(50), d_.rotation * 180.0 / std::numbers::pi);
  filer->writeDouble(dxfCode(44), d_.lineSpacingFactor);
  return filer->filerStatus();
}
