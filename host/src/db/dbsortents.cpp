#include "dbsortents.h"

#include <algorithm>
#include <unordered_set>

#include "dbblockrecord.h"
#include "dbfiler.h"
#include "dbimpl.h"

ACRX_DEFINE_MEMBERS(AcDbSortentsTable, AcDbObject)

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (id != blockId_) {
    order_.clear();
    slot_.clear();
    placed_ = 0;
  }
  blockId_ = id;
  return Acad::eOk;
}

namespace {
bool drawn(AcDbObjectId id) { return !id.isErased() && id.isValid(); }
}  // namespace

std::vector<AcDbObjectId> AcDbSortentsTable::currentOrder() const {
  std::vector<AcDbObjectId> result;
  const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockId_);
  if (!block) return result;
  const std::vector<AcDbObjectId>& appended = block->entityIds();
  result.reserve(order_.size() + appended.size() - std::min(placed_, appended.size()));
  for (AcDbObjectId id : order_)
    if (drawn(id)) result.push_back(id);
  for (size_t i = placed_; i < appended.size(); ++i)
    if (drawn(appended[i])) result.push_back(appended[i]);
  return result;
}

void AcDbSortentsTable::placeAppended() {
  const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockId_);
  if (!block) return;
  const std::vector<AcDbObjectId>& appended = block->entityIds();
  for (; placed_ < appended.size(); ++placed_)
    if (slot_.emplace(appended[placed_], order_.size()).second) order_.push_back(appended[placed_]);
}

void AcDbSortentsTable::reindex() {
  slot_.clear();
  for (size_t i = 0; i < order_.size(); ++i) slot_[order_[i]] = i;
}

Acad::ErrorStatus AcDbSortentsTable::setRelativeDrawOrder(const AcDbObjectIdArray& ids) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  placeAppended();
  std::vector<size_t> slots;
  slots.reserve(static_cast<size_t>(ids.length()));
  for (AcDbObjectId id : ids) {
    const auto it = slot_.find(id);
    if (it == slot_.end() || !drawn(id)) return Acad::eInvalidInput;
    slots.push_back(it->second);
  }
  std::sort(slots.begin(), slots.end());
  if (std::adjacent_find(slots.begin(), slots.end()) != slots.end()) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // Erased entities keep their slots among the given ones, which changes no drawn order.
  for (size_t i = 0; i < slots.size(); ++i) {
    const AcDbObjectId id = ids[static_cast<int>(i)];
    order_[slots[i]] = id;
    slot_[id] = slots[i];
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ids,
                                                      Adesk::UInt8 /*honorSortentsMask*/) const {
  ids.removeAll();
  if (Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
  for (AcDbObjectId id : currentOrder()) ids.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToEnd(const AcDbObjectIdArray& ids, bool toTop) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  placeAppended();
  std::unordered_set<AcDbObjectId, IdHash> chosen;
  for (AcDbObjectId id : ids) {
    if (!slot_.count(id) || !drawn(id)) return Acad::eInvalidInput;
    chosen.insert(id);
  }
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // The chosen keep their relative order, and so do the others.
  std::vector<AcDbObjectId> moved, rest;
  for (AcDbObjectId id : order_) (chosen.count(id) ? moved : rest).push_back(id);
  order_ = toTop ? std::move(rest) : std::move(moved);
  const auto& tail = toTop ? moved : rest;
  order_.insert(order_.end(), tail.begin(), tail.end());
  reindex();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ids) { return moveToEnd(ids, false); }

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ids) { return moveToEnd(ids, true); }

Acad::ErrorStatus AcDbSortentsTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSortentsTable");
  filer->writeObjectId(AcDb::kDxfSoftPointerId, blockId_);
  // Each entity with its draw position as a sort handle.
  Adesk::UInt64 position = 1;
  for (AcDbObjectId id : currentOrder()) {
    filer->writeObjectId(AcDb::kDxfSoftPointerId, id);
    filer->writeAcDbHandle(AcDb::kDxfHandle, AcDbHandle(position++));
  }
  return filer->filerStatus();
}
