/*
 * Fills a database with a sample drawing for DXF tests. It adds a layer, a linetype and a text
 * style, then a block TAG holding a circle and an attribute definition. Model space gets entities
 * of many classes, a block reference with an attribute, a draw order, and XRecords in the line's
 * extension dictionary and in a named-objects sub-dictionary. The records are made first because
 * the entities refer to their ids. The helpers open objects with raw pointers and ignore the
 * status codes they get back, so each step assumes that the one before it succeeded. All access
 * goes through db or through ids taken from it.
 */
#include "dxf_sample.h"

#include <cmath>

#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbopen.h"
#include "dbsortents.h"
#include "dbtextstyletable.h"
#include "dbxrecord.h"
#include "entaccess.h"

namespace dxftest {

namespace {

// The table comes from db through the getSymbolTable overload chosen by Table. The record is
// closed before its table, and the returned id is the one that add filled in.
template <class Table, class Rec>
AcDbObjectId addRecord(AcDbDatabase* db, Rec* rec, const ACHAR* name) {
  Table* table = nullptr;
  db->getSymbolTable(table, AcDb::kForWrite);
  rec->setName(name);
  AcDbObjectId id;
  table->add(id, rec);
  rec->close();
  table->close();
  return id;
}

// The entity is closed before its block, after its owned sub-entities have been appended as well.
AcDbObjectId append(AcDbObjectId blockId, AcDbEntity* ent) {
  AcDbBlockTableRecord* block = nullptr;
  acdbOpenObject(block, blockId, AcDb::kForWrite);
  AcDbObjectId id;
  block->appendAcDbEntity(id, ent);
  AcDbEntHost::appendOwnedSubents(ent);  // what the database does on append; harmless twice
  ent->close();
  block->close();
  return id;
}

// An XRecord with the restypes the module stores (text, point, real, short, long).
void addXrecord(AcDbObjectId dictId, const ACHAR* key, const ACHAR* text, double value) {
  // The chain holds restype 1 for the text, 10 for the point (value, -value, 0.5), 40 for the real
  // value, 70 for the short 7 and 90 for the long 123456. For value 2.5 the point is (2.5, -2.5,
  // 0.5). The XRecord is put in the dictionary before its data is set, and the chain is freed once
  // it has been copied.
  AcDbDictionary* dict = nullptr;
  acdbOpenObject(dict, dictId, AcDb::kForWrite);
  auto* xr = new AcDbXrecord;
  AcDbObjectId id;
  dict->setAt(key, xr, id);
  const double pt[3] = {value, -value, 0.5};
  resbuf* chain = acutBuildList(1, text, 10, pt, 40, value, 70, 7, 90, 123456, RTNONE);
  xr->setFromRbChain(*chain);
  acutRelRb(chain);
  xr->close();
  dict->close();
}

}  // namespace

void buildSampleDrawing(AcDbDatabase* db) {
  auto* road = new AcDbLayerTableRecord;
  AcCmColor red;
  red.setColorIndex(1);
  road->setColor(red);
  const AcDbObjectId roadId = addRecord<AcDbLayerTable>(db, road, L"road");
  auto* dashed = new AcDbLinetypeTableRecord;
  dashed->setComments(L"Dashed __ __");
  // The pattern length 0.75 is the sum of the dash lengths taken without their sign: 0.5 drawn
  // plus 0.25 of gap.
  dashed->setPatternLength(0.75);
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 0.5);
  dashed->setDashLengthAt(1, -0.25);
  const AcDbObjectId dashedId = addRecord<AcDbLinetypeTable>(db, dashed, L"DASHED");
  auto* mono = new AcDbTextStyleTableRecord;
  mono->setFileName(L"monotxt.shx");
  mono->setTextSize(2.5);
  const AcDbObjectId monoId = addRecord<AcDbTextStyleTable>(db, mono, L"Mono");

  // A block with an attribute definition.
  const AcDbObjectId tagBlock = addRecord<AcDbBlockTable>(db, new AcDbBlockTableRecord, L"TAG");
  append(tagBlock, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
  append(tagBlock, new AcDbAttributeDefinition(AcGePoint3d(0, 1.5, 0), L"0", L"ID", L"Identifier?", monoId));

  const AcDbObjectId ms = db->modelSpaceId();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
  line->setLayer(roadId);
  line->setLinetype(dashedId);
  // The line's and the circle's ids are kept for the draw order and for the extension dictionary
  // below.
  const AcDbObjectId lineId = append(ms, line);
  const AcDbObjectId circleId = append(ms, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2.5));
  // The centre is (1,2) and the radius 3, and the arc runs from 0.5 to 2.0 radians.
  append(ms, new AcDbArc(AcGePoint3d(1, 2, 0), 3.0, 0.5, 2.0));
  // The major axis is (4,0,0) with a radius ratio of 0.5, so the minor half-axis is 2.
  append(ms, new AcDbEllipse(AcGePoint3d(2, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
  AcGePoint3dArray fit;
  fit.append(AcGePoint3d(0, 0, 0));
  fit.append(AcGePoint3d(2, 3, 0));
  fit.append(AcGePoint3d(5, 1, 0));
  append(ms, new AcDbSpline(fit));
  append(ms, new AcDbPoint(AcGePoint3d(7, 8, 0)));
  // The rotation M_PI/6 is 30 degrees, and the text holds a non-ASCII character.
  append(ms, new AcDbText(AcGePoint3d(1, 1, 0), L"Caf\u00e9 text", monoId, 2.5, M_PI / 6));
  auto* mtext = new AcDbMText;
  // In the C++ literal, the doubled backslash leaves \P, the MText paragraph break.
  mtext->setContents(L"Two\\Plines");
  mtext->setLocation(AcGePoint3d(3, 4, 0));
  append(ms, mtext);
  auto* lw = new AcDbPolyline;
  // Bulge 0.5 on the first segment; the third vertex has start width 0.2 and end width 0.4.
  lw->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
  lw->addVertexAt(1, AcGePoint2d(4, 0));
  lw->addVertexAt(2, AcGePoint2d(4, 3), 0.0, 0.2, 0.4);
  lw->setClosed(true);
  append(ms, lw);
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 1, 0));
  pts.append(AcGePoint3d(2, 0, 0));
  // The same three points make a closed 2D polyline and an open 3D polyline.
  append(ms, new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0.0, true));
  append(ms, new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, false));
  append(ms, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)));
  auto* ref = new AcDbBlockReference(AcGePoint3d(20, 20, 0), tagBlock);
  // The attribute sits 1.5 above the insertion point, the same offset as its definition in TAG,
  // with the value "42" under the tag "ID".
  ref->appendAttribute(new AcDbAttribute(AcGePoint3d(20, 21.5, 0), L"42", L"ID", monoId));
  append(ms, ref);
  // The classes without a convenient constructor, in their default state.
  for (AcRxClass* cls : {AcDbRay::desc(),
                         AcDbXline::desc(),
                         AcDbHatch::desc(),
                         AcDbMPolygon::desc(),
                         AcDbMLeader::desc(),
                         AcDb3dSolid::desc(),
                         AcDbSurface::desc(),
                         AcDbExtrudedSurface::desc(),
                         AcDbSubDMesh::desc(),
                         AcDbRasterImage::desc(),
                         AcDbWipeout::desc(),
                         AcDbMInsertBlock::desc(),
                         AcDbTable::desc(),
                         AcDbPolyFaceMesh::desc(),
                         AcDbAlignedDimension::desc(),
                         AcDbRotatedDimension::desc(),
                         AcDb2LineAngularDimension::desc(),
                         AcDb3PointAngularDimension::desc(),
                         AcDbArcDimension::desc(),
                         AcDbDiametricDimension::desc(),
                         AcDbRadialDimension::desc(),
                         AcDbRadialDimensionLarge::desc(),
                         AcDbOrdinateDimension::desc()}) {
    // Classes whose created object is not an entity give a null cast and are skipped.
    if (auto* ent = AcDbEntity::cast(cls->create())) append(ms, ent);
  }
  auto* mline = new AcDbMline;
  AcDbObjectId standard;
  AcDbDictionary* mlineStyles = nullptr;
  // If the multiline-style dictionary cannot be opened, or has no "Standard" entry, the style id
  // stays null.
  if (db->getMLStyleDictionary(mlineStyles) == Acad::eOk) {
    mlineStyles->getAt(L"Standard", standard);
    mlineStyles->close();
  }
  mline->setStyle(standard);
  mline->appendSeg(AcGePoint3d(0, 0, 0));
  mline->appendSeg(AcGePoint3d(5, 0, 0));
  append(ms, mline);
  append(ms, new AcDbProxyEntity(L"AeccDbPoint", L"AECC_COGO_POINT"));

  // The circle drawn below the line.
  AcDbBlockTableRecord* model = nullptr;
  acdbOpenObject(model, ms, AcDb::kForWrite);
  AcDbSortentsTable* order = nullptr;
  // The final true creates the sort-entities table when model space has none.
  if (model->getSortentsTable(order, AcDb::kForWrite, true) == Acad::eOk) {
    AcDbObjectIdArray ids;
    ids.append(circleId);
    ids.append(lineId);
    // The circle is listed before the line, which puts the circle below the line in drawing order.
    order->setRelativeDrawOrder(ids);
    order->close();
  }
  model->close();

  // Object data on the line (an extension dictionary) and in the named-objects dictionary.
  AcDbEntity* ent = nullptr;
  acdbOpenAcDbEntity(ent, lineId, AcDb::kForWrite);
  ent->createExtensionDictionary();
  // The dictionary id is read while the line is still open, because addXrecord reopens the
  // dictionary by id after the line is closed.
  const AcDbObjectId xdict = ent->extensionDictionary();
  ent->close();
  addXrecord(xdict, L"ROADS", L"main road", 2.5);
  AcDbDictionary* named = nullptr;
  db->getNamedObjectsDictionary(named, AcDb::kForWrite);
  auto* od = new AcDbDictionary;
  AcDbObjectId odId;
  named->setAt(L"ODEMUDATA", od, odId);
  // The new dictionary is closed before addXrecord opens it again by odId. The key ROADS is used
  // in both dictionaries, each time with its own data.
  od->close();
  named->close();
  addXrecord(odId, L"ROADS", L"table \u00e9", 1.25);
}

}  // namespace dxftest
