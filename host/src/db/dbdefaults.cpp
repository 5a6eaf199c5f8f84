// The standard content of a new drawing.
#include "dbblocktable.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbhost.h"
#include "dbimpl.h"
#include "dblayertable.h"
#include "dblayout.h"
#include "dblinetypetable.h"
#include "dbmleaderstyle.h"
#include "dbmlinestyle.h"
#include "dbtextstyletable.h"

namespace {
// Sets the record's name before listing it, then adds it to the table under an InternalWrite
// scope. The record is closed whether or not the add happened, so the caller must not touch the
// pointer afterwards. The returned id stays null when tableId does not resolve to a Table.
template <class Table, class Rec>
AcDbObjectId addRecord(AcDbObjectId tableId, Rec* rec, const ACHAR* name) {
  rec->setName(name);
  AcDbObjectId id;
  if (auto* table = dbimpl::objectAs<Table>(tableId)) {
    InternalWrite scope(table);
    table->add(id, rec);
  }
  rec->close();
  return id;
}

// Lists the object under the key in the dictionary through setAt, which needs write access;
// InternalWrite provides it for the scope. The object is closed either way. The returned id stays
// null when dictId names no dictionary or when setAt fails.
AcDbObjectId addEntry(AcDbObjectId dictId, const ACHAR* key, AcDbObject* obj) {
  AcDbObjectId id;
  if (auto* dict = dbimpl::objectAs<AcDbDictionary>(dictId)) {
    InternalWrite scope(dict);
    dict->setAt(key, obj, id);
  }
  obj->close();
  return id;
}
}  // namespace

void AcDbDatabaseImpl::buildDefaultDrawing() {
  // Runs before any record is added. Every add below reaches its table or dictionary only through
  // an id, and an id that resolves to nothing leaves the record unlisted.
  AcDbHost::ensureStandardRoots(self);

  addRecord<AcDbLinetypeTable>(linetypeTable, new AcDbLinetypeTableRecord, L"ByBlock");
  addRecord<AcDbLinetypeTable>(linetypeTable, new AcDbLinetypeTableRecord, L"ByLayer");
  auto* continuous = new AcDbLinetypeTableRecord;
  continuous->setComments(L"Solid line");
  // Continuous's id is kept because layer 0 refers to it, so this record must exist before the
  // layer is made.
  AcDbObjectId continuousId = addRecord<AcDbLinetypeTable>(linetypeTable, continuous, L"Continuous");

  auto* layer0 = new AcDbLayerTableRecord;
  layer0->setLinetypeObjectId(continuousId);
  addRecord<AcDbLayerTable>(layerTable, layer0, L"0");

  auto* standardText = new AcDbTextStyleTableRecord;
  standardText->setFileName(L"txt");
  addRecord<AcDbTextStyleTable>(textStyleTable, standardText, L"Standard");
  addRecord<AcDbDimStyleTable>(dimStyleTable, new AcDbDimStyleTableRecord, L"Standard");

  const ACHAR* blockNames[] = {L"*Model_Space", L"*Paper_Space", L"*Paper_Space0"};
  const ACHAR* layoutNames[] = {L"Model", L"Layout1", L"Layout2"};
  // blockIds[i] pairs with blockNames[i] and layoutNames[i]. For example, i = 1 joins *Paper_Space
  // with Layout1 at tab order 1. All three blocks are made first so that each layout can name its
  // block.
  AcDbObjectId blockIds[3];
  for (int i = 0; i < 3; ++i)
    blockIds[i] = addRecord<AcDbBlockTable>(blockTable, new AcDbBlockTableRecord, blockNames[i]);

  addEntry(namedObjects, L"ACAD_GROUP", new AcDbDictionary);
  // This id is kept as the parent dictionary for the three layout entries below.
  AcDbObjectId layouts = addEntry(namedObjects, L"ACAD_LAYOUT", new AcDbDictionary);
  for (int i = 0; i < 3; ++i) {
    auto* layout = new AcDbLayout;
    layout->setLayoutName(layoutNames[i]);
    layout->setTabOrder(i);
    layout->setBlockTableRecordId(blockIds[i]);
    AcDbObjectId layoutId = addEntry(layouts, layoutNames[i], layout);
    // Links the block back to its layout. The layout's id is known only after addEntry returns, so
    // the link is set after the layout is listed.
    if (auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockIds[i])) {
      InternalWrite scope(block);
      block->setLayoutId(layoutId);
    }
  }
  AcDbObjectId mlineStyles = addEntry(namedObjects, L"ACAD_MLINESTYLE", new AcDbDictionary);
  auto* mlineStyle = new AcDbMlineStyle;
  mlineStyle->setName(L"Standard");
  addEntry(mlineStyles, L"Standard", mlineStyle);
  AcDbObjectId mleaderStyles = addEntry(namedObjects, L"ACAD_MLEADERSTYLE", new AcDbDictionary);
  auto* mleaderStyle = new AcDbMLeaderStyle;
  mleaderStyle->setName(L"Standard");
  addEntry(mleaderStyles, L"Standard", mleaderStyle);
  addEntry(namedObjects, L"ACAD_PLOTSETTINGS", new AcDbDictionary);
}
