/*
 * Gathers entity ids from the pick-first set, an interactive selection or model space, and narrows
 * them by layer state or by whether the entity opens. SelectionSet frees the sets acedSSGet
 * returned to it, and the model-space walk and filterEntities open each entity once for read. Ids
 * are dropped with removeIdAt, which swaps the last id into the gap, so order is not kept and
 * keepFlagged moves the flags in step.
 */
#include "commands/frame/Selection.h"

#include <memory>
#include <set>

#include "acedads.h"
#include "dbads.h"
#include "dbapserv.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbentity.h"
#include "dblayertable.h"
#include "dbopen.h"
#include "model/DrawingLookup.h"
#include "model/HostServices.h"

namespace {

// Frees a selection set when it goes.
class SelectionSet {
 public:
  SelectionSet() = default;
  ~SelectionSet() {
    if (held_) acedSSFree(name_);
  }
  SelectionSet(const SelectionSet&) = delete;
  SelectionSet& operator=(const SelectionSet&) = delete;

  int get(const ACHAR* mode) {
    const int result = acedSSGet(mode, nullptr, nullptr, nullptr, name_);
    // held_ is set only on RTNORM, so a failed or cancelled get leaves nothing for the destructor
    // to free.
    held_ = result == RTNORM;
    return result;
  }
  void appendIds(EntityIdList& ids) const {
    Adesk::Int32 length = 0;
    if (acedSSLength(name_, &length) != RTNORM) return;
    ids.reserve(ids.size() + static_cast<std::size_t>(length));
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name entity = {0, 0};
      AcDbObjectId id;
      // Members whose name or id cannot be read are skipped, so fewer than length ids may be
      // added.
      if (acedSSName(name_, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk)
        ids.push_back(id);
    }
  }

 private:
  ads_name name_ = {0, 0};
  bool held_ = false;
};

std::set<AcDbObjectId> usableLayers() {
  std::set<AcDbObjectId> layers;
  AcDbDatabase* database = workingDatabase();
  if (!database) return layers;
  AcDbLayerTableIterator* raw = nullptr;
  {
    AcDbObjectPointer<AcDbLayerTable> table(database->layerTableId(), AcDb::kForRead);
    if (!table) return layers;
    // raw starts null and the table closes at the end of this block; the loop's null test then
    // yields no layers when no iterator was set.
    table->newIterator(raw, true, true);
  }
  std::unique_ptr<AcDbLayerTableIterator> it(raw);
  for (; it && !it->done(); it->step(true, true)) {
    AcDbObjectId id;
    if (it->getRecordId(id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
    if (layer && !layer->isFrozen() && !layer->isHidden() && !layer->isLocked() && !layer->isOff())
      layers.insert(id);
  }
  return layers;
}

// Keeps the ids whose entity opens and passes the test, each entity opened once.
template <class Keep>
void filterEntities(EntityIdList& ids, Keep keep) {
  std::vector<char> kept(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForRead);
    // An entity that does not open is dropped as if it failed the test.
    kept[i] = entity && keep(*entity) ? 1 : 0;
  }
  keepFlagged(ids, kept);
}

// Calls visit with each entity of model space of the working database that opens, in
// append order, while it is open for read.
template <class Visit>
void forEachModelSpaceEntity(Visit visit) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(modelSpaceBlockId(), AcDb::kForRead);
  if (!space) return;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (space->newIterator(raw, true, true) != Acad::eOk) return;
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity) visit(*entity);
  }
}

}  // namespace

EntityIdList collectImpliedSelection() {
  EntityIdList ids;
  SelectionSet set;
  // "_I" takes the pick-first set without prompting; any other result leaves the list empty.
  if (set.get(L"_I") == RTNORM) set.appendIds(ids);
  return ids;
}

bool promptSelection(EntityIdList& ids) {
  SelectionSet set;
  const int result = set.get(nullptr);
  // Only a cancel fails; other results without a set, such as nothing picked, return true with ids
  // unchanged.
  if (result == RTCAN) return false;
  if (result == RTNORM) set.appendIds(ids);
  return true;
}

EntityIdList collectModelSpace() {
  EntityIdList ids;
  forEachModelSpaceEntity([&](AcDbEntity& entity) { ids.push_back(entity.objectId()); });
  return ids;
}

EntityIdList collectUsableModelSpace(bool& anyOpened) {
  const std::set<AcDbObjectId> layers = usableLayers();
  EntityIdList ids;
  std::vector<char> kept;
  forEachModelSpaceEntity([&](AcDbEntity& entity) {
    ids.push_back(entity.objectId());
    kept.push_back(layers.count(entity.layerId()) > 0 ? 1 : 0);
  });
  // True whenever model space held an entity that opened, even if none sits on a usable layer.
  anyOpened = !ids.empty();
  keepFlagged(ids, kept);
  return ids;
}

void filterByLayerState(EntityIdList& ids) {
  const std::set<AcDbObjectId> layers = usableLayers();
  filterEntities(ids, [&](AcDbEntity& e) { return layers.count(e.layerId()) > 0; });
}

void filterOpenable(EntityIdList& ids) {
  filterEntities(ids, [](AcDbEntity& e) { return acceptAnyEntity(&e); });
}

// kept must hold one flag per id; e.g. ids a,b,c with flags 1,0,1: b is replaced by c and ids ends
// as a,c.
void keepFlagged(EntityIdList& ids, std::vector<char>& kept) {
  for (std::size_t i = 0; i < ids.size();) {
    if (kept[i] != 0) {
      ++i;
      continue;
    }
    removeIdAt(ids, i);
    // Mirrors the swap of removeIdAt on the flags so kept[i] again belongs to ids[i]; i stays put
    // to test the moved-in id.
    if (i < ids.size()) kept[i] = kept.back();
    kept.pop_back();
  }
}

void removeIdAt(EntityIdList& ids, std::size_t index) {
  // With one id or none the list is cleared whatever the index; a longer list ignores an index
  // past its end.
  if (ids.size() < 2) {
    ids.clear();
    return;
  }
  if (index >= ids.size()) return;
  std::swap(ids[index], ids.back());
  ids.pop_back();
}

// The implied selection wins when not empty; otherwise ImpliedOrModelSpace takes all of model
// space without a prompt, other sources prompt with a cancel returning false, and
// ImpliedInteractiveOrModelSpace falls back to model space when the prompt gave nothing.
bool gatherSelection(SelectionSource source, EntityIdList& ids) {
  ids = collectImpliedSelection();
  if (!ids.empty()) return true;
  if (source == SelectionSource::ImpliedOrModelSpace) {
    ids = collectModelSpace();
    return true;
  }
  if (!promptSelection(ids)) return false;
  if (ids.empty() && source == SelectionSource::ImpliedInteractiveOrModelSpace)
    ids = collectModelSpace();
  return true;
}
