/*
 * Copies symbol-table records and dictionary entries from a drawing read into a side database into
 * the working drawing. importFromDrawing walks a fixed list of kinds. For each selected kind, a
 * collector gathers the ids and names of the wanted items, and copyInto clones them under the
 * matching owner in the target. Collectors append to found as they go, so a failure on a later
 * kind leaves earlier kinds copied and their names recorded.
 */
#include "engine/importing/ImportDrawing.h"

#include <memory>
#include <vector>

#include "dbmain.h"
#include "model/TextUtil.h"

namespace {

// An empty wanted list takes everything. Otherwise the lower-cased name is looked up as is, so
// only lower-case entries in wanted can match.
bool isWanted(const std::vector<std::wstring>& wanted, const std::wstring& lowerName) {
  return wanted.empty() || listContains(wanted, lowerName);
}

// Copies the items into the owner of the working drawing; duplicates keep the drawing's own.
void copyInto(AcDbDatabase* target, const AcDbObjectIdArray& ids, AcDbObjectId owner) {
  if (ids.isEmpty()) return;
  AcDbIdMapping mapping;
  // kDrcIgnore keeps the target's record wherever both drawings have the name. Passing false for
  // deferred translation finishes the clone within this call.
  target->wblockCloneObjects(ids, owner, mapping, AcDb::kDrcIgnore, false);
}

// The wanted records of a symbol table; blocks leave out anonymous and layout blocks.
bool collectRecords(AcDbObjectId tableId, bool isBlockTable,
                    const std::vector<std::wstring>& wanted, std::vector<std::wstring>& names,
                    AcDbObjectIdArray& ids) {
  AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return false;
  AcDbSymbolTableIterator* raw = nullptr;
  if (table->newIterator(raw) != Acad::eOk) return false;
  std::unique_ptr<AcDbSymbolTableIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    // A record that cannot be read is skipped and does not fail the table.
    if (it->getRecordId(id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk) continue;
    if (isBlockTable) {
      auto* block = AcDbBlockTableRecord::cast(record.object());
      // Anonymous blocks and layout blocks such as model and paper space are never offered.
      if (!block || block->isAnonymous() || block->isLayout()) continue;
    }
    const ACHAR* name = nullptr;
    if (record->getName(name) != Acad::eOk || !name) continue;
    std::wstring lower = toLowerCopy(name);
    if (!isWanted(wanted, lower)) continue;
    // Names go to found lower-cased, in table order.
    names.push_back(lower);
    ids.append(id);
  }
  return true;
}

// Text styles: all records when nothing is wanted, else each wanted name the table has.
bool collectTextStyles(AcDbDatabase* side, const std::vector<std::wstring>& wanted,
                       std::vector<std::wstring>& names, AcDbObjectIdArray& ids) {
  // With no wanted names, the generic walk takes every text style record.
  if (wanted.empty()) return collectRecords(side->textStyleTableId(), false, wanted, names, ids);
  AcDbObjectPointer<AcDbTextStyleTable> table(side->textStyleTableId(), AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return false;
  for (const std::wstring& name : wanted) {
    AcDbObjectId id;
    // A wanted name the table lacks is skipped silently. A name found is recorded as given, not
    // lower-cased.
    if (table->getAt(name.c_str(), id) != Acad::eOk) continue;
    names.push_back(name);
    ids.append(id);
  }
  return true;
}

std::vector<std::wstring> layoutNames(AcDbObjectId dictionaryId, bool& ok) {
  std::vector<std::wstring> names;
  AcDbObjectPointer<AcDbDictionary> dict(dictionaryId, AcDb::kForRead);
  // ok tells an unopened dictionary apart from one that holds no layouts.
  ok = dict.openStatus() == Acad::eOk;
  if (!ok) return names;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  // newIterator can return null, so the loop also tests the iterator.
  for (; it && !it->done(); it->next()) {
    AcDbObjectPointer<AcDbLayout> layout(it->objectId(), AcDb::kForRead);
    const ACHAR* name = nullptr;
    if (layout.openStatus() == Acad::eOk && layout->getLayoutName(name) == Acad::eOk && name)
      names.push_back(toLowerCopy(name));
  }
  return names;
}

bool collectLayouts(AcDbDatabase* side, AcDbDatabase* target,
                    const std::vector<std::wstring>& wanted, std::vector<std::wstring>& names,
                    AcDbObjectIdArray& ids) {
  bool ok = false;
  // The target's layout names are read first. A layout the working drawing already has by name is
  // left out here, rather than handed to the clone.
  std::vector<std::wstring> existing = layoutNames(target->layoutDictionaryId(), ok);
  if (!ok) return false;
  AcDbObjectPointer<AcDbDictionary> dict(side->layoutDictionaryId(), AcDb::kForRead);
  if (dict.openStatus() != Acad::eOk) return false;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next()) {
    AcDbObjectPointer<AcDbLayout> layout(it->objectId(), AcDb::kForRead);
    const ACHAR* name = nullptr;
    if (layout.openStatus() != Acad::eOk || layout->getLayoutName(name) != Acad::eOk || !name)
      continue;
    std::wstring lower = toLowerCopy(name);
    if (!isWanted(wanted, lower) || listContains(existing, lower)) continue;
    names.push_back(lower);
    ids.append(it->objectId());
  }
  return true;
}

// Multileader or multiline styles of the dictionary.
template <class Style>
bool collectStyles(AcDbObjectId dictionaryId, const std::vector<std::wstring>& wanted,
                   std::vector<std::wstring>& names, AcDbObjectIdArray& ids,
                   std::wstring (*styleName)(const Style&)) {
  AcDbObjectPointer<AcDbDictionary> dict(dictionaryId, AcDb::kForRead);
  if (dict.openStatus() != Acad::eOk) return false;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next()) {
    AcDbObjectPointer<Style> style(it->objectId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk) continue;
    // styleName adapts the two style classes' different ways of giving a name.
    std::wstring lower = toLowerCopy(styleName(*style.object()));
    if (!isWanted(wanted, lower)) continue;
    names.push_back(lower);
    ids.append(it->objectId());
  }
  return true;
}

std::wstring mleaderStyleName(const AcDbMLeaderStyle& style) {
  ACHAR* name = nullptr;
  // getName hands back an allocated copy, which is freed with acutDelString after it is copied.
  if (style.getName(name) != Acad::eOk || !name) return {};
  std::wstring text = name;
  acutDelString(name);
  return text;
}

std::wstring mlineStyleName(const AcDbMlineStyle& style) {
  // name() may be null, which gives an empty name.
  return style.name() ? style.name() : L"";
}

}  // namespace

bool importFromDrawing(const std::wstring& path, std::uint32_t kinds, const ItemLists& wanted,
                       ItemLists& found) {
  AcDbDatabase* target = acdbHostApplicationServices()->workingDatabase();
  if (!target) return false;
  // The side database is built without a default drawing and without a document. The unique_ptr
  // frees it on every return.
  auto side = std::make_unique<AcDbDatabase>(false, true);
  // The trailing arguments allow code-page conversion and supply no password.
  if (side->readDwgFile(path.c_str(), AcDbDatabase::kForReadAndReadShare, true, nullptr) !=
      Acad::eOk)
    return false;
  // Pattern is not in this list, so its bit never copies anything here.
  const ItemKind order[] = {ItemKind::Block,      ItemKind::DimensionStyle, ItemKind::Layer,
                            ItemKind::Layout,     ItemKind::Linetype,       ItemKind::MLeaderStyle,
                            ItemKind::MLineStyle, ItemKind::TextStyle};
  for (ItemKind kind : order) {
    int at = static_cast<int>(kind);
    // Kinds whose bit is not set are skipped before any table is opened.
    if ((kinds & kItemKindBits[at]) == 0) continue;
    AcDbObjectIdArray ids;
    AcDbObjectId owner;
    bool ok = false;
    switch (kind) {
      case ItemKind::Block:
        ok = collectRecords(side->blockTableId(), true, wanted[at], found[at], ids);
        owner = target->blockTableId();
        break;
      case ItemKind::DimensionStyle:
        ok = collectRecords(side->dimStyleTableId(), false, wanted[at], found[at], ids);
        owner = target->dimStyleTableId();
        break;
      case ItemKind::Layer:
        ok = collectRecords(side->layerTableId(), false, wanted[at], found[at], ids);
        owner = target->layerTableId();
        break;
      case ItemKind::Linetype:
        ok = collectRecords(side->linetypeTableId(), false, wanted[at], found[at], ids);
        owner = target->linetypeTableId();
        break;
      case ItemKind::Layout:
        ok = collectLayouts(side.get(), target, wanted[at], found[at], ids);
        owner = target->layoutDictionaryId();
        break;
      case ItemKind::MLeaderStyle:
        ok = collectStyles<AcDbMLeaderStyle>(side->mleaderStyleDictionaryId(), wanted[at],
                                             found[at], ids, mleaderStyleName);
        owner = target->mleaderStyleDictionaryId();
        break;
      case ItemKind::MLineStyle:
        ok = collectStyles<AcDbMlineStyle>(side->mLStyleDictionaryId(), wanted[at], found[at], ids,
                                           mlineStyleName);
        owner = target->mLStyleDictionaryId();
        break;
      case ItemKind::TextStyle:
        ok = collectTextStyles(side.get(), wanted[at], found[at], ids);
        owner = target->textStyleTableId();
        break;
      // This case is never reached from the order list; it only completes the switch.
      case ItemKind::Pattern: ok = true; break;
    }
    // A failing collector stops the import. Kinds handled earlier stay copied.
    if (!ok) return false;
    copyInto(target, ids, owner);
  }
  return true;
}
