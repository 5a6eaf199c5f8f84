/*
 * Builds test content in a drawing database: table records, entities, XRecords, sub-dictionaries,
 * layouts and style objects. Each builder makes the new object, hands it at once to an
 * AcDbObjectPointer, opens the owner for write and adds it there, and the pointers close both when
 * they go out of scope. Every builder returns kNull when the owner cannot be opened or the add
 * fails, and the new object stays with the pointer that acquired it. ReactorLog turns database
 * notifications into text lines, and listedKeys reads a dictionary's entries through the host's
 * access class.
 */
#include "db_fixtures.h"
#include "dbdict_entries.h"
#include "ent_curves.h"

namespace dbtest {
namespace {
// The record is acquired before anything can fail, so an early return on setName or on the table
// add still leaves it with its pointer. The table is opened only once the name is accepted. The
// pointer `owned` is declared before `table`, so the table is released first.
template <class Table, class Rec>
AcDbObjectId addRecord(AcDbObjectId tableId, Rec* rec, const ACHAR* name) {
  AcDbObjectPointer<Rec> owned;
  owned.acquire(rec);
  if (owned->setName(name) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectPointer<Table> table(tableId, AcDb::kForWrite);
  AcDbObjectId id;
  if (!table || table->add(id, owned.object()) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}
}  // namespace

// All four flags are set before the record joins the table, so it is added with its final states.
AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name, LayerStates states) {
  auto* rec = new AcDbLayerTableRecord;
  rec->setIsFrozen(states.frozen);
  rec->setIsHidden(states.hidden);
  rec->setIsLocked(states.locked);
  rec->setIsOff(states.off);
  return addRecord<AcDbLayerTable>(db->layerTableId(), rec, name);
}

AcDbObjectId addLinetype(AcDbDatabase* db, const ACHAR* name, const ACHAR* comments) {
  auto* rec = new AcDbLinetypeTableRecord;
  rec->setComments(comments);
  return addRecord<AcDbLinetypeTable>(db->linetypeTableId(), rec, name);
}

AcDbObjectId addTextStyle(AcDbDatabase* db, const ACHAR* name, double size) {
  auto* rec = new AcDbTextStyleTableRecord;
  rec->setTextSize(size);
  return addRecord<AcDbTextStyleTable>(db->textStyleTableId(), rec, name);
}

AcDbObjectId addDimStyle(AcDbDatabase* db, const ACHAR* name) {
  return addRecord<AcDbDimStyleTable>(db->dimStyleTableId(), new AcDbDimStyleTableRecord, name);
}

AcDbObjectId addBlock(AcDbDatabase* db, const ACHAR* name, AcDbBlockTableRecord::BlockScaling scaling,
                      AcDb::UnitsValue units) {
  auto* rec = new AcDbBlockTableRecord;
  rec->setBlockScaling(scaling);
  rec->setBlockInsertUnits(units);
  return addRecord<AcDbBlockTable>(db->blockTableId(), rec, name);
}

// A null blockId chooses model space. The entity is acquired before the block is opened, so a
// block that cannot be opened does not leave it without an owner.
AcDbObjectId appendEntity(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId blockId) {
  AcDbObjectPointer<AcDbEntity> owned;
  owned.acquire(entity);
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId.isNull() ? db->modelSpaceId() : blockId, AcDb::kForWrite);
  AcDbObjectId id;
  if (!block || block->appendAcDbEntity(id, owned.object()) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

// Model space is opened once, and for write, for the whole loop rather than once per line. For
// count 3, the lines run from (0,0) to (0,1), (1,0) to (1,1) and (2,0) to (2,1).
std::vector<AcDbObjectId> appendUnitLines(AcDbDatabase* db, int count,
                                          const std::function<void(AcDbLine&, int)>& shape) {
  std::vector<AcDbObjectId> ids;
  AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
  if (!space) return ids;
  ids.reserve(count);
  for (int i = 0; i < count; ++i) {
    AcDbObjectPointer<AcDbLine> line;
    AcDbLine* fresh = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
    line.acquire(fresh);
    AcDbObjectId id;
    // The loop stops at the first failed append, so the result may hold fewer than count ids.
    if (space->appendAcDbEntity(id, line.object()) != Acad::eOk) break;
    // shape runs after the append, so it changes the line that is already in the database, which
    // its pointer still holds open.
    if (shape) shape(*line, i);
    ids.push_back(id);
  }
  return ids;
}

AcDbObjectId addXrecord(AcDbObjectId dictId, const ACHAR* key, const resbuf* chain) {
  AcDbObjectPointer<AcDbXrecord> rec;
  AcDbXrecord* fresh = new AcDbXrecord;
  rec.acquire(fresh);
  // The chain is copied before the dictionary is opened. A null chain leaves the XRecord empty.
  if (chain) rec->setFromRbChain(*chain);
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
  AcDbObjectId id;
  if (!dict || dict->setAt(key, rec.object(), id) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

AcDbObjectId addDictionary(AcDbObjectId dictId, const ACHAR* key) {
  AcDbObjectPointer<AcDbDictionary> sub;
  AcDbDictionary* fresh = new AcDbDictionary;
  sub.acquire(fresh);
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
  AcDbObjectId id;
  if (!dict || dict->setAt(key, sub.object(), id) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

// Counts up from 0 to find the first free paper-space block name. With suffixes 0 and 1 taken, the
// new block gets suffix 2. The block table is opened for read, and its pointer is used without a
// check.
AcDbObjectId addLayout(AcDbDatabase* db, const ACHAR* name) {
  AcDbObjectPointer<AcDbBlockTable> blocks(db->blockTableId());
  std::wstring blockName;
  for (int n = 0;; ++n) {
    blockName = ACDB_PAPER_SPACE + std::to_wstring(n);
    if (!blocks->has(blockName.c_str())) break;
  }
  // The block table is closed before addBlock opens it again for write.
  blocks.close();
  AcDbObjectId blockId = addBlock(db, blockName.c_str());
  AcDbObjectPointer<AcDbDictionary> layouts(db->layoutDictionaryId(), AcDb::kForWrite);
  if (blockId.isNull() || !layouts) return AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbLayout> layout;
  AcDbLayout* fresh = new AcDbLayout;
  layout.acquire(fresh);
  layout->setLayoutName(name);
  // The tab order is the number of layouts before this one. With two present, the new layout gets
  // 2.
  layout->setTabOrder(layouts->numEntries());
  layout->setBlockTableRecordId(blockId);
  AcDbObjectId id;
  if (layouts->setAt(name, layout.object(), id) != Acad::eOk) return AcDbObjectId::kNull;
  // The block is linked back to the layout only once the layout has its id. The layout id is
  // returned even if the block cannot be reopened.
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
  if (block) block->setLayoutId(id);
  return id;
}

AcDbObjectId addMlineStyle(AcDbDatabase* db, const ACHAR* name) {
  AcDbObjectPointer<AcDbMlineStyle> style;
  AcDbMlineStyle* fresh = new AcDbMlineStyle;
  style.acquire(fresh);
  // The same name is both the style's own name and its dictionary key.
  style->setName(name);
  AcDbObjectPointer<AcDbDictionary> dict(db->mLStyleDictionaryId(), AcDb::kForWrite);
  AcDbObjectId id;
  if (!dict || dict->setAt(name, style.object(), id) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

AcDbObjectId addMLeaderStyle(AcDbDatabase* db, const ACHAR* name) {
  AcDbObjectPointer<AcDbMLeaderStyle> style;
  AcDbMLeaderStyle* fresh = new AcDbMLeaderStyle;
  style.acquire(fresh);
  style->setName(name);
  AcDbObjectPointer<AcDbDictionary> dict(db->mleaderStyleDictionaryId(), AcDb::kForWrite);
  AcDbObjectId id;
  if (!dict || dict->setAt(name, style.object(), id) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

void ReactorLog::objectAppended(const AcDbDatabase*, const AcDbObject* obj) {
  lines.push_back(std::wstring(L"appended ") + obj->isA()->name());
  // This list grows only on appends, so its entries line up with the append lines, not with every
  // line in the log.
  appendedWhileWritable.push_back(obj->isWriteEnabled());
}

void ReactorLog::objectErased(const AcDbDatabase*, const AcDbObject* obj, Adesk::Boolean erased) {
  lines.push_back(std::wstring(erased ? L"erased " : L"unerased ") + obj->isA()->name());
}

void ReactorLog::objectModified(const AcDbDatabase*, const AcDbObject* obj) {
  lines.push_back(std::wstring(L"modified ") + obj->isA()->name());
}

void ReactorLog::goodbye(const AcDbDatabase*) { lines.push_back(L"goodbye"); }

std::vector<std::wstring> listedKeys(const AcDbDictionary* dict) {
  std::vector<std::wstring> keys;
  // The host's access class gives the entries in the order they were set, including those whose
  // objects are gone.
  for (const auto& entry : AcDbDictionaryAccess::entries(*dict).list()) keys.emplace_back(entry.key.c_str());
  return keys;
}

}  // namespace dbtest
