/*
 * Implements the setters and DXF output for point, 3D face, multiline, multileader and proxy
 * entities. Setters validate their input and then store through setChecked. Multiline and
 * multileader pick a default style in subSetDatabaseDefaults: they read a style name from a system
 * variable and look it up in the matching style dictionary. Each dxfOutFields writes the base
 * entity fields first, stops if they fail, then writes a subclass marker and its own groups, and
 * returns the filer's status.
 */
#include "ent_misc.h"

#include <cmath>

#include "dbdatabase.h"
#include "dbdict.h"
#include "dbmlinestyle.h"
#include "dbopen.h"
#include "ent_common.h"
#include "ent_members.h"

using ent_detail::dxfCode;
using ent_detail::setChecked;
using ent_detail::writeMarker;
using ent_detail::writeNormal;

ENT_DEFINE_MEMBERS(AcDbPoint, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbFace, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbMline, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbMLeader, AcDbEntity)
ENT_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity)

// ---- AcDbPoint ---------------------------------------------------------------------------

AcDbPoint::AcDbPoint(const AcGePoint3d& position) { d_.position = position; }

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) { return setChecked(this, d_.position, p); }
Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n) { return ent_detail::setUnitVector(this, d_.normal, n); }

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbPoint");
  filer->writePoint3d(dxfCode(10), d_.position);
  if (d_.thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, d_.thickness);
  writeNormal(filer, d_.normal);
  return filer->filerStatus();
}

// ---- AcDbFace ----------------------------------------------------------------------------

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : d_{{pt0, pt1, pt2, pt3}} {}

// A three-point face repeats the third point as the fourth, which makes a triangle.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : AcDbFace(pt0, pt1, pt2, pt2) {}

// The index is unsigned, so only the upper bound needs checking: valid indices are 0..3.
Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  if (index > 3) return Acad::eInvalidIndex;
  point = d_.vertices[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  if (index > 3) return Acad::eInvalidIndex;
  return setChecked(this, d_.vertices[index], point);
}

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbFace");
  // Bit i is set when edge i is hidden. For example, hidden edges 1 and 3 give 2|8 = 10. Group 70
  // is left out when all edges are visible.
  Adesk::Int16 hidden = 0;
  for (int i = 0; i < 4; ++i) {
    filer->writePoint3d(dxfCode(10 + i), d_.vertices[i]);
    if (!d_.edgeVisible[i]) hidden = static_cast<Adesk::Int16>(hidden | (1 << i));
  }
  if (hidden != 0) filer->writeInt16(dxfCode(70), hidden);
  return filer->filerStatus();
}

// ---- AcDbMline ---------------------------------------------------------------------------

Acad::ErrorStatus AcDbMline::setStyle(AcDbObjectId style) {
  // A null id is rejected with eNullObjectId; a non-null id is not checked to be a multiline
  // style.
  if (style.isNull()) return Acad::eNullObjectId;
  return setChecked(this, d_.style, style);
}

Acad::ErrorStatus AcDbMline::setJustification(Mline::MlineJustification j) {
  if (j < Mline::kTop || j > Mline::kBottom) return Acad::eInvalidInput;
  return setChecked(this, d_.justification, j);
}

// Zero and non-finite scales are rejected, while negative scales pass.
Acad::ErrorStatus AcDbMline::setScale(double s) {
  if (s == 0.0 || !std::isfinite(s)) return Acad::eInvalidInput;
  return setChecked(this, d_.scale, s);
}

Acad::ErrorStatus AcDbMline::setNormal(const AcGeVector3d& n) { return ent_detail::setUnitVector(this, d_.normal, n); }
Acad::ErrorStatus AcDbMline::setClosedMline(bool v) { return setChecked(this, d_.closed, v); }
Acad::ErrorStatus AcDbMline::setSupressStartCaps(bool v) { return setChecked(this, d_.supressStartCaps, v); }
Acad::ErrorStatus AcDbMline::setSupressEndCaps(bool v) { return setChecked(this, d_.supressEndCaps, v); }

// An index out of range yields the origin instead of an error, so vertexAt(0) of an empty
// multiline gives kOrigin in dxfOutFields.
AcGePoint3d AcDbMline::vertexAt(int index) const {
  return index >= 0 && index < d_.vertices.length() ? d_.vertices[index] : AcGePoint3d::kOrigin;
}

Acad::ErrorStatus AcDbMline::appendSeg(const AcGePoint3d& point) {
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  d_.vertices.append(point);
  return Acad::eOk;
}

// An empty multiline fails before the write check. lastPoint is set only on success.
Acad::ErrorStatus AcDbMline::removeLastSeg(AcGePoint3d& lastPoint) {
  if (d_.vertices.isEmpty()) return Acad::eInvalidIndex;
  if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  lastPoint = d_.vertices.last();
  d_.vertices.removeLast();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::moveVertexAt(int index, const AcGePoint3d& point) {
  if (index < 0 || index >= d_.vertices.length()) return Acad::eInvalidIndex;
  return setChecked(this, d_.vertices[index], point);
}

void AcDbMline::subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) {
  AcDbEntity::subSetDatabaseDefaults(db, onlyUnset);
  // With onlyUnset, a style that is already set is kept. If the variable is missing or not a
  // string, the dictionary cannot open, or the name is absent, the style stays as it was.
  if (!db || (onlyUnset && !d_.style.isNull())) return;
  // The current multiline style (CMLSTYLE) names an entry of the style dictionary.
  resbuf value{};
  if (db->getSysVar(L"CMLSTYLE", value) != Acad::eOk || value.restype != RTSTR) return;
  AcDbDictionary* dict = nullptr;
  if (db->getMLStyleDictionary(dict, AcDb::kForRead) == Acad::eOk) {
    AcDbObjectId style;
    if (dict->getAt(value.resval.rstring, style) == Acad::eOk) d_.style = style;
    dict->close();
  }
  // The string from getSysVar is released whether or not the dictionary lookup succeeded.
  acutDelString(value.resval.rstring);
}

Acad::ErrorStatus AcDbMline::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbMline");
  // The style name (group 2) is written only if the style object opens, but its id (340) is
  // written whenever it is non-null.
  if (!d_.style.isNull()) {
    AcDbObjectPointer<AcDbMlineStyle> style(d_.style, AcDb::kForRead);
    if (style.openStatus() == Acad::eOk) filer->writeString(dxfCode(2), style->name());
    filer->writeObjectId(dxfCode(340), d_.style);
  }
  filer->writeDouble(dxfCode(40), d_.scale);
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>(d_.justification));
  // For example, a closed multiline with vertices and no cap suppression gives 1|2 = 3. An empty
  // one gives 0, plus 2, 4 or 8 for the closed and cap settings.
  const int flags = (d_.vertices.isEmpty() ? 0 : 1) | (d_.closed ? 2 : 0) | (d_.supressStartCaps ? 4 : 0) |
                    (d_.supressEndCaps ? 8 : 0);
  filer->writeInt16(dxfCode(71), static_cast<Adesk::Int16>(flags));
  filer->writeInt16(dxfCode(72), static_cast<Adesk::Int16>(d_.vertices.length()));
  filer->writeInt16(dxfCode(73), 0);  // no per-element parameters are kept
  filer->writePoint3d(dxfCode(10), vertexAt(0));
  writeNormal(filer, d_.normal);
  // Each vertex with the direction of its segment and the miter direction across it.
  AcGeVector3d direction = AcGeVector3d::kXAxis;
  for (int i = 0; i < d_.vertices.length(); ++i) {
    const int next = i + 1 < d_.vertices.length() ? i + 1 : (d_.closed ? 0 : -1);
    if (next >= 0 && next != i && !d_.vertices[i].isEqualTo(d_.vertices[next]))
      direction = (d_.vertices[next] - d_.vertices[i]).normal();
    filer->writePoint3d(dxfCode(11), d_.vertices[i]);
    filer->writeVector3d(dxfCode(12), direction);
    // The miter is normal × direction, normalized: with normal Z and direction X it is (0,1,0).
    filer->writeVector3d(dxfCode(13), d_.normal.crossProduct(direction).normal());
  }
  return filer->filerStatus();
}

// ---- AcDbMLeader -------------------------------------------------------------------------

Acad::ErrorStatus AcDbMLeader::setMLeaderStyle(AcDbObjectId style) {
  if (style.isNull()) return Acad::eNullObjectId;
  return setChecked(this, d_.style, style);
}

// Works like AcDbMline::subSetDatabaseDefaults, but reads CMLEADERSTYLE and the multileader style
// dictionary.
void AcDbMLeader::subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) {
  AcDbEntity::subSetDatabaseDefaults(db, onlyUnset);
  if (!db || (onlyUnset && !d_.style.isNull())) return;
  resbuf value{};
  if (db->getSysVar(L"CMLEADERSTYLE", value) != Acad::eOk || value.restype != RTSTR) return;
  AcDbDictionary* dict = nullptr;
  if (db->getMLeaderStyleDictionary(dict, AcDb::kForRead) == Acad::eOk) {
    AcDbObjectId style;
    if (dict->getAt(value.resval.rstring, style) == Acad::eOk) d_.style = style;
    dict->close();
  }
  acutDelString(value.resval.rstring);
}

Acad::ErrorStatus AcDbMLeader::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbMLeader");
  // Style and text are optional. The text location is always written, followed by every leader
  // point in order as group 10.
  if (!d_.style.isNull()) filer->writeObjectId(dxfCode(340), d_.style);
  if (!d_.text.empty()) filer->writeString(dxfCode(304), d_.text.c_str());
  filer->writePoint3d(dxfCode(12), d_.textLocation);
  for (const AcGePoint3d& p : d_.leaderPoints) filer->writePoint3d(dxfCode(10), p);
  return filer->filerStatus();
}

// ---- AcDbProxyEntity ---------------------------------------------------------------------

AcDbProxyEntity::AcDbProxyEntity(const ACHAR* originalClassName, const ACHAR* originalDxfName)
    : className_(originalClassName ? originalClassName : L""), dxfName_(originalDxfName ? originalDxfName : L"") {}

// Only the base fields, the marker and a fixed group 90 are written; the stored class and DXF
// names are not.
Acad::ErrorStatus AcDbProxyEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeMarker(filer, L"AcDbProxyEntity");
  filer->writeInt32(dxfCode(90), 498);  // the format's proxy entity class id
  return filer->filerStatus();
}
