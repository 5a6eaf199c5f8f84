#include "dbsortents.h"

#include <algorithm>
#include <set>

#include "dbblockrecord.h"
#include "dbfiler.h"
#include "dbimpl.h"

ACRX_DEFINE_MEMBERS(AcDbSortentsTable, AcDbObject)

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  blockId_ = id;
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbSortentsTable::currentOrder() const {
  std::vector<AcDbObjectId> result;
  const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockId_);
  if (!block) return result;
  const std::vector<AcDbObjectId>& appended = block->entityIds();
  std::set<AcDbObjectId> members(appended.begin(), appended.end());
  std::set<AcDbObjectId> placed;
  auto take = [&](AcDbObjectId id) {
    if (!members.count(id) || id.isErased() || !id.isValid() || !placed.insert(id).second) return;
    result.push_back(id);
  };
  for (AcDbObjectId id : order_) take(id);
  for (AcDbObjectId id : appended) take(id);
  return result;
}

Acad::ErrorStatus AcDbSortentsTable::store(std::vector<AcDbObjectId> order) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  order_ = std::move(order);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::setRelativeDrawOrder(const AcDbObjectIdArray& ids) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::vector<AcDbObjectId> order = currentOrder();
  std::vector<size_t> slots;
  std::set<AcDbObjectId> seen;
  for (AcDbObjectId id : ids) {
    auto it = std::find(order.begin(), order.end(), id);
    if (it == order.end() || !seen.insert(id).second) return Acad::eInvalidInput;
    slots.push_back(static_cast<size_t>(it - order.begin()));
  }
  std::sort(slots.begin(), slots.end());
  for (size_t i = 0; i < slots.size(); ++i) order[slots[i]] = ids[static_cast<int>(i)];
  return store(std::move(order));
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8 /*honorSortentsMask*/) const {
  ids.removeAll();
  if (Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
  for (AcDbObjectId id : currentOrder()) ids.append(id);
  return Acad::eOk;
}

namespace {
// The order with the given entities moved to one end, keeping their relative order.
Acad::ErrorStatus moveToEnd(std::vector<AcDbObjectId>& order, const AcDbObjectIdArray& ids, bool toTop) {
  std::vector<AcDbObjectId> moved, rest;
  std::set<AcDbObjectId> chosen;
  for (AcDbObjectId id : ids) {
    if (std::find(order.begin(), order.end(), id) == order.end()) return Acad::eInvalidInput;
    chosen.insert(id);
  }
  for (AcDbObjectId id : order) (chosen.count(id) ? moved : rest).push_back(id);
  order = toTop ? rest : moved;
  const auto& tail = toTop ? moved : rest;
  order.insert(order.end(), tail.begin(), tail.end());
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ids) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::vector<AcDbObjectId> order = currentOrder();
  if (Acad::ErrorStatus es = moveToEnd(order, ids, false); es != Acad::eOk) return es;
  return store(std::move(order));
}

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ids) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::vector<AcDbObjectId> order = currentOrder();
  if (Acad::ErrorStatus es = moveToEnd(order, ids, true); es != Acad::eOk) return es;
  return store(std::move(order));
}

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
