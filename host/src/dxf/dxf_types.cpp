/*
 * Maps DXF record types to host database classes and back, and fills host objects from parsed
 * records. A table pairs each DXF type name with a host class name. For POLYLINE, INSERT and
 * DIMENSION, the record's group values choose among several classes; every other type is found
 * once per thread and then cached. All class descriptions are registered once, before the first
 * look-up, so that finding a class by name can succeed. An xrecord's groups become a linked resbuf
 * chain whose storage the builder owns and reuses on each build.
 */
#include "dxf_types.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "adsdef.h"
#include "dbdatabase.h"
#include "dbentity.h"
#include "dbobject.h"
#include "dxf_fields.h"
#include "dxf_text.h"
#include "dxf_unknown.h"
#include "rxobject.h"

#include "dbblocktable.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dblayertable.h"
#include "dblayout.h"
#include "dblinetypetable.h"
#include "dbmleaderstyle.h"
#include "dbmlinestyle.h"
#include "dbsortents.h"
#include "dbtextstyletable.h"
#include "dbxrecord.h"

#if __has_include("dbents.h")
#include "dbents.h"
// Gates the entity classes in describeClasses; without dbents.h only the object and table record
// classes are described.
#define DXF_HAVE_ENTITIES 1
#endif

namespace dxf {

namespace {

using namespace fields;

// A DXF type name and a host class name, compared against AcRxClass names in both directions.
struct TypeEntry {
  const char* dxf;
  const wchar_t* cls;
};

// One line per modelled type; the first entry of a class is the type it is written as.
const TypeEntry kTypes[] = {
    {"LINE", L"AcDbLine"},
    {"CIRCLE", L"AcDbCircle"},
    {"ARC", L"AcDbArc"},
    {"ELLIPSE", L"AcDbEllipse"},
    {"SPLINE", L"AcDbSpline"},
    {"RAY", L"AcDbRay"},
    {"XLINE", L"AcDbXline"},
    {"POINT", L"AcDbPoint"},
    {"TEXT", L"AcDbText"},
    {"MTEXT", L"AcDbMText"},
    {"ATTDEF", L"AcDbAttributeDefinition"},
    {"ATTRIB", L"AcDbAttribute"},
    {"INSERT", L"AcDbBlockReference"},
    {"INSERT", L"AcDbMInsertBlock"},
    {"LWPOLYLINE", L"AcDbPolyline"},
    {"POLYLINE", L"AcDb2dPolyline"},
    {"POLYLINE", L"AcDb3dPolyline"},
    {"POLYLINE", L"AcDbPolyFaceMesh"},
    {"VERTEX", L"AcDb2dVertex"},
    {"VERTEX", L"AcDb3dPolylineVertex"},
    {"VERTEX", L"AcDbPolyFaceMeshVertex"},
    {"VERTEX", L"AcDbFaceRecord"},
    {"SEQEND", L"AcDbSequenceEnd"},
    {"HATCH", L"AcDbHatch"},
    {"MPOLYGON", L"AcDbMPolygon"},
    {"3DFACE", L"AcDbFace"},
    {"3DSOLID", L"AcDb3dSolid"},
    {"SURFACE", L"AcDbSurface"},
    {"EXTRUDEDSURFACE", L"AcDbExtrudedSurface"},
    {"MESH", L"AcDbSubDMesh"},
    {"IMAGE", L"AcDbRasterImage"},
    {"WIPEOUT", L"AcDbWipeout"},
    {"MLINE", L"AcDbMline"},
    {"MULTILEADER", L"AcDbMLeader"},
    {"ACAD_TABLE", L"AcDbTable"},
    {"ACAD_PROXY_ENTITY", L"AcDbProxyEntity"},
    {"ARC_DIMENSION", L"AcDbArcDimension"},
    {"LARGE_RADIAL_DIMENSION", L"AcDbRadialDimensionLarge"},
    {"DIMENSION", L"AcDbRotatedDimension"},
    {"DIMENSION", L"AcDbAlignedDimension"},
    {"DIMENSION", L"AcDb2LineAngularDimension"},
    {"DIMENSION", L"AcDb3PointAngularDimension"},
    {"DIMENSION", L"AcDbDiametricDimension"},
    {"DIMENSION", L"AcDbRadialDimension"},
    {"DIMENSION", L"AcDbOrdinateDimension"},
    {"DICTIONARY", L"AcDbDictionary"},
    {"XRECORD", L"AcDbXrecord"},
    {"LAYOUT", L"AcDbLayout"},
    {"PLOTSETTINGS", L"AcDbPlotSettings"},
    {"MLINESTYLE", L"AcDbMlineStyle"},
    {"MLEADERSTYLE", L"AcDbMLeaderStyle"},
    {"SORTENTSTABLE", L"AcDbSortentsTable"},
    {"LAYER", L"AcDbLayerTableRecord"},
    {"LTYPE", L"AcDbLinetypeTableRecord"},
    {"STYLE", L"AcDbTextStyleTableRecord"},
    {"DIMSTYLE", L"AcDbDimStyleTableRecord"},
    {"BLOCK_RECORD", L"AcDbBlockTableRecord"},
};

// The class among those of a type that the record's flags name.
const wchar_t* pickClass(std::string_view type, const Record& r) {
  // Bit 64 of flag 70 makes a polyface mesh, and bit 8 or 16 a 3D polyline. The bits are tested in
  // that order, so 80 (64+16) gives AcDbPolyFaceMesh. A missing 70 reads as "0", a 2D polyline.
  if (type == "POLYLINE") {
    const long long f = Tag(70, std::string(r.value(70, "0"))).toInt();
    if (f & 64) return L"AcDbPolyFaceMesh";
    if (f & (8 | 16)) return L"AcDb3dPolyline";
    return L"AcDb2dPolyline";
  }
  // A subclass marker naming AcDbMInsertBlock decides first. Otherwise a column count (70) or row
  // count (71) above 1 makes one; both default to 1, so 70=3 gives AcDbMInsertBlock and neither
  // gives a plain reference.
  if (type == "INSERT") {
    for (const Tag& t : r.tags)
      if (t.code == 100 && t.trimmed() == "AcDbMInsertBlock") return L"AcDbMInsertBlock";
    const long long cols = Tag(70, std::string(r.value(70, "1"))).toInt();
    const long long rows = Tag(71, std::string(r.value(71, "1"))).toInt();
    return cols > 1 || rows > 1 ? L"AcDbMInsertBlock" : L"AcDbBlockReference";
  }
  if (type == "DIMENSION") {
    // Only the low three bits of flag 70 count, so 33 (32+1) gives AcDbAlignedDimension, and 0 or
    // 7 fall to the rotated kind.
    switch (Tag(70, std::string(r.value(70, "0"))).toInt() & 7) {
      case 1: return L"AcDbAlignedDimension";
      case 2: return L"AcDb2LineAngularDimension";
      case 3: return L"AcDbDiametricDimension";
      case 4: return L"AcDbRadialDimension";
      case 5: return L"AcDb3PointAngularDimension";
      case 6: return L"AcDbOrdinateDimension";
      default: return L"AcDbRotatedDimension";
    }
  }
  // Other types take the first table entry with their name; a type not in the table gives null.
  for (const TypeEntry& e : kTypes)
    if (type == e.dxf) return e.cls;
  return nullptr;
}

void readEntity(AcDbEntity* e, const Record& r, ReadScope& scope) {
  // Group 8 names the layer, "0" when absent.
  e->setLayer(scope.layerNamed(r.value(8, "0")), false, true);
  // A linetype is set only when scope resolves its name. Without group 6 the entity gets ByLayer
  // if that exists; an unresolved name leaves the linetype as it was.
  if (const Tag* lt = r.find(6)) {
    const AcDbObjectId id = scope.linetypeNamed(lt->trimmed());
    if (!id.isNull()) e->setLinetype(id, false);
  } else {
    const AcDbObjectId id = scope.linetypeNamed("ByLayer");
    if (!id.isNull()) e->setLinetype(id, false);
  }
  // Colour starts at index 256 (ByLayer). The sign of group 62 is dropped, so -5 gives 5, and a
  // value above 256 leaves ByLayer.
  AcCmColor color;
  color.setColorIndex(256);
  if (const Tag* c = r.find(62)) {
    const long long aci = std::llabs(c->toInt(256));
    if (aci <= 256) color.setColorIndex(static_cast<Adesk::UInt16>(aci));
  }
  // True colour in group 420 overrides the index: the low 24 bits read as 0xRRGGBB, so 16744448
  // (0xFF8000) gives red 255, green 128, blue 0.
  if (const Tag* tc = r.find(420)) {
    const long long rgb = tc->toInt(0);
    color.setRGB(static_cast<Adesk::UInt8>((rgb >> 16) & 255), static_cast<Adesk::UInt8>((rgb >> 8) & 255),
                 static_cast<Adesk::UInt8>(rgb & 255));
  }
  e->setColor(color, false);
  // Lineweight (370) defaults to ByLayer and linetype scale (48) to 1.0.
  e->setLineWeight(lineWeight(r, 370, AcDb::kLnWtByLayer), false);
  e->setLinetypeScale(real(r, 48, 1.0), false);
  // Any nonzero group 60 hides the entity.
  e->setVisibility(integer(r, 60, 0) ? AcDb::kInvisible : AcDb::kVisible, false);
}

// Class descriptions are made on first use; the reader finds classes by name, so every
// class it can make is described before the first look-up.
void describeClasses() {
  // Static-local initialisation runs the lambda once, even when threads arrive together; later
  // calls only find it done.
  static const bool done = [] {
    AcDbDictionary::desc();
    AcDbXrecord::desc();
    AcDbLayout::desc();
    AcDbPlotSettings::desc();
    AcDbMlineStyle::desc();
    AcDbMLeaderStyle::desc();
    AcDbSortentsTable::desc();
    AcDbLayerTableRecord::desc();
    AcDbLinetypeTableRecord::desc();
    AcDbTextStyleTableRecord::desc();
    AcDbDimStyleTableRecord::desc();
    AcDbBlockTableRecord::desc();
#ifdef DXF_HAVE_ENTITIES
    AcDbLine::desc();
    AcDbCircle::desc();
    AcDbArc::desc();
    AcDbEllipse::desc();
    AcDbSpline::desc();
    AcDbRay::desc();
    AcDbXline::desc();
    AcDbPoint::desc();
    AcDbText::desc();
    AcDbMText::desc();
    AcDbAttributeDefinition::desc();
    AcDbAttribute::desc();
    AcDbBlockReference::desc();
    AcDbMInsertBlock::desc();
    AcDbTable::desc();
    AcDbPolyline::desc();
    AcDb2dPolyline::desc();
    AcDb3dPolyline::desc();
    AcDbPolyFaceMesh::desc();
    AcDb2dVertex::desc();
    AcDb3dPolylineVertex::desc();
    AcDbPolyFaceMeshVertex::desc();
    AcDbFaceRecord::desc();
    AcDbSequenceEnd::desc();
    AcDbHatch::desc();
    AcDbMPolygon::desc();
    AcDbFace::desc();
    AcDb3dSolid::desc();
    AcDbSurface::desc();
    AcDbExtrudedSurface::desc();
    AcDbSubDMesh::desc();
    AcDbRasterImage::desc();
    AcDbWipeout::desc();
    AcDbMline::desc();
    AcDbMLeader::desc();
    AcDbProxyEntity::desc();
    AcDbRotatedDimension::desc();
    AcDbAlignedDimension::desc();
    AcDb2LineAngularDimension::desc();
    AcDb3PointAngularDimension::desc();
    AcDbArcDimension::desc();
    AcDbDiametricDimension::desc();
    AcDbRadialDimension::desc();
    AcDbRadialDimensionLarge::desc();
    AcDbOrdinateDimension::desc();
#endif
    return true;
  }();
  (void)done;
}

}  // namespace

AcRxClass* hostClassOf(std::string_view dxfType, const Record& record) {
  describeClasses();
  // The class of most types follows from the type alone, and classes are never removed:
  // each type is looked up once, not once per record.
  const bool byContent = dxfType == "POLYLINE" || dxfType == "INSERT" || dxfType == "DIMENSION";
  // The cache is per thread, so it needs no lock. A type without a class is never stored, so it is
  // searched again on each record.
  thread_local std::unordered_map<std::string, AcRxClass*> byType;
  if (!byContent) {
    auto it = byType.find(std::string(dxfType));
    if (it != byType.end()) return it->second;
  }
  // For POLYLINE, INSERT and DIMENSION, pickClass reads the record's flags on every call.
  const wchar_t* cls = pickClass(dxfType, record);
  AcRxClass* c = cls ? AcRxClass::find(cls) : nullptr;
  if (c && !byContent) byType.emplace(std::string(dxfType), c);
  return c;
}

std::string dxfTypeOf(const AcDbObject* obj) {
  // Records kept as unknown objects or entities carry their own type name, which is preferred to
  // their class name.
  if (const auto* u = DxfUnknownObject::cast(obj)) return u->dxfType();
  if (const auto* u = DxfUnknownEntity::cast(obj)) return u->dxfType();
  const std::wstring name = obj->isA()->name();
  // The first entry with the class name wins, so each class gives the type it is written as; a
  // class not in the table gives an empty string.
  for (const TypeEntry& e : kTypes)
    if (name == e.cls) return e.dxf;
  return "";
}

void readFields(AcDbObject* obj, const Record& r, ReadScope& scope) {
  // Only entities are read here, common properties first and then the type's own fields; other
  // objects are left as they are.
  AcDbEntity* ent = AcDbEntity::cast(obj);
  if (ent) readEntity(ent, r, scope);
  if (ent) readEntityFields(ent, r, scope);
}

const resbuf* XrecordChainBuilder::build(const Record& record, ReadScope& scope) {
  // The groups of the AcDbXrecord subclass, read in place (as fields::section picks them).
  picked_.clear();
  // `in` holds from a 100 marker naming AcDbXrecord up to the next 100 marker; markers themselves
  // are never picked.
  bool in = false;
  for (const Tag& t : record.tags) {
    if (t.code == 100)
      in = t.trimmed() == "AcDbXrecord";
    else if (in)
      picked_.push_back(&t);
  }
  // Without that marker, every tag of the record is taken.
  if (picked_.empty())
    for (const Tag& t : record.tags) picked_.push_back(&t);
  size_t i = !picked_.empty() && picked_[0]->code == 280 ? 1 : 0;  // after the cloning flag
  // Each build clears the last chain's storage, so a pointer returned by an earlier build must not
  // be used after another call.
  namedObjects_ = false;
  items_.clear();
  texts_.clear();
  chunks_.clear();
  text_.clear();
  bytes_.clear();
  for (; i < picked_.size(); ++i) {
    const Tag& t = *picked_[i];
    // Zero-initialised, so the last item's rbnext stays null and a point missing Y or Z keeps 0
    // there.
    resbuf rb{};
    rb.restype = static_cast<short>(t.code);
    switch (acutResbufKind(t.code)) {
      case ResbufKind::String:
        // A string is held as an offset into one wide buffer, each ending in a nul. It is pointed
        // to only after the loop, as text_ may reallocate while growing.
        texts_.emplace_back(items_.size(), text_.size());
        text_ += t.toWide();
        text_ += L'\0';
        break;
      case ResbufKind::Point:
        rb.resval.rpoint[0] = t.toDouble();
        // Y and Z are the next tags when their codes are 10 and 20 above X. So 10, 20, 30 make one
        // item, while 10 followed by 30 fills Z and leaves Y at 0.
        if (i + 1 < picked_.size() && picked_[i + 1]->code == t.code + 10)
          rb.resval.rpoint[1] = picked_[++i]->toDouble();
        if (i + 1 < picked_.size() && picked_[i + 1]->code == t.code + 20)
          rb.resval.rpoint[2] = picked_[++i]->toDouble();
        break;
      case ResbufKind::Real: rb.resval.rreal = t.toDouble(); break;
      case ResbufKind::Short: rb.resval.rint = static_cast<short>(t.toInt()); break;
      case ResbufKind::Long: rb.resval.rlong = static_cast<Adesk::Int32>(t.toInt()); break;
      case ResbufKind::Int64: rb.resval.mnInt64 = t.toInt(); break;
      case ResbufKind::Name: {
        namedObjects_ = true;
        // The handle is resolved through scope and stored as an old id. namedObjects_ notes that
        // the chain refers to objects.
        const AcDbObjectId id = scope.idOfHandle(t.trimmed());
        rb.resval.rlname[0] = id.asOldId();
        rb.resval.rlname[1] = 0;
        break;
      }
      case ResbufKind::Binary: {
        const std::string_view hex = t.value;
        // Each pair of hex digits gives one byte, capped at 32767 to fit the short length. An odd
        // last digit is dropped, so "0A1" gives the single byte 10.
        const size_t n = std::min<size_t>(hex.size() / 2, 32767);
        rb.resval.rbinary.clen = static_cast<short>(n);
        chunks_.emplace_back(items_.size(), bytes_.size());
        for (size_t k = 0; k < n; ++k)
          bytes_ += static_cast<char>(std::strtol(std::string(hex.substr(2 * k, 2)).c_str(), nullptr, 16));
        break;
      }
      default: break;
    }
    items_.push_back(rb);
  }
  // No items gives null, not an empty chain.
  if (items_.empty()) return nullptr;
  // Linked once every item and text is in place (the vectors no longer move).
  for (size_t k = 0; k + 1 < items_.size(); ++k) items_[k].rbnext = &items_[k + 1];
  for (const auto& [item, at] : texts_) items_[item].resval.rstring = text_.data() + at;
  for (const auto& [item, at] : chunks_) items_[item].resval.rbinary.buf = bytes_.data() + at;
  // The chain, its texts and its bytes live in the builder until the next build or its
  // destruction.
  return items_.data();
}
}  // namespace dxf
