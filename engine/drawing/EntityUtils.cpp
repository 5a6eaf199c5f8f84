/*
 * Reads names, unit factors and colours from entities and records of the working database. Records
 * are opened for read through AcDbObjectPointer and closed on scope exit, and any failure returns
 * "", 1.0 or false. Block names and unit factors both go through the defining record, which for a
 * dynamic block is the dynamic definition rather than the anonymous record the reference points
 * to.
 */
#include "engine/drawing/EntityUtils.h"

#include "accmcolor.h"
#include "dbapserv.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbmleaderstyle.h"
#include "dbmlinestyle.h"
#include "dbopen.h"
#include "dbtextstyletable.h"
#include "model/DrawingLookup.h"
#include "model/HostCodes.h"

namespace {

std::wstring recordName(AcDbObjectId id) {
  AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
  const ACHAR* name = nullptr;
  // A record that cannot be opened, or that has no name, gives "".
  if (!record || record->getName(name) != Acad::eOk || !name) return std::wstring();
  return name;
}

// The record that defines the reference's block: the dynamic definition when the block is
// dynamic, else the reference's own record.
AcDbObjectId definingBlockOf(AcDbBlockReference* reference) {
  AcDbDynBlockReference dynamic(reference);
  return dynamic.isDynamicBlock() ? dynamic.dynamicBlockTableRecord()
                                  : reference->blockTableRecord();
}

}  // namespace

std::wstring blockNameOf(AcDbBlockReference* reference) {
  if (!reference) return std::wstring();
  return recordName(definingBlockOf(reference));
}

double blockUnitScale(AcDbBlockReference* reference) {
  AcDbDatabase* database = workingDatabase();
  if (!reference || !database) return 1.0;
  AcDbObjectPointer<AcDbBlockTableRecord> record(definingBlockOf(reference), AcDb::kForRead);
  if (!record) return 1.0;
  const int units = record->blockInsertUnits();
  // A unit code of 0 means the block has no insertion units, so no scaling is applied.
  if (units == 0) return 1.0;
  // For example, a block whose units come to 0.001 metres per unit, in a drawing whose INSUNITS
  // come to 1 metre, gives 0.001.
  return insunitsToMetres(units) / insunitsToMetres(database->insunits());
}

bool setEntityColor(AcDbEntity* entity, const ColorSpec& color) {
  if (!entity) return false;
  if (color.size() == 1) {
    // The true argument passes the colour on to sub-entities as well.
    entity->setColorIndex(static_cast<Adesk::UInt16>(color[0]), true);
    return true;
  }
  if (color.size() == 3) {
    AcCmColor rgb;
    rgb.setRGB(static_cast<Adesk::UInt8>(color[0]), static_cast<Adesk::UInt8>(color[1]),
               static_cast<Adesk::UInt8>(color[2]));
    entity->setColor(rgb, true);
    return true;
  }
  return false;
}

bool entityHasColor(const AcDbEntity* entity, const ColorSpec& color) {
  if (!entity) return false;
  // A true colour's index is only its nearest shade, never the colour itself.
  if (color.size() == 1) return !entity->color().isByColor() && entity->colorIndex() == color[0];
  if (color.size() == 3) {
    AcCmColor rgb;
    rgb.setRGB(static_cast<Adesk::UInt8>(color[0]), static_cast<Adesk::UInt8>(color[1]),
               static_cast<Adesk::UInt8>(color[2]));
    // The whole colour is compared, so an index colour of a similar shade does not match.
    return entity->color() == rgb;
  }
  return false;
}

std::wstring textStyleNameOf(const AcDbText* text) {
  return text ? recordName(text->textStyle()) : std::wstring();
}

std::wstring mtextStyleNameOf(const AcDbMText* mtext) {
  return mtext ? recordName(mtext->textStyle()) : std::wstring();
}

std::wstring mlineStyleNameOf(const AcDbMline* mline) {
  if (!mline) return std::wstring();
  AcDbObjectPointer<AcDbMlineStyle> style(mline->style(), AcDb::kForRead);
  if (!style || !style->name()) return std::wstring();
  return style->name();
}

std::wstring mleaderStyleNameOf(const AcDbMLeader* mleader) {
  if (!mleader) return std::wstring();
  AcDbObjectPointer<AcDbMLeaderStyle> style(mleader->MLeaderStyle(), AcDb::kForRead);
  ACHAR* name = nullptr;
  if (!style || style->getName(name) != Acad::eOk || !name) return std::wstring();
  std::wstring result = name;
  // getName hands back an allocated copy, so it is copied into the result before being freed.
  acutDelString(name);
  return result;
}
